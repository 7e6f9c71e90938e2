#pragma once
// Add_MainMenu: the main menu's start (menu music, banner 0, the menu screen report) and
// its two store links, which are settings ("store.more_games_url", "store.game_url"). A link
// button whose setting holds no web address is hidden.
#include "platform/reflect/TypeRegistry.h"

#include <string_view>

namespace gb {

class Add_MainMenu : public Component {
    GB_COMPONENT(Add_MainMenu, Component)
public:
    Ref<GameObject> moreGamesButton;
    Ref<GameObject> rateUsButton;

    void Start() override;
    void MoreAppslink();
    void RateUslink();

    // Opens the web address held by a setting; a missing setting is skipped with one warning.
    static void OpenSettingLink(std::string_view key);
    static bool HasLink(std::string_view key);
};

} // namespace gb
