/*
 * Collects a run's samples into segments, looks up poses by time, and turns the track into text
 * and back. Lookups rely on times that do not fall and on segments that hold at least one sample:
 * add() creates a segment together with its first sample and takes the time order from its caller,
 * while read() refuses text that breaks either rule. Numbers are rounded when written, so a loaded
 * track is close to the recorded one, not identical.
 */
#include "scripts/state/GhostTrack.h"

#include "platform/io/Assets.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace gb {
namespace {

// read() compares the whole first line, so even a trailing carriage return makes it refuse the
// text.
constexpr const char* kHeader = "ghost 1";
// A sane track: far fewer than this many parts, and a level lasts under ten minutes.
constexpr size_t kMaxParts = 4096;
// Counted over the whole track, not per segment: at one sample every 0.2 s this allows 4000 s.
constexpr size_t kMaxSamples = 20000;

// Rotation takes slerp so that it stays a unit quaternion; position and scale blend linearly.
GhostTrack::Pose mix(const GhostTrack::Pose& a, const GhostTrack::Pose& b, float f) {
    return {glm::mix(a.position, b.position, f), glm::slerp(a.rotation, b.rotation, f), glm::mix(a.scale, b.scale, f)};
}

// The file keeps the quaternion as x y z w, while Pose's initialiser puts w first. A failed
// extraction makes the later ones fail too, so one test at the end covers all ten numbers.
bool readPose(std::istringstream& in, GhostTrack::Pose& p) {
    glm::quat& q = p.rotation;
    in >> p.position.x >> p.position.y >> p.position.z >> q.x >> q.y >> q.z >> q.w >> p.scale.x >> p.scale.y >> p.scale.z;
    return static_cast<bool>(in);
}

} // namespace

void GhostTrack::add(const std::string& machine, float time, std::vector<Pose> parts) {
    // Only the last segment is compared, so machines A, B, A give three segments. Equal part
    // counts within a segment let posesAt() index two neighbouring samples together.
    if (segments.empty() || segments.back().machine != machine ||
        segments.back().samples.front().parts.size() != parts.size())
        segments.push_back({machine, {}});
    segments.back().samples.push_back({time, std::move(parts)});
}

// The last sample's time on the level clock, not the span since the first sample.
float GhostTrack::duration() const { return empty() ? 0.0f : segments.back().samples.back().time; }

// With segments starting at 0.2 and 30.0, time 0.0 gives 0, 29.9 gives 0 and 30.0 gives 1.
int GhostTrack::segmentAt(float time) const {
    if (empty()) return -1;
    int at = 0;
    for (size_t i = 1; i < segments.size(); ++i)
        if (segments[i].samples.front().time <= time) at = static_cast<int>(i);
    return at;
}

std::vector<GhostTrack::Pose> GhostTrack::posesAt(int segment, float time) const {
    if (segment < 0 || segment >= static_cast<int>(segments.size())) return {};
    const std::vector<Sample>& s = segments[static_cast<size_t>(segment)].samples;
    // Finds the first sample strictly later than the time; the one before it is at or before the
    // time.
    const auto after = std::upper_bound(s.begin(), s.end(), time, [](float t, const Sample& x) { return t < x.time; });
    if (after == s.begin()) return s.front().parts;
    if (after == s.end()) return s.back().parts;
    const Sample& a = *(after - 1);
    const Sample& b = *after;
    // Between samples at 0.2 and 0.4, time 0.25 gives 0.05 / 0.2 = 0.25, a quarter of the way to
    // the later pose.
    const float f = b.time > a.time ? (time - a.time) / (b.time - a.time) : 0.0f;
    std::vector<Pose> out(a.parts.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = mix(a.parts[i], b.parts[i], f);
    return out;
}

std::string GhostTrack::write() const {
    std::string out = std::string(kHeader) + "\n";
    char line[256];
    for (const Segment& seg : segments) {
        // The first sample's part count stands for the whole segment; read() uses it to know how
        // many pose lines follow each time line.
        out += "segment " + seg.machine + " " + std::to_string(seg.samples.front().parts.size()) + "\n";
        for (const Sample& s : seg.samples) {
            std::snprintf(line, sizeof line, "t %.4f\n", static_cast<double>(s.time));
            out += line;
            for (const Pose& p : s.parts) {
                const glm::quat& q = p.rotation;
                std::snprintf(line, sizeof line, "%.3f %.3f %.3f %.4f %.4f %.4f %.4f %.3f %.3f %.3f\n",
                              double(p.position.x), double(p.position.y), double(p.position.z), double(q.x),
                              double(q.y), double(q.z), double(q.w), double(p.scale.x), double(p.scale.y),
                              double(p.scale.z));
                out += line;
            }
        }
    }
    return out;
}

std::optional<GhostTrack> GhostTrack::read(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return std::nullopt;
    GhostTrack track;
    size_t parts = 0, samples = 0;
    // Below zero so that a first sample at 0 passes. It is not reset at a new segment, so times
    // may repeat but not fall across the whole track.
    float last = -1.0f;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "segment") {
            Segment seg;
            if (!(words >> seg.machine >> parts) || parts == 0 || parts > kMaxParts) return std::nullopt;
            track.segments.push_back(std::move(seg));
            continue;
        }
        Sample s;
        if (word != "t" || track.segments.empty() || !(words >> s.time) || s.time < last) return std::nullopt;
        if (++samples > kMaxSamples) return std::nullopt;
        last = s.time;
        s.parts.resize(parts);
        for (Pose& p : s.parts) {
            // At the end of the text an empty string goes to readPose(), which fails, so a sample
            // cut short refuses the whole track.
            std::istringstream pose(std::getline(in, line) ? line : std::string());
            if (!readPose(pose, p)) return std::nullopt;
        }
        track.segments.back().samples.push_back(std::move(s));
    }
    // A header alone, or a segment with no samples, is refused too: segmentAt() and posesAt() call
    // front() on the samples unchecked.
    const bool whole = !track.empty() && std::ranges::none_of(track.segments, [](const Segment& s) { return s.samples.empty(); });
    return whole ? std::optional<GhostTrack>(std::move(track)) : std::nullopt;
}

bool GhostTrack::Save(const GhostTrack& track, const std::filesystem::path& file, std::string& error) {
    return Assets::WriteAtomic(file, track.write(), error);
}

// A file that cannot be opened and one that read() refuses both give nothing, with no message.
std::optional<GhostTrack> GhostTrack::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return read(text.str());
}

std::filesystem::path GhostTrack::FileFor(const std::string& record) { return Assets::DataDir() / ("ghost." + record + ".txt"); }

} // namespace gb
