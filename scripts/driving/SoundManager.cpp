/*
 * Plays each gameplay sound through three private helpers: oneShot, loopStart and loopStop all act
 * on source, while the music on source1 is only ever stopped here. Public methods pick a clip and
 * pass it on, and none of them plays or stops anything when its source is unset. Since the loops
 * share one source, only one of them can hold its clip at a time.
 */
#include "scripts/driving/SoundManager.h"

#include "platform/core/Log.h"

namespace gb {

GB_DEFINE_COMPONENT(SoundManager)

void SoundManager::describe(TypeInfo<SoundManager>& t) {
    t.field("source", &SoundManager::source, "effects");
    t.field("source1", &SoundManager::source1, "background music");
    t.field("buttonClip", &SoundManager::buttonClip);
    t.field("horn", &SoundManager::horn);
    t.field("gameoverclip", &SoundManager::gameoverclip);
    t.field("gamecompleteclip", &SoundManager::gamecompleteclip);
    t.field("collision", &SoundManager::collision, "tool loop");
    t.field("carbreak", &SoundManager::carbreak);
    t.field("BlastSound", &SoundManager::BlastSound);
    t.field("drillSound", &SoundManager::drillSound, "loop");
    t.field("cuttersound", &SoundManager::cuttersound, "loop");
    t.field("firesound", &SoundManager::firesound);
    // Every public method is registered under its own name and the helpers are not, so a new sound
    // that must be reachable by name needs its own method and entry here.
    t.method("playClickSound", &SoundManager::playClickSound);
    t.method("hornSound", &SoundManager::hornSound);
    t.method("playGameOverClip", &SoundManager::playGameOverClip);
    t.method("playGameCompClip", &SoundManager::playGameCompClip);
    t.method("playCollision", &SoundManager::playCollision);
    t.method("StopCollisionSound", &SoundManager::StopCollisionSound);
    t.method("stopbackgroundmusic", &SoundManager::stopbackgroundmusic);
    t.method("playCarBreak", &SoundManager::playCarBreak);
    t.method("BlastSoundPlay", &SoundManager::BlastSoundPlay);
    t.method("FireSound", &SoundManager::FireSound);
    t.method("drillSoundPlay", &SoundManager::drillSoundPlay);
    t.method("drillSoundStop", &SoundManager::drillSoundStop);
    t.method("cutterSoundPlay", &SoundManager::cutterSoundPlay);
    t.method("cutterSoundStop", &SoundManager::cutterSoundStop);
}

void SoundManager::oneShot(const AudioClip* clip) {
    // An unset clip is skipped silently, so a scene may leave sounds out.
    if (source && clip) source->PlayOneShot(clip);
}

void SoundManager::loopStart(const AudioClip* clip) {
    if (!source) return;
    // The clip is set before Play so that the source starts the new loop. A null clip is not
    // filtered here, unlike in oneShot. No loop flag is set, so repeating is left to the source's
    // own settings.
    source->clip = clip;
    source->Play();
}

void SoundManager::loopStop(const AudioClip* clip) {
    if (!source) return;
    // Stop acts on the source, not on the clip: after drillSoundPlay, cutterSoundStop ends the
    // drill and leaves the cutter clip assigned.
    source->clip = clip;
    source->Stop();
}

void SoundManager::playClickSound() { oneShot(buttonClip); }

void SoundManager::hornSound() {
    Log::Debug("horn");
    oneShot(horn);
}

void SoundManager::playGameOverClip() { oneShot(gameoverclip); }
void SoundManager::playGameCompClip() { oneShot(gamecompleteclip); }

void SoundManager::playCollision() {
    Log::Debug("tool sound on");
    loopStart(collision);
}

void SoundManager::StopCollisionSound() {
    Log::Debug("tool sound off");
    loopStop(collision);
}

void SoundManager::stopbackgroundmusic() {
    if (source1) source1->Stop();
}

void SoundManager::playCarBreak() { oneShot(carbreak); }
void SoundManager::BlastSoundPlay() { oneShot(BlastSound); }
void SoundManager::FireSound() { oneShot(firesound); }
void SoundManager::drillSoundPlay() { loopStart(drillSound); }
void SoundManager::drillSoundStop() { loopStop(drillSound); }
void SoundManager::cutterSoundPlay() { loopStart(cuttersound); }
void SoundManager::cutterSoundStop() { loopStop(cuttersound); }

} // namespace gb
