/*
 * Shows a shared HUD line for a limited time. Say puts a single TimedNotice on the line's object
 * and restarts its time; Update counts that down and switches the object off.
 */
#include "scripts/state/TimedNotice.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "scripts/GameKeys.h"

namespace gb {

GB_DEFINE_COMPONENT(TimedNotice)

void TimedNotice::describe(TypeInfo<TimedNotice>&) {}

void TimedNotice::Say(Text* line, const std::string& text, float seconds) {
    if (!line) return;
    GameObject* g = line->gameObject();
    auto* notice = g->GetComponent<TimedNotice>();
    if (!notice) notice = g->AddComponent<TimedNotice>();
    line->text = text;
    g->SetActive(true);
    notice->left_ = seconds;
}

void TimedNotice::Update() {
    if (left_ <= 0.0f) return;
    const bool paused = GameObject::Find(keys::name::PausePanel) != nullptr;
    // Only the Text is disabled: an inactive object would get no Update to bring the line back
    // after the pause.
    if (auto* line = gameObject()->GetComponent<Text>()) line->setEnabled(!paused);
    if (paused) return;
    left_ -= Time::unscaledDeltaTime;
    if (left_ <= 0.0f) gameObject()->SetActive(false);
}

} // namespace gb
