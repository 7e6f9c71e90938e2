/*
 * Plays five captions as a chain of delayed calls. Each step writes its line through caption,
 * which schedules the next step by name; the last one, StartLevel, passes control to LevelOne,
 * which also hides the caption box opened here. The names must match those registered in describe.
 */
#include "scripts/story/Prologue.h"

#include "platform/ui/Text.h"
#include "scripts/state/levelManage.h"

namespace gb {

GB_DEFINE_COMPONENT(Prologue)

void Prologue::describe(TypeInfo<Prologue>& t) {
    t.field("refLevelManager", &Prologue::refLevelManager, "starts level 1 at the end");
    t.field("textBG", &Prologue::textBG, "the caption box");
    t.field("conversationText", &Prologue::conversationText);
    t.method("StartPrologue", &Prologue::StartPrologue);
    t.method("BuildSuperMarket", &Prologue::BuildSuperMarket);
    t.method("LetsBuildSupermarket", &Prologue::LetsBuildSupermarket);
    t.method("AskDurationEstimation", &Prologue::AskDurationEstimation);
    t.method("TellDuration", &Prologue::TellDuration);
    t.method("LetsDoThis", &Prologue::LetsDoThis);
    t.method("StartLevel", &Prologue::StartLevel);
}

void Prologue::StartPrologue() { Invoke("BuildSuperMarket", 0.0f); }

void Prologue::BuildSuperMarket() {
    if (textBG) textBG->SetActive(true);
    caption(0, "LetsBuildSupermarket");
}

void Prologue::LetsBuildSupermarket() { caption(1, "AskDurationEstimation"); }
void Prologue::AskDurationEstimation() { caption(2, "TellDuration"); }
void Prologue::TellDuration() { caption(3, "LetsDoThis"); }
void Prologue::LetsDoThis() { caption(4, "StartLevel"); }

void Prologue::StartLevel() {
    if (refLevelManager) refLevelManager->LevelOne();
}

void Prologue::caption(int step, const char* next) {
    // The step indexes the caption table unchecked; the callers pass 0 to 4. A missing text object
    // loses the words but not the chain, so the level still starts after five caption times.
    if (conversationText) conversationText->text = kCaptions[step];
    Invoke(next, kCaptionSeconds);
}

} // namespace gb
