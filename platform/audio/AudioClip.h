#pragma once
// AudioClip: mono 16-bit PCM held in memory.
//
// The clip library names every clip. The game's clips are synthesised from their recipes
// (AudioSynth.h) when their samples are first read, not when a scene names them, so loading
// a scene makes no sound; code may add its own from PCM. Clips live until the process ends,
// so a clip pointer never dangles.
//
//   source->clip = AudioClip::Get("engine_loop");
//   "horn": "horn"                  (a clip field in a scene file; null for none)
#include "platform/reflect/FieldCodec.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gb {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate);
    // A clip of the synthesiser's, of `count` samples, made on the first read of samples().
    AudioClip(std::string name, size_t count, int sampleRate);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<std::int16_t>& samples() const;
    float length() const;   // seconds

    // Named clips --------------------------------------------------------------------
    // The clip of that name, synthesised on first ask; null and one warning when unknown.
    static const AudioClip* Get(std::string_view name);
    // As Get, without the warning.
    static const AudioClip* Find(std::string_view name);
    // Adds a clip made from PCM; null and one warning when the name is taken or the
    // data is empty or the rate is not positive.
    static const AudioClip* Create(std::string name, std::vector<std::int16_t> samples, int sampleRate);
    // Every name Get knows: synthesised and created clips.
    static std::vector<std::string> Names();

private:
    std::string name_;
    mutable std::vector<std::int16_t> samples_;
    size_t count_;
    int sampleRate_;
    mutable bool toMake_ = false;   // a synthesised clip whose samples are not made yet
};

// Clip fields: a clip name, or null for none. An unknown name is a load error.
template <> struct FieldCodec<const AudioClip*> {
    static const char* kind() { return "clip"; }
    static bool read(const AudioClip*& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json write(const AudioClip* v, SaveContext&);
};

} // namespace gb
