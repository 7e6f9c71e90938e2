#pragma once
// ResultPanel: what a result panel says when it shows. A complete panel lists the time taken,
// the time left and the score with the best of each so far for the record played (kept under
// keys::pref::BestScore etc.), marking a beaten best; a fail or time-up panel says why the
// level ended. The panel's bare time and score texts (`replaces`) stay hidden behind it.
// A win earns stars by the time taken (the group's StarTimes), kept under keys::pref::Stars
// when more than before; a win faster than the best time so far says "New best!" and keeps
// its run for the ghost (`bestRun`).
#include "platform/core/EnumNames.h"
#include "platform/reflect/TypeRegistry.h"

#include <string>
#include <vector>

namespace gb {

class GhostRecorder;
class Text;
class Timer;

enum class ResultKind { Complete, Fail, TimeUp };
template <> struct EnumNames<ResultKind> {
    static constexpr std::array<const char*, 3> names = {"Complete", "Fail", "TimeUp"};
};

class ResultPanel : public Component {
    GB_COMPONENT(ResultPanel, Component)
public:
    ResultKind kind = ResultKind::Complete;
    Ref<Text> summary;                          // gets the lines
    Ref<Timer> timer;                           // the level countdown
    std::string reason = "The level has failed";   // a failure that gives no reason of its own
    std::vector<Ref<GameObject>> replaces;
    Ref<GhostRecorder> bestRun;                 // keeps the run of a new best time

    void OnEnable() override;
    void LateUpdate() override;

    struct Best {
        int previous;     // -1: none yet
        bool beaten;
    };
    // Stores `value` under `key` when it beats what is stored (or nothing is).
    static Best Keep(const std::string& key, int value, bool higherIsBetter);
    // "Time taken: 02:13   best 01:58", "Score: 1112   new best (was 1050)".
    static std::string Line(const char* label, const std::string& value, const Best& best,
                            const std::string& previousShown);
    static std::string Clock(int seconds);     // "02:13"
    // A machine as the player calls it, from its object's name: "Dumper" -> "dumper".
    static std::string MachineName(const std::string& objectName);
    // Stores `stars` for the record when more than it holds; the stars held after.
    static int KeepStars(const std::string& record, int stars);

private:
    std::string completeLines() const;
    static std::string starsLine(const std::string& record, float seconds);   // earns and keeps them
    std::string failLines() const;
};

} // namespace gb
