// libFuzzer target: any bytes as a scene file must give a scene or errors, never a crash.
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/io/Assets.h"
#include "platform/io/SceneLoader.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/samples/Blinker.h"
#include "platform/samples/Spinner.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    // Types are registered once, on the first input; the fuzzer calls this function many times in
    // one process.
    static bool ready = [] {
        gb::TypeRegistry::Get().add<gb::Spinner>();
        gb::TypeRegistry::Get().add<gb::Blinker>();
        gb::Log::SetQuiet(true);
        return true;
    }();
    (void)ready;
    gb::World world;
    std::string err;
    // Built with an explicit size because the bytes have no terminating zero and may hold zeros
    // inside.
    auto doc = gb::Assets::ParseJson(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", err);
    // Text that is not JSON is an accepted outcome, not a finding.
    if (!doc) return 0;
    gb::SceneLoadResult r = gb::SceneLoader::LoadJson(*doc, "fuzz.json");
    if (r.ok()) {
        world.SetActiveScene(std::move(r.scene));
        // One frame, so that components run with the values they were loaded with.
        world.Tick(1.0f / 60.0f);
    }
    return 0;
}
