/*
 * Prepares the menu screen in Start and opens store links when its two button methods are called.
 * Start and the button methods read the same settings at different moments: HasLink decides
 * whether a button shows, and OpenSettingLink reads the address again at the press.
 */
#include "scripts/menus/Add_MainMenu.h"

#include "platform/app/Platform.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/io/Settings.h"
#include "scripts/GameKeys.h"
#include "scripts/menus/AdsManager.h"
#include "scripts/Show.h"
#include "scripts/menus/GA_Analytics.h"
#include "scripts/menus/LinkNote.h"

namespace gb {

GB_DEFINE_COMPONENT(Add_MainMenu)

void Add_MainMenu::describe(TypeInfo<Add_MainMenu>& t) {
    t.field("moreGamesButton", &Add_MainMenu::moreGamesButton, "hidden without a more-games address");
    t.field("rateUsButton", &Add_MainMenu::rateUsButton, "hidden without a store address");
    t.method("MoreAppslink", &Add_MainMenu::MoreAppslink);
    t.method("RateUslink", &Add_MainMenu::RateUslink);
}

void Add_MainMenu::Start() {
    if (auto* music = gameObject()->GetComponent<AudioSource>()) music->Play();
    // The banner is optional: without an ads manager, the screen report and button setup still
    // run.
    if (AdsManager* ads = AdsManager::Instance.get()) {
        ads->ShowBanner(0);
        Log::Debug("BANNER SHOWN INDEX : 0");
    }
    GA_Analytics::LogScreen("Main Menu Screen");
    show(moreGamesButton, HasLink(keys::setting::MoreGamesUrl));
    show(rateUsButton, HasLink(keys::setting::GameUrl));
}

bool Add_MainMenu::HasLink(std::string_view key) { return Platform::IsWebAddress(Settings::Text(key)); }

void Add_MainMenu::MoreAppslink() { OpenSettingLink(keys::setting::MoreGamesUrl); }
void Add_MainMenu::RateUslink() { OpenSettingLink(keys::setting::GameUrl); }

void Add_MainMenu::OpenSettingLink(std::string_view key) {
    const std::string url = Settings::Text(key);
    // Empty text stops here, before LinkNote; the warning names the key so that the setting can be
    // found.
    if (url.empty()) {
        Log::WarnOnce("no setting '" + std::string(key) + "' in settings.json; the link stays closed");
        return;
    }
    LinkNote::Open(url);
}

} // namespace gb
