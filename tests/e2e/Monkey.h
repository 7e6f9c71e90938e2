#pragma once
// Monkey: random play of the gameplay scene through the real input path. Each turn it
// presses a control a finger can reach (every HUD and panel button and pedal, whatever is
// shown: pause, restart, camera, the result panels' buttons), holds it a random while and
// lets go, swings the steering stick, and now and then presses a key. When a button has
// taken the game out of "GamePlay" it starts one of its levels again. Header-only, so the
// soak benchmark runs the same monkey.
#include "platform/app/SceneManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "scripts/state/DesktopControls.h"
#include "scripts/state/Gameconstant.h"

#include <random>
#include <vector>

namespace gb::test {

class Monkey {
public:
    Monkey(unsigned seed, std::vector<int> levels) : rng_(seed), levels_(std::move(levels)) {}

    // One frame's mischief; call before the frame is stepped.
    void Act() {
        if (SceneManager::GetActiveScene().name != "GamePlay") return startLevel();
        if (Time::unscaledTime < nextTurn_) return;
        endPress();
        turn();
        nextTurn_ = Time::unscaledTime + uniform(0.1, 1.2);
    }

    int turns() const { return turns_; }
    int levelStarts() const { return starts_; }

private:
    void startLevel() {
        endPress();
        Gameconstant::selectedlevel = levels_[pick(levels_.size())];
        SceneManager::LoadScene("GamePlay");
        ++starts_;
    }

    void turn() {
        ++turns_;
        const double roll = uniform(0, 1);
        if (roll < 0.25) return Input::PushGamepadAxis(GamepadAxis::LeftX, static_cast<float>(uniform(-1, 1)));
        if (roll < 0.35) return pressKey();
        const std::vector<GameObject*> controls = reachable();
        if (controls.empty()) return;
        pointAt_ = controls[pick(controls.size())]->GetComponent<RectTransform>()->screenRect().center();
        Input::PushMouseButton(0, true, pointAt_);
        pressing_ = true;
    }

    void pressKey() {
        static constexpr Key kKeys[] = {Key::W, Key::S, Key::Space, Key::C, Key::H, Key::L, Key::P, Key::Escape, Key::UpArrow,
                                        Key::LeftArrow, Key::RightArrow};
        key_ = kKeys[pick(std::size(kKeys))];
        Input::PushKey(key_, true);
    }

    void endPress() {
        if (pressing_) Input::PushMouseButton(0, false, pointAt_);
        if (key_ != Key::None) Input::PushKey(key_, false);
        pressing_ = false;
        key_ = Key::None;
    }

    static std::vector<GameObject*> reachable() {
        std::vector<GameObject*> out;
        SceneManager::GetActiveScene().ForEachObject([&](GameObject* g) {
            if ((g->GetComponent<Button>() || g->GetComponent<EventTrigger>()) && DesktopControls::Reachable(g)) out.push_back(g);
        }, false);
        return out;
    }

    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

    std::mt19937 rng_;
    std::vector<int> levels_;
    double nextTurn_ = 0.0;
    bool pressing_ = false;
    glm::vec2 pointAt_{0.0f};
    Key key_ = Key::None;
    int turns_ = 0;
    int starts_ = 0;
};

} // namespace gb::test
