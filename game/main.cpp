// groundbreak: the game's executable.
#include "game/AutopilotRunner.h"
#include "platform/app/Application.h"
#include "platform/app/StateDigest.h"
#include "platform/core/World.h"
#include "platform/app/OptionChecks.h"
#include "platform/core/Random.h"
#include "platform/io/Prefs.h"
#include "platform/reflect/TypeRegistry.h"
#include "scripts/GameKeys.h"
#include "scripts/GameTypes.h"
#include "scripts/state/Constants.h"
#include "scripts/state/Gameconstant.h"
#include "scripts/state/LevelEnding.h"
#include "scripts/state/GoalCounter.h"
#include "scripts/state/Timer.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The option parser fills these; applyGameOptions and makeRunner read them afterwards. Zero can
// stand for "not given" because the range checks start at 1.
int g_level = 0;            // --level: 0 when not given
int g_task = 0;             // --task: 0 when not given
std::string g_controls;     // --controls: empty when not given
std::uint64_t g_seed = 0;   // --seed
// Kept for its count(): 0 is a valid seed, so the value alone cannot tell whether the option was
// given.
CLI::Option* g_seedOption = nullptr;

// Empty when `text` is a whole number from 0 to 2^64 - 1, written in decimal digits only.
std::string seedError(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    // For an unsigned value from_chars takes no sign or space, so "-1" is an error; "12x" stops at
    // the x, before end, and 18446744073709551616 is out of range.
    if (text.empty() || ec != std::errc() || at != end) return "a whole number from 0 to 18446744073709551615";
    return {};
}

bool g_autopilot = false;   // --autopilot
bool g_keysOnly = false;    // --keys-only
// Null without --autopilot. applyGameOptions creates it and the started and finished hooks use it,
// so configuration has to come first.
std::unique_ptr<gb::AutopilotRunner> g_runner;

bool combatScene(const CLI::App& cli) { return cli.get_option("--scene")->as<std::string>() == gb::keys::scene::Combat; }

// Needs --scene and --replay on the parser already: get_option throws for a name it does not know.
void addGameOptions(CLI::App& cli) {
    auto* level = cli.add_option("--level", g_level, "play this level: starts \"GamePlay\" with it selected")
                      ->check(gb::OptionChecks::CountIn(1, gb::Gameconstant::kStoryLevels))
                      ->excludes(cli.get_option("--scene"));
    cli.add_option("--task", g_task, "play this site task: starts \"GamePlay\" with \"LevelNo\" set to it")
        ->check(gb::OptionChecks::CountIn(1, gb::Gameconstant::kSiteTasks))
        ->excludes(cli.get_option("--scene"))
        ->excludes(level);
    const std::vector<std::string> modes = {gb::ControlModeName(gb::ControlMode::Steering), gb::ControlModeName(gb::ControlMode::Button)};
    cli.add_option("--controls", g_controls, "steering control mode")->check(CLI::IsMember(modes));
    g_seedOption = cli.add_option("--seed", g_seed, "seed of the random source, to repeat a run (default: the clock)")
                       ->check(CLI::Validator(seedError, "0..2^64-1"))
                       ->excludes(cli.get_option("--replay"));
    // A recording holds the input events, not the pilot's calls: a replay plays without it.
    auto* autopilot = cli.add_flag("--autopilot", g_autopilot, "let the pilot play --level N, --task N or --scene Combat")
                          ->excludes(cli.get_option("--replay"));
    cli.add_flag("--keys-only", g_keysOnly, "the autopilot plays from the keyboard alone (record it with --record-input)")
        ->needs(autopilot);
    // Runs after parsing, when all three ways to choose what to play are known; needs() on a
    // single option could not say "one of these". makeRunner relies on this check for its last
    // case.
    cli.callback([&cli] {
        if (g_autopilot && g_level == 0 && g_task == 0 && !combatScene(cli))
            throw CLI::ValidationError("--autopilot", "needs --level N, --task N or --scene Combat");
    });
}

// Level and task exclude each other on the command line, so at most one is above 0; with neither,
// the parser callback has made sure the scene is Combat.
std::unique_ptr<gb::AutopilotRunner> makeRunner(bool windowed) {
    if (g_level > 0)
        return std::make_unique<gb::AutopilotRunner>(
            "level " + std::to_string(g_level), g_keysOnly ? gb::MakeKeyboardLevelPilot(g_level) : gb::MakeLevelPilot(g_level), windowed);
    if (g_task > 0)
        return std::make_unique<gb::AutopilotRunner>(
            "task " + std::to_string(g_task), g_keysOnly ? gb::MakeKeyboardTaskPilot(g_task) : gb::MakeTaskPilot(g_task), windowed);
    return std::make_unique<gb::AutopilotRunner>("combat", g_keysOnly ? gb::MakeKeyboardCombatPilot() : gb::MakeCombatPilot(),
                                                 windowed);
}

void applyGameOptions(gb::AppOptions& o) {
    if (g_seedOption && g_seedOption->count() > 0) gb::Random::Seed(g_seed);
    else gb::Random::SeedFromClock();
    if (const auto mode = gb::ParseControlMode(g_controls)) gb::Gameconstant::controls = *mode;
    if (g_autopilot) {
        // Negative means not set. A run given 30 seconds keeps them; one with neither limit gets
        // 700, so a pilot that gets stuck still comes to an end.
        if (o.frames < 0 && o.seconds < 0) o.seconds = gb::AutopilotRunner::kTimeLimit;
        g_runner = makeRunner(!o.headless);
    }
    if (g_level > 0) gb::Gameconstant::ChooseStoryLevel(g_level);
    if (g_task > 0) {
        // A task number is handed over through the preferences, a story level straight through
        // Gameconstant. It is stored before the task is chosen.
        gb::Prefs::SetInt(gb::keys::pref::TaskLevel, g_task);
        gb::Gameconstant::ChooseSiteTask();
    }
    // Combat sets neither number, so its scene stays as --scene gave it.
    if (g_level > 0 || g_task > 0) o.scene = gb::keys::scene::Gameplay;
}

// The game's progress at the end of a run, for its state digest.
void digestProgress(gb::StateDigest& d) {
    d.add(gb::LevelEnding::Get());
    d.add(gb::GoalCounter::count());
    d.add(gb::GoalCounter::goal());
    d.add(gb::Constants::laps);
    d.add(gb::Gameconstant::selectedlevel);
    // Timers are found by walking the active scene; an object without one adds nothing to the
    // digest.
    gb::World::Get().active().ForEachObject([&d](gb::GameObject* g) {
        if (const auto* timer = g->GetComponent<gb::Timer>()) {
            d.add(timer->min);
            d.add(timer->sec);
        }
    });
}

} // namespace

int main(int argc, char** argv) {
    gb::AppHooks hooks;
    hooks.addOptions = addGameOptions;
    hooks.registerTypes = [] { RegisterGameTypes(gb::TypeRegistry::Get()); };
    hooks.configure = applyGameOptions;
    // Without a runner the start counts as a success, and the application's own exit code passes
    // through the next hook unchanged.
    hooks.started = [](gb::World& world) { return !g_runner || g_runner->Start(world); };
    hooks.finished = [](int code) { return g_runner ? g_runner->Finish(code) : code; };
    hooks.digest = digestProgress;
    return gb::Application::Run(argc, argv, hooks);
}
