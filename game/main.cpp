// groundbreak: the game's executable.
#include "platform/app/Application.h"
#include "platform/core/Random.h"
#include "platform/reflect/TypeRegistry.h"
#include "scripts/GameLibrary.h"
#include "scripts/state/Gameconstant.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>

namespace {

int g_level = 0;            // --level: 0 when not given
std::string g_controls;     // --controls: empty when not given
std::uint64_t g_seed = 0;   // --seed
CLI::Option* g_seedOption = nullptr;

// Empty when `text` is a whole number from 0 to 2^64 - 1, written in decimal digits only.
std::string seedError(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || at != end) return "a whole number from 0 to 18446744073709551615";
    return {};
}

void addGameOptions(CLI::App& cli) {
    cli.add_option("--level", g_level, "play this level: starts \"GamePlay\" with it selected")
        ->check(CLI::Range(1, 10))
        ->excludes(cli.get_option("--scene"));
    cli.add_option("--controls", g_controls, "steering control mode")->check(CLI::IsMember({"Steering", "Button"}));
    g_seedOption = cli.add_option("--seed", g_seed, "seed of the random source, to replay a run (default: the clock)")
                       ->check(CLI::Validator(seedError, "0..2^64-1"));
}

void applyGameOptions(gb::AppOptions& o) {
    if (g_seedOption && g_seedOption->count() > 0) gb::Random::Seed(g_seed);
    else gb::Random::SeedFromClock();
    if (!g_controls.empty()) gb::Gameconstant::controls = g_controls;
    if (g_level == 0) return;
    gb::Gameconstant::selectedlevel = g_level;
    o.scene = "GamePlay";
}

} // namespace

int main(int argc, char** argv) {
    gb::AppHooks hooks;
    hooks.addOptions = addGameOptions;
    hooks.registerTypes = [] { RegisterGameLibrary(gb::TypeRegistry::Get()); };
    hooks.configure = applyGameOptions;
    return gb::Application::Run(argc, argv, hooks);
}
