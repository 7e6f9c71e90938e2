#pragma once
// Gameconstant: what the menus chose. Static for the whole process; instances hold nothing.
#include "platform/reflect/TypeRegistry.h"

#include <string>

namespace gb {

class Gameconstant : public Component {
    GB_COMPONENT(Gameconstant, Component)
public:
    static inline int selectedlevel = 1;               // 1..10, set by the level selection; 0 in a site task
    static inline std::string controls = "Steering";   // "Steering" or "Button"
    static inline bool siteTask = false;               // the older record's task ("LevelNo") is played

    // What the next load of "GamePlay" plays: a story level, or the task "LevelNo" names.
    // A task leaves no story level selected, so nothing that reads selectedlevel acts in it.
    static void ChooseStoryLevel(int level) { selectedlevel = level; siteTask = false; }
    static void ChooseSiteTask() { selectedlevel = 0; siteTask = true; }

    static constexpr int kSiteTasks = 5;   // the older record's tasks, "LevelNo" 1-5
    // After a task's win ("LevelNo" already advanced): "GamePlay" for the next task, the
    // template selection once the last one is done.
    static const char* NextSiteTaskScene();

    static void ResetStatics();
};

} // namespace gb
