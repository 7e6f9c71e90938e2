/*
 * Keeps a process-wide library of clips by name and fills it on demand. Find looks there first,
 * then asks the synthesiser for a sample count alone and registers a clip that has no samples yet;
 * the first samples() call makes them. Get, Create and the scene field reader all go through Find,
 * so a library name stands for one pointer throughout the run.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioSynth.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <map>
#include <memory>

namespace gb {
namespace {

// Clips are never removed, so pointers handed out stay valid for the whole run.
std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& library() {
    // The transparent comparison lets find() take a string_view without building a string.
    static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
    return clips;
}

} // namespace

// count_ is taken from the member after the move has filled it, which relies on samples_ being
// declared before count_.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), count_(samples_.size()), sampleRate_(sampleRate) {}

AudioClip::AudioClip(std::string name, size_t count, int sampleRate)
    : name_(std::move(name)), count_(count), sampleRate_(sampleRate), toMake_(true) {}

// Read on the main thread only (the device takes a clip's samples when it first plays it).
const std::vector<std::int16_t>& AudioClip::samples() const {
    if (toMake_) {
        // Cleared before the synthesis, so the samples are made once; the members are mutable
        // because this read is const.
        toMake_ = false;
        AudioSynth::Make(name_, samples_);
    }
    return samples_;
}

float AudioClip::length() const {
    // Uses the stored count, so asking for the length makes no samples: 44100 of them at a rate of
    // 22050 last 2 seconds.
    return sampleRate_ > 0 ? static_cast<float>(count_) / static_cast<float>(sampleRate_) : 0.0f;
}

const AudioClip* AudioClip::Find(std::string_view name) {
    auto& lib = library();
    if (auto it = lib.find(name); it != lib.end()) return it->second.get();
    const std::optional<size_t> count = AudioSynth::SampleCount(name);
    // An unknown name stores nothing, so Create can still take it later.
    if (!count) return nullptr;
    auto clip = std::make_unique<AudioClip>(std::string(name), *count, AudioSynth::kSampleRate);
    const AudioClip* raw = clip.get();
    lib.emplace(std::string(name), std::move(clip));
    return raw;
}

const AudioClip* AudioClip::Get(std::string_view name) {
    if (const AudioClip* c = Find(name)) return c;
    Log::WarnOnce("audio: no clip named '" + std::string(name) + "'");
    return nullptr;
}

const AudioClip* AudioClip::Create(std::string name, std::vector<std::int16_t> samples, int sampleRate) {
    if (samples.empty() || sampleRate <= 0) {
        Log::WarnOnce("audio: clip '" + name + "' has no samples or no sample rate");
        return nullptr;
    }
    // Find also knows the synthesiser's names, so those count as taken even if no one has asked
    // for them yet.
    if (Find(name)) {
        Log::WarnOnce("audio: a clip named '" + name + "' exists already");
        return nullptr;
    }
    // The name is copied here because it is moved into the map as the key below.
    auto clip = std::make_unique<AudioClip>(name, std::move(samples), sampleRate);
    const AudioClip* raw = clip.get();
    library().emplace(std::move(name), std::move(clip));
    return raw;
}

std::vector<std::string> AudioClip::Names() {
    std::vector<std::string> names = AudioSynth::Names();
    for (const auto& [name, clip] : library())
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    return names;
}

bool FieldCodec<const AudioClip*>::read(const AudioClip*& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) { v = nullptr; return true; }
    if (!j.is_string()) { ctx.error("expected a clip name or null"); return false; }
    // Find, not Get: an unknown name becomes a load error with its place in the file, without a
    // warning in the log as well.
    v = AudioClip::Find(j.get<std::string>());
    if (!v) { ctx.error("unknown clip '" + j.get<std::string>() + "'"); return false; }
    return true;
}

nlohmann::json FieldCodec<const AudioClip*>::write(const AudioClip* v, SaveContext&) {
    if (!v) return nullptr;
    return v->name();
}

} // namespace gb
