/*
 * Checks that each listed texture name builds a 256 by 256 image with some pattern in it, and that
 * a name starting with "text:" builds an image of the words after it. A name that cannot be built
 * yields no image and gives its reason through the error argument.
 */
#include "platform/render/Fonts.h"
#include "platform/render/ProceduralTextures.h"

#include <gtest/gtest.h>

namespace gb {
namespace {

// Every named texture builds, at its size, and is not one flat colour (the shapes are
// shaped by alpha, the surfaces by colour).
TEST(ProceduralTextures, EveryNameBuildsAPatternedImage) {
    for (const std::string& name : ProceduralTextures::Names()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ProceduralTextures::Known(name));
        const auto img = ProceduralTextures::Generate(name);
        ASSERT_TRUE(img);
        EXPECT_EQ(img->width, 256);
        EXPECT_EQ(img->height, 256);
        ASSERT_EQ(img->rgba.size(), 256u * 256u * 4u);
        if (name == "white") continue;
        bool varies = false;
        // i % 4 is the same channel in the first pixel, so byte 6 is held against byte 2. One
        // differing byte is enough to end the loop.
        for (size_t i = 4; i < img->rgba.size() && !varies; ++i) varies = img->rgba[i] != img->rgba[i % 4];
        EXPECT_TRUE(varies);
    }
}

TEST(ProceduralTextures, TextTexturesHoldDarkGlyphsOnWhiteAndBadNamesSayWhy) {
    const auto img = ProceduralTextures::Generate("text:STOP");
    ASSERT_TRUE(img);
    const glm::vec2 extent = Fonts::MeasureText("STOP", Fonts::kBakedSize, true);
    EXPECT_GT(img->width, static_cast<int>(extent.x));
    int dark = 0;
    // Steps over four bytes at a time to read each pixel's red, adding 1 where it is below 100.
    for (size_t i = 0; i < img->rgba.size(); i += 4) dark += img->rgba[i] < 100;
    EXPECT_GT(dark, 200);
    EXPECT_EQ(img->rgba[0], 255);   // the corner is background

    std::string error;
    EXPECT_FALSE(ProceduralTextures::Generate("marble", &error));
    EXPECT_EQ(error, "no texture is called 'marble'");
    EXPECT_FALSE(ProceduralTextures::Known("marble"));
    EXPECT_FALSE(ProceduralTextures::Generate("text:", &error));
    EXPECT_EQ(error, "a text texture needs 1 to 200 characters");
    EXPECT_FALSE(ProceduralTextures::Known(std::string("text:") + std::string(300, 'x')));
}

} // namespace
} // namespace gb
