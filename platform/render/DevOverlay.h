#pragma once
// DevOverlay: the developer overlay (F1), drawn with Dear ImGui over the game.
//   Hierarchy  the objects of the running scenes; click one to inspect it
//   Inspector  name, tag, active flag, transform, and every reflected field of every
//              component, editable from its metadata (sliders within a range, a combo of
//              an enum's names, the unit beside the value; other kinds edit as JSON)
//   Frame      frame-time graph, draw calls and counts, physics debug lines on and off
#include "platform/core/Object.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string>

namespace gb {

class Component;
class GameObject;
class Transform;
struct RenderStats;
struct FieldInfo;

class DevOverlay {
public:
    bool visible = false;
    bool physicsLines = false;

    void RecordFrame(float seconds);
    void Draw(const RenderStats& stats);

private:
    void hierarchy();
    void node(Transform* t);
    void inspector();
    void transformEditor(Transform& t);
    void componentEditor(Component& c, int index);
    void fieldEditor(Component& c, const FieldInfo& f);
    bool jsonEditor(Component& c, const FieldInfo& f, const nlohmann::json& value, nlohmann::json& edited);
    void frameWindow(const RenderStats& stats);

    Ref<GameObject> selected_;
    std::array<float, 240> frameTimes_{};   // milliseconds, a ring
    size_t next_ = 0;
    size_t recorded_ = 0;                   // slots filled, up to the ring's size
    std::string jsonEdit_;                  // the JSON field being edited, and which
    std::string jsonField_;
};

} // namespace gb
