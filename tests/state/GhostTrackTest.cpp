// The best run's samples: between samples a part moves on the straight line and turns on the
// shortest arc; a hand-over starts a new segment; a file is read whole or not at all.
#include "scripts/state/GhostTrack.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <fstream>

namespace gb::test {
namespace {

using Pose = GhostTrack::Pose;

// Builds a pose told apart by its x, with fixed y and z, unit scale and a turn about the vertical
// axis.
Pose at(float x, float yawDegrees = 0.0f) {
    return {{x, 0.5f, -2.0f}, glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)), glm::vec3(1.0f)};
}

// Three two-part samples of one machine form the first segment; the Dumper's single sample forms
// the second.
GhostTrack rollerThenDumper() {
    GhostTrack t;
    t.add("RoadRoller", 0.0f, {at(0), at(1)});
    t.add("RoadRoller", 0.2f, {at(2, 90), at(3)});
    t.add("RoadRoller", 0.4f, {at(4, 90), at(5)});
    t.add("Dumper", 1.0f, {at(10)});
    return t;
}

TEST(GhostTrack, PartsAreInterpolatedBetweenSamplesAndHeldAtTheEnds) {
    const GhostTrack t = rollerThenDumper();
    ASSERT_EQ(t.segments.size(), 2u);
    // Time 0.1 is halfway between the samples at 0 and 0.2: the first part goes from x 0 to 2 and
    // gives 1, its yaw from 0 to 90 gives 45, and the second part goes from 1 to 3 and gives 2.
    const std::vector<Pose> mid = t.posesAt(0, 0.1f);
    ASSERT_EQ(mid.size(), 2u);
    EXPECT_NEAR(mid[0].position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(glm::degrees(glm::angle(mid[0].rotation)), 45.0f, 1e-3f);
    EXPECT_NEAR(mid[1].position.x, 2.0f, 1e-5f);
    EXPECT_NEAR(t.posesAt(0, -1.0f)[0].position.x, 0.0f, 1e-6f);
    // The first segment's last sample is at 0.4, so 0.9 holds its x of 4. Index 2 is past the two
    // segments and gives no poses.
    EXPECT_NEAR(t.posesAt(0, 0.9f)[0].position.x, 4.0f, 1e-6f);
    EXPECT_TRUE(t.posesAt(2, 0.0f).empty());
}

TEST(GhostTrack, AHandOverOrAChangedPartCountStartsASegment) {
    GhostTrack t = rollerThenDumper();
    struct Case { float time; int segment; };
    // A segment stays current until the next one starts: 0.99 is still the roller's, 1.0 is the
    // Dumper's. Times before the first sample or after the last use the nearest segment.
    for (Case c : {Case{-1.0f, 0}, Case{0.0f, 0}, Case{0.99f, 0}, Case{1.0f, 1}, Case{50.0f, 1}}) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(t.segmentAt(c.time), c.segment);
    }
    // The machine is the same, but two parts cannot be blended with one, so a third segment
    // begins.
    t.add("Dumper", 1.2f, {at(11), at(12)});
    EXPECT_EQ(t.segments.size(), 3u);
    EXPECT_EQ(GhostTrack{}.segmentAt(0.0f), -1);
    EXPECT_FLOAT_EQ(t.duration(), 1.2f);
}

TEST(GhostTrack, WrittenAndReadBackToTheMillimetre) {
    const GhostTrack t = rollerThenDumper();
    const auto back = GhostTrack::read(t.write());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->segments.size(), t.segments.size());
    EXPECT_EQ(back->segments[1].machine, "Dumper");
    const Pose& p = back->segments[0].samples[2].parts[0];
    // Writing rounds the numbers, so the comparison allows a millimetre, and 0.05 degrees for the
    // turn.
    EXPECT_NEAR(p.position.x, 4.0f, 1e-3f);
    EXPECT_NEAR(glm::degrees(glm::angle(p.rotation)), 90.0f, 0.05f);
    EXPECT_NEAR(back->segments[0].samples[1].time, 0.2f, 1e-4f);
}

TEST(GhostTrack, ADamagedTrackIsRefusedWhole) {
    const std::string good = rollerThenDumper().write();
    const std::string cut = good.substr(0, good.size() - 20);
    struct Case { const char* name; std::string text; };
    // A segment line gives the machine and its part count; each sample is a time line and then ten
    // numbers per part, for position, rotation and scale. Each text breaks one rule of that form.
    for (const Case& c : {Case{"empty", ""}, Case{"other header", "ghost 2\n"}, Case{"no segment", "ghost 1\n"},
                          Case{"sample before a segment", "ghost 1\nt 0\n0 0 0 0 0 0 1 1 1 1\n"},
                          Case{"segment without samples", "ghost 1\nsegment Dumper 1\n"},
                          Case{"no parts", "ghost 1\nsegment Dumper 0\n"},
                          Case{"time going back", "ghost 1\nsegment A 1\nt 1\n0 0 0 0 0 0 1 1 1 1\nt 0.5\n0 0 0 0 0 0 1 1 1 1\n"},
                          Case{"not a number", "ghost 1\nsegment A 1\nt 1\n0 0 x 0 0 0 1 1 1 1\n"},
                          Case{"cut short", cut}}) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(GhostTrack::read(c.text));
    }
}

TEST(GhostTrack, SavedInTheDataFolderAndAMissingFileIsNoGhost) {
    const auto dir = std::filesystem::temp_directory_path() / "gb-ghost-track";
    std::filesystem::create_directories(dir);
    const auto file = dir / "ghost.level2.txt";
    std::string error;
    ASSERT_TRUE(GhostTrack::Save(rollerThenDumper(), file, error)) << error;
    EXPECT_TRUE(GhostTrack::Load(file));
    EXPECT_FALSE(GhostTrack::Load(dir / "ghost.level3.txt"));
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace gb::test
