#pragma once
// GhostTrack: a run's machine as it moved, for the ghost of the best run. Every part the
// machine draws (its MeshRenderers in hierarchy order: body, wheels, tools, a load it holds) is
// sampled in world space a few times a second on the level clock; between samples a part is
// interpolated. A level that hands over to another machine starts a new segment, named after
// the machine's object, so the ghost changes machine when the run did.
//
//   ghost 1
//   segment RoadRoller 23
//   t 0.2000
//   -7.000 0.412 -16.000 0.0000 0.0000 0.0000 1.0000 1.000 1.000 1.000   (a line per part)
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gb {

class GhostTrack {
public:
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    struct Sample {
        float time = 0.0f;
        std::vector<Pose> parts;
    };
    struct Segment {
        std::string machine;        // the machine object's name
        std::vector<Sample> samples;
    };

    std::vector<Segment> segments;

    // Appends a sample of `machine`; a new segment when the machine changed or its part count did.
    void add(const std::string& machine, float time, std::vector<Pose> parts);
    bool empty() const { return segments.empty(); }
    float duration() const;

    // The segment playing at `time` (the last one whose first sample is at or before it;
    // the first before any), or -1 when the track is empty.
    int segmentAt(float time) const;
    // Part poses of that segment at `time`, held at its ends.
    std::vector<Pose> posesAt(int segment, float time) const;

    std::string write() const;
    // Nothing when the text is not a whole track (a damaged file is never half shown).
    static std::optional<GhostTrack> read(const std::string& text);

    static bool Save(const GhostTrack& track, const std::filesystem::path& file, std::string& error);
    static std::optional<GhostTrack> Load(const std::filesystem::path& file);
    // The file of a record's best run in the data folder: "ghost.level2.txt".
    static std::filesystem::path FileFor(const std::string& record);
};

} // namespace gb
