#pragma once
// The headless test world: a fresh World, fixed frame time, a temporary data folder,
// every registered type, and the static state of the platform (ResetPlatformStatics) and of
// the game (ResetGameStatics) back at process start, whichever files are linked beside it.
#include "platform/app/PlatformTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/io/Assets.h"
#include "platform/io/Prefs.h"
#include "platform/io/Resources.h"
#include "platform/io/SceneLoader.h"
#include "platform/reflect/TypeRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gb::test {

void RegisterAllTypes();
// Every type the platform and the game register (not the tests' own).
const std::vector<const TypeDesc*>& EngineAndGameTypes();

class TestWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Steps n frames of 1/60 s (or dt).
    void Step(int n = 1, float dt = 1.0f / 60.0f);
    void StepSeconds(double seconds, float dt = 1.0f / 60.0f);
    Scene& scene() { return world->active(); }
    GameObject* Create(const std::string& name, Transform* parent = nullptr) {
        return scene().CreateGameObject(name, parent);
    }
    // Loads an inline scene document as the active scene; fails the test on errors.
    void LoadInline(const std::string& json);

    std::filesystem::path dataDir;
    std::unique_ptr<World> world;
};

} // namespace gb::test
