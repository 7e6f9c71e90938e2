#pragma once
// SoakGame: the real build in a fresh world with a data folder of its own and every static
// at its start, stepped at 60 frames a second with the frame's input pass and the end-of-frame
// preferences write, as the headless game runs.
#include "platform/app/Platform.h"
#include "platform/app/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/io/Assets.h"
#include "platform/io/Prefs.h"
#include "platform/io/Settings.h"
#include "platform/services/AdService.h"
#include "platform/ui/EventSystem.h"
#include "scripts/GameTypes.h"
#include "scripts/state/Gameconstant.h"

#include "BenchSetup.h"

#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

namespace gb::bench {

inline constexpr float kFrame = 1.0f / 60.0f;

class SoakGame {
public:
    SoakGame() {
        RegisterAllQuietly();
        data_ = std::filesystem::temp_directory_path() / ("gb-soak-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(data_);
        Assets::SetDataDir(data_);
        Prefs::Reload();
        Settings::Reload();
        SceneManager::LoadBuildList();
        Platform::SetUrlOpener([](const std::string&) { return true; });
        Time::Reset();
        Input::Reset();
        Ads::Reset();
        ResetGameStatics();
        world = std::make_unique<World>();
        world->onInput = [] { RunInputPass(); };
    }
    ~SoakGame() {
        world.reset();
        Prefs::Reload();
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }
    SoakGame(const SoakGame&) = delete;
    SoakGame& operator=(const SoakGame&) = delete;

    bool Play(int level) {
        Gameconstant::ChooseStoryLevel(level);
        return load();
    }
    bool PlayTask(int task) {
        Prefs::SetInt("LevelNo", task);
        Gameconstant::ChooseSiteTask();
        return load();
    }

    void Frame() {
        world->Tick(kFrame);
        Prefs::EndFrame();
    }

    bool PrefsWhole() const {
        if (!Prefs::Save()) return false;
        std::ifstream in(Prefs::File());
        return in && !nlohmann::json::parse(in, nullptr, false, true).is_discarded();
    }

    std::unique_ptr<World> world;

private:
    bool load() {
        if (!SceneManager::LoadSceneNow("GamePlay").empty()) return false;
        Frame();
        Frame();
        return true;
    }

    std::filesystem::path data_;
};

// The most memory the process has held so far.
inline double PeakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

} // namespace gb::bench
