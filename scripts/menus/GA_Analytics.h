#pragma once
// GA_Analytics: the game's screens and (type, name, value) events as the analytics
// service's one-text custom events, plus progression and currency events.
//   LogScreen("Exit Screen")                          → "LogScreen:Exit Screen"
//   LogEvent("Level Progression", "Level 4 Quit", 0)  → "Level Progression:Level 4 Quit:0"
#include <string_view>

namespace gb {

struct GA_Analytics {
    static void LogScreen(std::string_view ScreenName);
    static void LogEvent(std::string_view EventType, std::string_view EventName, int Value);

    // Progression: parts "GamePlay", "level", the level; score = the level.
    static void GamePlayStart(int currentLevel);
    static void GamePlayComplete(int currentLevel);
    static void GamePlayFail(int currentLevel);

    static void AddVirtualCurrency(std::string_view currencyType, float amountToAdd, std::string_view sourceType);
    static void RemoveVirtualCurrency(std::string_view currencyType, float amountToRemove,
                                      std::string_view itemCategory, std::string_view itemName);
};

} // namespace gb
