/*
 * Settles the consent for ads before the menu opens. On the splash, Start shows the question while
 * it has never been answered; otherwise it starts the ads with the stored answer and schedules the
 * menu. Both buttons end in answer, which stores the choice, hands it to the ads and, on the
 * splash only, schedules LoadNextScene. In other scenes an answer changes the stored consent and
 * the player stays where he is.
 */
#include "scripts/menus/SplashManage.h"

#include "platform/app/SceneManager.h"
#include "platform/core/Scene.h"
#include "platform/io/Prefs.h"
#include "platform/services/AdService.h"
#include "platform/ui/Text.h"
#include "scripts/GameKeys.h"
#include "scripts/Show.h"

namespace gb {

GB_DEFINE_COMPONENT(SplashManage)

namespace {
// Also the wait on a later start with a stored answer, even if that answer was no.
constexpr float kSecondsAfterYes = 5.0f;
// A decline waits ten times as long before the menu.
constexpr float kSecondsAfterNo = 50.0f;

void initialiseAds(bool consent) {
    // Without an ad service the answer is still stored, and Start passes it on at the next splash.
    if (AdService* ads = Ads::Instance()) ads->Initialize(consent);
}

} // namespace

void SplashManage::describe(TypeInfo<SplashManage>& t) {
    t.field("MainMenuName", &SplashManage::MainMenuName, "scene loaded after the splash");
    t.field("TermsPanel", &SplashManage::TermsPanel);
    t.field("PrivacyButton", &SplashManage::PrivacyButton);
    t.field("Background", &SplashManage::Background);
    t.field("answerText", &SplashManage::answerText, "the question; gets the answer in force");
    t.method("OnClickYes", &SplashManage::OnClickYes);
    t.method("OnClickNo", &SplashManage::OnClickNo);
    t.method("LoadNextScene", &SplashManage::LoadNextScene);
}

bool SplashManage::inSplash() const { return gameObject()->scene()->buildIndex == 0; }

std::string SplashManage::AnswerLine() {
    // TermsShown tells whether an answer exists; a UserConsent of 0 alone could be a no or a
    // question never asked.
    if (Prefs::GetInt(keys::pref::TermsShown, 0) == 0) return "Do you agree?";
    const bool agreed = Prefs::GetInt(keys::pref::UserConsent, 0) != 0;
    return std::string("Your answer now: ") + (agreed ? "Yes" : "No") + ". Do you agree?";
}

void SplashManage::Update() {
    // The line is rewritten on each frame the panel is visible, so a reopened panel shows the
    // latest answer.
    if (!answerText || !TermsPanel || !TermsPanel->activeInHierarchy()) return;
    if (auto* text = answerText->GetComponent<Text>()) text->text = AnswerLine();
}

void SplashManage::Start() {
    if (!inSplash()) {
        show(Background, false);
        show(PrivacyButton, true);
        return;
    }
    if (Prefs::GetInt(keys::pref::TermsShown, 0) == 0) {
        show(TermsPanel, true);
        return;
    }
    userConsent = Prefs::GetInt(keys::pref::UserConsent, 0) != 0;
    initialiseAds(userConsent);
    Invoke("LoadNextScene", kSecondsAfterYes);
}

void SplashManage::OnClickYes() { answer(true, kSecondsAfterYes); }

void SplashManage::OnClickNo() { answer(false, kSecondsAfterNo); }

void SplashManage::answer(bool consent, float secondsToMenu) {
    Prefs::SetInt(keys::pref::UserConsent, consent ? 1 : 0);
    Prefs::SetInt(keys::pref::TermsShown, 1);
    userConsent = consent;
    initialiseAds(userConsent);
    show(TermsPanel, false);
    if (inSplash()) Invoke("LoadNextScene", secondsToMenu);
}

void SplashManage::LoadNextScene() {
    if (inSplash()) SceneManager::LoadScene(MainMenuName);
}

} // namespace gb
