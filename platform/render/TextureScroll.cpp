#include "platform/render/TextureScroll.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

#include <cmath>

namespace gb {

GB_DEFINE_COMPONENT(TextureScroll)

void TextureScroll::describe(TypeInfo<TextureScroll>& t) {
    t.field("speed", &TextureScroll::speed, "texture widths per second").range(-100, 100).unit("1/s");
}

void TextureScroll::Awake() {
    renderer_ = gameObject()->GetComponent<MeshRenderer>();
    if (renderer_) start_ = renderer_->material().mainTextureOffset;
}

// The offset wraps to one texture width so it keeps its precision on long runs.
void TextureScroll::Update() {
    if (!renderer_) return;
    const auto t = static_cast<double>(Time::time);
    const glm::vec2 moved{static_cast<float>(std::fmod(t * speed.x, 1.0)), static_cast<float>(std::fmod(t * speed.y, 1.0))};
    renderer_->material().mainTextureOffset = start_ + moved;
}

} // namespace gb
