/*
 * Plays the audio source found on its own object once at start, or does nothing without one.
 */
#include "scripts/driving/Sound_MainMenu.h"

#include "platform/audio/AudioSource.h"

namespace gb {

GB_DEFINE_COMPONENT(Sound_MainMenu)

void Sound_MainMenu::describe(TypeInfo<Sound_MainMenu>&) {}

void Sound_MainMenu::Start() {
    if (auto* source = gameObject()->GetComponent<AudioSource>()) source->Play();
}

} // namespace gb
