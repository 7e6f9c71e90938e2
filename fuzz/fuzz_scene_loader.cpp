// libFuzzer target: any bytes as a scene file must give a scene or errors, never a crash;
// every type of the platform and the game can be named in it.
#include "platform/app/PlatformTypes.h"
#include "platform/app/Platform.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/io/Assets.h"
#include "platform/io/SceneLoader.h"
#include "platform/reflect/TypeRegistry.h"
#include "scripts/GameTypes.h"

#include <cstdint>
#include <filesystem>
#include <unistd.h>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static bool ready = [] {
        gb::RegisterPlatformTypes();
        RegisterGameTypes(gb::TypeRegistry::Get());
        gb::Log::SetSilent(true);
        // Game scripts write preferences and analytics and may open links: none of it leaves here.
        const auto dir = std::filesystem::temp_directory_path() / ("gb-fuzz-scene-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        gb::Assets::SetDataDir(dir);
        gb::Platform::SetUrlOpener([](const std::string&) { return true; });
        return true;
    }();
    (void)ready;
    gb::World world;
    std::string err;
    auto doc = gb::Assets::ParseJson(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", err);
    if (!doc) return 0;
    gb::SceneLoadResult r = gb::SceneLoader::LoadJson(*doc, "fuzz.json");
    if (r.ok()) {
        world.SetActiveScene(std::move(r.scene));
        world.Tick(1.0f / 60.0f);
    }
    return 0;
}
