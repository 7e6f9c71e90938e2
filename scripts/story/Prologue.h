#pragma once
// Prologue: the story's opening conversation, five captions 6 s apart in the caption box
// over the cut-scene, then level 1 starts. A chain of delayed calls in game time, so a
// pause stops the captions too; it cannot be skipped once started.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class Text;
class levelManage;

class Prologue : public Component {
    GB_COMPONENT(Prologue, Component)
public:
    static constexpr float kCaptionSeconds = 6.0f;
    static constexpr const char* kCaptions[5] = {
        "Businessman : This location seems suitable for a supermarket, we want to build one here.",
        "Contractor : OK. Sure. We will build a supermarket for you.",
        "Businessman : How long will it take to build this supermarket?",
        "Contractor : It will take one month if we start now.",
        "Businessman : OK then, Let's do this!",
    };

    Ref<levelManage> refLevelManager;   // starts level 1 when the conversation ends
    Ref<GameObject> textBG;             // the caption box
    Ref<Text> conversationText;

    void StartPrologue();

private:
    void BuildSuperMarket();
    void LetsBuildSupermarket();
    void AskDurationEstimation();
    void TellDuration();
    void LetsDoThis();
    void StartLevel();
    void caption(int step, const char* next);
};

} // namespace gb
