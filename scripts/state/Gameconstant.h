#pragma once
// Gameconstant: what the menus chose. Static for the whole process; instances hold nothing.
#include "platform/reflect/TypeRegistry.h"

#include <optional>
#include <string_view>

namespace gb {

// How the player steers on a touch platform: the on-screen wheel or the left and right buttons.
enum class ControlMode { Steering, Button };

// The mode's text, "Steering" or "Button" (the command line's and the menus' form).
const char* ControlModeName(ControlMode mode);
// The mode of that text; none for any other text.
std::optional<ControlMode> ParseControlMode(std::string_view text);

class Gameconstant : public Component {
    GB_COMPONENT(Gameconstant, Component)
public:
    static inline int selectedlevel = 1;               // 1..10, set by the level selection; 0 in a site task
    static inline ControlMode controls = ControlMode::Steering;
    static inline bool siteTask = false;               // the older record's task ("LevelNo") is played

    // What the next load of "GamePlay" plays: a story level, or the task "LevelNo" names.
    // A task leaves no story level selected, so nothing that reads selectedlevel acts in it.
    static void ChooseStoryLevel(int level) { selectedlevel = level; siteTask = false; }
    static void ChooseSiteTask() { selectedlevel = 0; siteTask = true; }

    static constexpr int kStoryLevels = 10;
    static constexpr int kSiteTasks = 5;   // the older record's tasks, "LevelNo" 1-5
    // After a task's win ("LevelNo" already advanced): "GamePlay" for the next task, the
    // template selection once the last one is done.
    static const char* NextSiteTaskScene();
    // What the analytics and the HUD call the level being played: "Level 3", or "Task 2".
    static std::string PlayedName();

    static void ResetStatics();
};

} // namespace gb
