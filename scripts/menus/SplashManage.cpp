#include "scripts/menus/SplashManage.h"

#include "platform/app/SceneManager.h"
#include "platform/core/Scene.h"
#include "platform/io/Prefs.h"
#include "platform/services/AdService.h"

namespace gb {

GB_DEFINE_COMPONENT(SplashManage)

namespace {
constexpr float kSecondsAfterYes = 5.0f;
// A decline waits ten times as long before the menu.
constexpr float kSecondsAfterNo = 50.0f;

void initialiseAds(bool consent) {
    if (AdService* ads = Ads::Instance()) ads->Initialize(consent);
}

void setActive(const Ref<GameObject>& obj, bool value) {
    if (obj) obj->SetActive(value);
}
} // namespace

void SplashManage::describe(TypeInfo<SplashManage>& t) {
    t.field("MainMenuName", &SplashManage::MainMenuName, "scene loaded after the splash");
    t.field("TermsPanel", &SplashManage::TermsPanel);
    t.field("PrivacyButton", &SplashManage::PrivacyButton);
    t.field("Background", &SplashManage::Background);
    t.method("OnClickYes", &SplashManage::OnClickYes);
    t.method("OnClickNo", &SplashManage::OnClickNo);
    t.method("LoadNextScene", &SplashManage::LoadNextScene);
}

bool SplashManage::inSplash() const { return gameObject()->scene()->buildIndex == 0; }

void SplashManage::Start() {
    if (!inSplash()) {
        setActive(Background, false);
        setActive(PrivacyButton, true);
        return;
    }
    if (Prefs::GetInt("TermsShown", 0) == 0) {
        setActive(TermsPanel, true);
        return;
    }
    userConsent = Prefs::GetInt("userConsent", 0) != 0;
    initialiseAds(userConsent);
    Invoke("LoadNextScene", kSecondsAfterYes);
}

void SplashManage::OnClickYes() { answer(true, kSecondsAfterYes); }

void SplashManage::OnClickNo() { answer(false, kSecondsAfterNo); }

void SplashManage::answer(bool consent, float secondsToMenu) {
    Prefs::SetInt("userConsent", consent ? 1 : 0);
    Prefs::SetInt("TermsShown", 1);
    userConsent = consent;
    initialiseAds(userConsent);
    setActive(TermsPanel, false);
    if (inSplash()) Invoke("LoadNextScene", secondsToMenu);
}

void SplashManage::LoadNextScene() {
    if (inSplash()) SceneManager::LoadScene(MainMenuName);
}

} // namespace gb
