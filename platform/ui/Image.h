#pragma once
// Image: a coloured rectangle, optionally showing a sprite by name (the renderer resolves
// names; empty draws the colour alone). Filled images show only fillAmount of themselves:
// horizontally from the left or right, vertically from the bottom or top, or radially
// from the top, clockwise or not.
#include "platform/core/EnumNames.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

#include <string>

namespace gb {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <> struct EnumNames<ImageType> { static constexpr std::array<const char*, 2> names = {"Simple", "Filled"}; };
template <> struct EnumNames<FillMethod> {
    static constexpr std::array<const char*, 3> names = {"Horizontal", "Vertical", "Radial360"};
};

class Image : public Graphic {
    GB_COMPONENT(Image, Graphic)
public:
    std::string sprite;                          // sprite name; empty: none
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;                          // horizontal 0 left, 1 right; vertical 0 bottom, 1 top
    bool fillClockwise = true;                   // radial

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);            // clamped to [0, 1]

    // The local rectangle that shows for a horizontal or vertical fill (the whole rect otherwise).
    Rect filledRect();

private:
    float fillAmount_ = 1.0f;
};

} // namespace gb
