/*
 * Update polls the body's tag every frame and sets the panel to match, so a missing body counts as
 * inactive; OnDisable hides the panel because no later Update would.
 */
#include "scripts/machines/lifting/streamWorking.h"

#include "scripts/GameKeys.h"

namespace gb {

GB_DEFINE_COMPONENT(streamWorking)

void streamWorking::describe(TypeInfo<streamWorking>& t) {
    t.field("StreamBody", &streamWorking::StreamBody, "the roller");
    t.field("StreamController", &streamWorking::StreamController, "its control panel");
}

void streamWorking::Update() {
    if (!StreamController) return;
    StreamController->SetActive(StreamBody && StreamBody->CompareTag(keys::tag::ActiveVehicle));
}

void streamWorking::OnDisable() {
    if (StreamController) StreamController->SetActive(false);
}

} // namespace gb
