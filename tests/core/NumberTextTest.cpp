// The browser build reads and writes floats through NumberText::Portable: it must give the
// values the standard's to_chars and from_chars give on the desktop.
#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>

namespace gb {
namespace {

// The text is read back as a double, not a float, so that different digits show. "0.1" and
// "0.100000001" round to the same float but give two different doubles, and only the first is the
// shortest form.
double shortestAsDouble(float v, bool portable) {
    char buf[32];
    const char* end = portable ? NumberText::Portable::Shortest(buf, buf + sizeof buf, v) : std::to_chars(buf, buf + sizeof buf, v).ptr;
    double d = 0;
    std::from_chars(buf, end, d);
    return d;
}

TEST(NumberText, PortableShortestReadsBackAsTheStandardsDouble) {
    for (const float v : {0.0f, -0.0f, 1.0f, 0.1f, 1.0f / 3.0f, -2.5f, 123456.79f, 123456789.0f, 1e-5f, 1e20f, FLT_MAX,
                          FLT_MIN, FLT_TRUE_MIN, 0.0167f, 9.81f})
        EXPECT_EQ(shortestAsDouble(v, true), shortestAsDouble(v, false)) << v;
}

TEST(NumberText, PortableParseAcceptsAndRefusesWhatFromCharsDoes) {
    for (const std::string text : {"1", "-0.5", "1e3", "3.25px", "0.0167", "1e999", "+1", " 1", "0x10", "abc", "", "-", "inf", "nan"}) {
        double standard = 7, portable = 7;
        const auto s = std::from_chars(text.data(), text.data() + text.size(), standard);
        const auto p = NumberText::Portable::Parse(text.data(), text.data() + text.size(), portable);
        EXPECT_EQ(p.ec, s.ec) << text;
        // The end offset shows how much text was taken: "3.25px" has to stop after four
        // characters, "0x10" after the 0, and a refused "+1" at offset 0.
        EXPECT_EQ(p.ptr - text.data(), s.ptr - text.data()) << text;
        // A refused text has no value to compare, and nan never equals itself, so those rows are
        // settled by error code and offset alone.
        if (s.ec == std::errc() && !std::isnan(standard)) {
            EXPECT_EQ(portable, standard) << text;
        }
    }
}

} // namespace
} // namespace gb
