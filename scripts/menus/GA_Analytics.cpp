/*
 * Turns the game's calls into the analytics service's event calls. Screens and plain events are
 * joined with colons into one text, levels become progression events through one shared helper,
 * and currency changes go out as a source or a sink. Nothing is kept here between calls.
 */
#include "scripts/menus/GA_Analytics.h"

#include "platform/services/Analytics.h"

#include <string>

namespace gb {
namespace {

void progression(ProgressionStatus status, int level) {
    // The level goes out twice: level 4 gives the parts "GamePlay", "level", "4" and the score 4.
    Analytics::Get().ProgressionEvent(status, {"GamePlay", "level", std::to_string(level)}, level);
}

} // namespace

void GA_Analytics::LogScreen(std::string_view ScreenName) {
    Analytics::Get().CustomEvent("LogScreen:" + std::string(ScreenName));
}

void GA_Analytics::LogEvent(std::string_view EventType, std::string_view EventName, int Value) {
    Analytics::Get().CustomEvent(std::string(EventType) + ":" + std::string(EventName) + ":" + std::to_string(Value));
}

void GA_Analytics::GamePlayStart(int currentLevel) { progression(ProgressionStatus::Start, currentLevel); }
void GA_Analytics::GamePlayComplete(int currentLevel) { progression(ProgressionStatus::Complete, currentLevel); }
void GA_Analytics::GamePlayFail(int currentLevel) { progression(ProgressionStatus::Fail, currentLevel); }

void GA_Analytics::AddVirtualCurrency(std::string_view currencyType, float amountToAdd, std::string_view sourceType) {
    // The item name stays empty, as this call takes only a source type.
    Analytics::Get().CurrencyEvent(CurrencyFlow::Source, currencyType, amountToAdd, sourceType, "");
}

void GA_Analytics::RemoveVirtualCurrency(std::string_view currencyType, float amountToRemove,
                                         std::string_view itemCategory, std::string_view itemName) {
    Analytics::Get().CurrencyEvent(CurrencyFlow::Sink, currencyType, amountToRemove, itemCategory, itemName);
}

} // namespace gb
