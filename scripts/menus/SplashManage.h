#pragma once
// SplashManage: asks once for consent to data use by the ads, stores the answer, starts the
// ad service with it and goes on to the main menu. Outside build index 0 it only shows the
// privacy button, through which the player can answer again; the panel's question then
// says the answer in force.
#include "platform/reflect/TypeRegistry.h"
#include "scripts/GameKeys.h"

#include <string>

namespace gb {

class SplashManage : public Component {
    GB_COMPONENT(SplashManage, Component)
public:
    std::string MainMenuName = keys::scene::MainMenu;   // scene loaded after the splash
    Ref<GameObject> TermsPanel;              // consent panel with its yes and no buttons
    Ref<GameObject> PrivacyButton;           // offers the panel again outside the splash
    Ref<GameObject> Background;              // the splash background
    Ref<GameObject> answerText;              // the panel's question, with the answer in force

    void Start() override;
    void Update() override;
    void OnClickYes();
    void OnClickNo();
    void LoadNextScene();
    // "Your answer now: Yes. Do you agree?"; only the question before any answer.
    static std::string AnswerLine();

private:
    bool inSplash() const;
    void answer(bool consent, float secondsToMenu);

    bool userConsent = false;
};

} // namespace gb
