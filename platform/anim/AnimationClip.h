#pragma once
// AnimationClip: keyframed local position, rotation, scale and UI colour or alpha of an
// object and its children, played once or looping, with events that call methods by name.
//
// In a scene file (an Animation's "clips" list):
//   { "name": "dialogeAnimation", "wrap": "once",
//     "curves": [ { "path": "", "property": "scale",
//                   "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 0.5, "value": [1, 1, 1] } ] },
//                 { "path": "Panel/Text", "property": "alpha",
//                   "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 1 } ] } ],
//     "events": [ { "time": 1, "method": "CompleteAnimation" } ] }
//
// Values: position and scale [x, y, z]; rotation Euler degrees [x, y, z], interpolated per
// angle so a key may turn past 360; colour [r, g, b] or [r, g, b, a]; alpha a number.
// Colour and alpha go to the "color" field of the first component on the object that has
// one (UI images and texts). Keys interpolate linearly and hold their ends.
#include "platform/reflect/FieldCodec.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace gb {

enum class AnimProperty { Position, Rotation, Scale, Color, Alpha };
enum class WrapMode { Once, Loop };

struct Keyframe {
    float time = 0.0f;   // seconds
    glm::vec4 value{0.0f};
};

struct AnimationCurve {
    std::string path;    // child path from the animated object, "" for itself
    AnimProperty property = AnimProperty::Position;
    std::vector<Keyframe> keys;   // ordered by time
    glm::vec4 Evaluate(float t) const;
};

struct AnimationEvent {
    float time = 0.0f;   // seconds
    std::string method;  // called on every component of the receiver that has it
    std::string receiver;   // name of the object called, found when the event fires; "" for the animated object
};

struct AnimationClip {
    std::string name;
    WrapMode wrap = WrapMode::Once;
    float length = 0.0f;   // seconds; 0 means the last key or event
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;   // ordered by time

    float duration() const;   // length, or the last key or event time
};

template <> struct FieldCodec<AnimationClip> {
    static const char* kind() { return "animation clip"; }
    static bool read(AnimationClip& c, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json write(const AnimationClip& c, SaveContext& ctx);
};

} // namespace gb
