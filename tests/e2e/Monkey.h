#pragma once
// Monkey: random play of the gameplay scene through the real input path. Each turn it
// presses a control a finger can reach (every HUD and panel button, pedal and lever, whatever
// is shown: pause, restart, camera, the result panels' buttons, a tool panel's sliders at a
// random point), holds it a random while and lets go, swings a gamepad stick, and now and
// then presses a key (driving, camera, pause, back, the lever keys). When a button has taken
// the game out of "GamePlay" it starts one of its story levels (or site tasks) again.
// Header-only, so the soak benchmarks run the same monkey.
#include "platform/app/SceneManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/io/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "scripts/state/DesktopControls.h"
#include "scripts/state/Gameconstant.h"

#include <random>
#include <vector>

namespace gb::test {

class Monkey {
public:
    enum class Record { Story, SiteTask };   // what the numbers it is given are

    Monkey(unsigned seed, std::vector<int> levels, Record record = Record::Story)
        : rng_(seed), levels_(std::move(levels)), record_(record) {}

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
        const int level = levels_[pick(levels_.size())];
        if (record_ == Record::SiteTask) {
            Prefs::SetInt("LevelNo", level);
            Gameconstant::ChooseSiteTask();
        } else {
            Gameconstant::ChooseStoryLevel(level);
        }
        SceneManager::LoadScene("GamePlay");
        ++starts_;
    }

    void turn() {
        ++turns_;
        const double roll = uniform(0, 1);
        if (roll < 0.25) return swingStick();
        if (roll < 0.4) return pressKey();
        const std::vector<GameObject*> controls = reachable();
        if (controls.empty()) return;
        GameObject* control = controls[pick(controls.size())];
        const Rect r = control->GetComponent<RectTransform>()->screenRect();
        pointAt_ = control->GetComponent<Slider>()
                       ? glm::vec2(r.x + r.width * static_cast<float>(uniform(0, 1)), r.y + r.height * static_cast<float>(uniform(0, 1)))
                       : r.center();
        Input::PushMouseButton(0, true, pointAt_);
        pressing_ = true;
    }

    void swingStick() {
        static constexpr GamepadAxis kAxes[] = {GamepadAxis::LeftX, GamepadAxis::LeftY, GamepadAxis::RightX, GamepadAxis::RightY};
        Input::PushGamepadAxis(kAxes[pick(std::size(kAxes))], static_cast<float>(uniform(-1, 1)));
    }

    void pressKey() {
        static constexpr Key kKeys[] = {Key::W, Key::S, Key::Space, Key::C, Key::H, Key::L, Key::P, Key::Escape, Key::UpArrow,
                                        Key::LeftArrow, Key::RightArrow, Key::R, Key::F, Key::T, Key::G, Key::U, Key::J,
                                        Key::I, Key::K};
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
            if ((g->GetComponent<Button>() || g->GetComponent<EventTrigger>() || g->GetComponent<Slider>()) &&
                DesktopControls::Reachable(g))
                out.push_back(g);
        }, false);
        return out;
    }

    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

    std::mt19937 rng_;
    std::vector<int> levels_;
    Record record_;
    double nextTurn_ = 0.0;
    bool pressing_ = false;
    glm::vec2 pointAt_{0.0f};
    Key key_ = Key::None;
    int turns_ = 0;
    int starts_ = 0;
};

} // namespace gb::test
