/*
 * Bakes the shared font atlas the first time an accessor or MeasureText runs, then hands out
 * pointers into it. The fonts belong to the atlas, and the atlas lives in one static object, so
 * the pointers hold until the program ends.
 */
#include "platform/render/Fonts.h"

#include "platform/core/Log.h"

#include <imgui.h>

#include <filesystem>

namespace gb::Fonts {
namespace {

constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Basic Latin, Latin-1, general punctuation (dashes, quotes), arrows, the multiplication sign.
const ImWchar kRanges[] = {0x0020, 0x00FF, 0x2010, 0x205E, 0x2190, 0x2199, 0x2605, 0x2606, 0};

struct Baked {
    ImFontAtlas atlas;
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;
    ImFont* overlay = nullptr;

    Baked() {
        ImFontConfig config;
        config.OversampleH = 1;
        config.OversampleV = 1;
        regular = load(kRegular, kBakedSize, config);
        bold = load(kBold, kBakedSize, config);
        // When just the bold file is missing, the regular face serves for both and no warning is
        // logged.
        if (!bold) bold = regular;
        overlay = load(kRegular, kOverlaySize, config);
        if (!regular || !overlay) {
            Log::Warn(std::string("font ") + kRegular + " is missing (package fonts-dejavu-core); using the built-in font");
            ImFont* builtin = atlas.AddFontDefault();
            regular = regular ? regular : builtin;
            bold = bold ? bold : builtin;
            overlay = overlay ? overlay : builtin;
        }
        // Rasterised here so that glyph metrics exist before the first measurement.
        atlas.Build();
    }

    ImFont* load(const char* file, float size, const ImFontConfig& config) {
        std::error_code ec;
        // Null sends the constructor to its fallbacks; the error_code overload keeps a filesystem
        // error from throwing.
        if (!std::filesystem::exists(file, ec)) return nullptr;
        return atlas.AddFontFromFileTTF(file, size, &config, kRanges);
    }
};

Baked& baked() {
    static Baked b;
    return b;
}

} // namespace

ImFontAtlas& Atlas() { return baked().atlas; }
ImFont* Regular() { return baked().regular; }
ImFont* Bold() { return baked().bold; }
ImFont* Overlay() { return baked().overlay; }

glm::vec2 MeasureText(std::string_view utf8, float size, bool bold) {
    ImFont* font = bold ? Bold() : Regular();
    // 1e9 leaves the line's width unlimited and 0 turns wrapping off. Metrics scale from the baked
    // size, so text at 24 measures half as wide as at 48.
    const ImVec2 s = font->CalcTextSizeA(size, 1e9f, 0.0f, utf8.data(), utf8.data() + utf8.size());
    return {s.x, s.y};
}

} // namespace gb::Fonts
