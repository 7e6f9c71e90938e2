/*
 * Draws the UI into a Dear ImGui draw list in painter's order: the camera fade first, then each
 * root canvas's images and texts, then the hover and focus frames on top. Geometry starts in a
 * RectTransform's local units, goes through LocalToScreen to screen pixels, and through
 * Painter::point to draw-list points. A Painter lives for one Draw call and borrows the list and
 * the texture lookup, while Hud keeps the canvas and graphic vectors for reuse between frames.
 */
#include "platform/render/Hud.h"

#include "platform/anim/CameraFade.h"
#include "platform/render/Fonts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <imgui.h>

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace gb {
namespace {

ImU32 toImColor(const Color& c) {
    // Clamped before rounding, so colours out of range cannot spill into the neighbouring
    // channels: 1.5 gives 255 and 0.5 gives 128.
    const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

Color multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

class Painter {
public:
    Painter(ImDrawList& list, float ppx, float ppy, const Hud::TextureFor& textures)
        : list_(list), ppx_(ppx), ppy_(ppy), textures_(textures) {}

    // Flips y, since screen pixels count up from the bottom and draw-list points down from the
    // top. On a 1080-pixel screen at 2 pixels per point, y = 1000 becomes 40.
    ImVec2 point(glm::vec2 screen) const {
        return {screen.x / ppx_, (static_cast<float>(Screen::height) - screen.y) / ppy_};
    }

    void image(Image& img) {
        const Color col = img.drawColor();
        if (col.a <= 0.0f) return;
        RectTransform* rt = img.rectTransform();
        const Rect full = rt->rect();
        if (full.width <= 0 || full.height <= 0) return;
        // Handled before the texture lookup, so a simple "rounded" image needs no texture; a
        // filled one takes the paths below.
        if (img.sprite == "rounded" && img.type == ImageType::Simple) return roundedBox(*rt, full, col);
        void* tex = img.sprite.empty() ? nullptr : textures_(img.sprite);
        if (img.type == ImageType::Filled && img.fillMethod == FillMethod::Radial360) return radial(img, *rt, full, tex, col);
        // Other fills, such as linear ones, reduce to a smaller rectangle drawn as an ordinary
        // quad.
        const Rect part = img.type == ImageType::Filled ? img.filledRect() : full;
        if (part.width <= 0 || part.height <= 0) return;
        // Measured against the full rectangle, so a partial fill uncovers the sprite instead of
        // squeezing it: the left 50 units of a 200-unit width span u from 0 to 0.25. v = 0 is the
        // lower edge, matching the row order of the uploaded textures.
        const auto uv = [&](glm::vec2 local) {
            return ImVec2((local.x - full.x) / full.width, (local.y - full.y) / full.height);
        };
        const glm::vec2 bl = part.min(), tr = part.max(), tl(bl.x, tr.y), br(tr.x, bl.y);
        // All four corners are transformed one by one, which keeps rotation; the uv list below
        // must follow the same order.
        const ImVec2 p1 = point(rt->LocalToScreen(tl)), p2 = point(rt->LocalToScreen(tr));
        const ImVec2 p3 = point(rt->LocalToScreen(br)), p4 = point(rt->LocalToScreen(bl));
        if (!tex) return list_.AddQuadFilled(p1, p2, p3, p4, toImColor(col));
        list_.AddImageQuad(tex, p1, p2, p3, p4, uv(tl), uv(tr), uv(br), uv(bl), toImColor(col));
    }

    void text(Text& t) {
        if (t.text.empty()) return;
        RectTransform* rt = t.rectTransform();
        const TextLayout& layout = t.layout();
        const Rect r = rt->rect();
        const glm::vec2 origin = r.min();
        const float groupAlpha = CanvasGroup::AlphaOf(t.gameObject());
        if (groupAlpha <= 0.0f) return;
        // Screen pixels per local unit: the canvas's scale and the objects' own.
        const float scale = glm::length(rt->LocalToScreen(origin + glm::vec2(1, 0)) - rt->LocalToScreen(origin));
        for (const TextPiece& piece : layout.pieces) {
            if (piece.text.empty()) continue;
            Color col = multiply(piece.style.color, t.tint);
            col.a *= groupAlpha;
            if (col.a <= 0.0f) continue;
            ImFont* font = piece.style.bold ? Fonts::Bold() : Fonts::Regular();
            const float size = piece.style.size * scale;
            const glm::vec2 baseline = rt->LocalToScreen(origin + piece.origin);
            // Ascent is stored for the font's baked size and is scaled to the size drawn.
            const float ascent = font->Ascent * (size / font->FontSize);
            ImVec2 top = point(baseline);
            // AddText places the top of the line while the layout gives the baseline, and y grows
            // downward here, hence the subtraction.
            top.y -= ascent / ppy_;
            list_.AddText(font, size / ppy_, top, toImColor(col), piece.text.data(), piece.text.data() + piece.text.size());
        }
    }

    // The keyboard's focus as a thick frame, the mouse's highlight as a thin one, drawn over
    // everything so a control's own art never hides them.
    void frame(Selectable* s, float thickness, const Color& col) {
        // Null is accepted, so Draw can pass on the focused or hovered control without checking
        // that there is one.
        auto* rt = s ? s->gameObject()->GetComponent<RectTransform>() : nullptr;
        if (!rt) return;
        const Rect r = rt->screenRect();
        const float pad = thickness;
        // a is the top left corner and b the bottom right once point has flipped y; the pad moves
        // the frame outside the control.
        const ImVec2 a = point({r.x - pad, r.y + r.height + pad}), b = point({r.x + r.width + pad, r.y - pad});
        list_.AddRect(a, b, toImColor(col), 6.0f / ppx_, 0, thickness / ppx_);
    }

    void fade(float alpha) {
        if (alpha <= 0.0f) return;
        // Screen pixel (width, 0) is the bottom right corner, which point turns into the far
        // corner of the list.
        list_.AddRectFilled({0, 0}, point({static_cast<float>(Screen::width), 0}), toImColor({0, 0, 0, alpha}));
    }

private:
    // Drawn as a shape rather than a stretched texture, so its corners stay round at any
    // proportions (the screen-aligned box of the rectangle; panels do not turn).
    void roundedBox(RectTransform& rt, const Rect& r, const Color& col) {
        const ImVec2 a = point(rt.LocalToScreen(glm::vec2(r.x, r.y + r.height)));
        const ImVec2 b = point(rt.LocalToScreen(glm::vec2(r.x + r.width, r.y)));
        // Sorted again because a mirrored transform can swap the two corners.
        const ImVec2 lo(std::min(a.x, b.x), std::min(a.y, b.y)), hi(std::max(a.x, b.x), std::max(a.y, b.y));
        // A quarter of the shorter side: a box of 200 by 40 points gets a radius of 10.
        const float radius = std::min(hi.x - lo.x, hi.y - lo.y) * 0.25f;
        list_.AddRectFilled(lo, hi, toImColor(col), radius);
    }

    // A fan from the centre: the part of the rectangle swept from the top, turning
    // clockwise or not, through fillAmount of a full turn.
    void radial(Image& img, RectTransform& rt, const Rect& full, void* tex, const Color& col) {
        const float amount = img.fillAmount();
        if (amount <= 0.0f) return;
        const glm::vec2 centre = full.center(), half = full.size() * 0.5f;
        const float sweep = amount * 2.0f * glm::pi<float>();
        static std::vector<float> angles;   // kept between calls: a frame allocates nothing
        angles.clear();
        constexpr int kSteps = 48;
        // 49 angles from 0 to the sweep, both ends included, which bound 48 slices before corners
        // are added.
        for (int i = 0; i <= kSteps; ++i) angles.push_back(sweep * static_cast<float>(i) / kSteps);
        // The corners, so the fan follows the rectangle's edges exactly.
        const float cornerAngle = std::atan2(half.x, half.y);
        // Angles run from straight up, so atan2 takes x first. A rectangle with halves 100 and 50
        // has its first corner near 63 degrees; the others follow by symmetry, which also makes
        // them valid for either turning direction.
        for (float c : {cornerAngle, glm::pi<float>() - cornerAngle, glm::pi<float>() + cornerAngle,
                        2 * glm::pi<float>() - cornerAngle})
            if (c < sweep) angles.push_back(c);
        // Neighbouring angles become triangles, so the appended corners must be sorted into place.
        std::sort(angles.begin(), angles.end());
        const float turn = img.fillClockwise ? 1.0f : -1.0f;
        // Follows the direction until it meets the nearer of the vertical and horizontal sides.
        // 1e9 stands for a side it runs parallel to, which avoids dividing by zero.
        const auto edge = [&](float a) {
            const glm::vec2 d(std::sin(a) * turn, std::cos(a));
            const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f;
            const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f;
            return centre + d * std::min(tx, ty);
        };
        const auto uv = [&](glm::vec2 local) {
            return ImVec2((local.x - full.x) / full.width, (local.y - full.y) / full.height);
        };
        const ImU32 c = toImColor(col);
        // Without a sprite, the font atlas is bound and its white pixel sampled, so the fan shows
        // the plain colour.
        list_.PushTextureID(tex ? tex : ImGui::GetIO().Fonts->TexID);
        const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
        const int triangles = static_cast<int>(angles.size()) - 1;
        // The loop must write exactly what is reserved here: three indices and three unshared
        // vertices for each triangle.
        list_.PrimReserve(triangles * 3, triangles * 3);
        for (int i = 0; i < triangles; ++i) {
            for (const glm::vec2 local : {centre, edge(angles[static_cast<size_t>(i)]), edge(angles[static_cast<size_t>(i) + 1])}) {
                const ImVec2 u = tex ? uv(local) : white;
                // The index goes first, because PrimWriteVtx advances _VtxCurrentIdx.
                list_.PrimWriteIdx(static_cast<ImDrawIdx>(list_._VtxCurrentIdx));
                list_.PrimWriteVtx(point(rt.LocalToScreen(local)), u, c);
            }
        }
        list_.PopTextureID();
    }

    ImDrawList& list_;
    float ppx_, ppy_;
    const Hud::TextureFor& textures_;
};

} // namespace

// The fade darkens the world under the HUD: a panel opened during a fade (the pause panel,
// which stops the fade's scaled time) stays readable.
void Hud::Draw(ImDrawList& list, float ppx, float ppy) {
    Painter painter(list, ppx, ppy, textures_);
    painter.fade(CameraFade::Alpha());
    Canvas::RootCanvasesInDrawOrder(canvases_);
    for (Canvas* canvas : canvases_) {
        canvas->GraphicsInDrawOrder(graphics_);
        for (Graphic* g : graphics_) {
            // Graphics that are neither Image nor Text are passed over.
            if (auto* img = dynamic_cast<Image*>(g)) painter.image(*img);
            else if (auto* text = dynamic_cast<Text*>(g)) painter.text(*text);
        }
    }
    if (EventSystem::focusShown()) painter.frame(EventSystem::focused(), 4.0f, {1.0f, 0.78f, 0.1f, 1.0f});
    // A control that already shows the focus frame does not get the hover frame as well.
    if (EventSystem::hovered() != EventSystem::focused() || !EventSystem::focusShown())
        painter.frame(EventSystem::hovered(), 2.0f, {1.0f, 1.0f, 1.0f, 0.85f});
}

} // namespace gb
