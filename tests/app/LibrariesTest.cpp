// ResetPlatformStatics puts every global of the platform back, so a test's start does not
// depend on what ran before it.
#include "TestWorld.h"
#include "services/RecordingServices.h"

#include "platform/app/Platform.h"
#include "platform/app/SceneManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Screen.h"

namespace gb::test {
namespace {

using PlatformStatics = TestWorld;

// Moves each global off its start value, resets, then compares. A global that was never moved
// would pass without proving anything.
TEST_F(PlatformStatics, ResetPutsEveryGlobalBack) {
    Time::timeScale = 0.0f;
    Step(3);
    Random::Seed(42);
    ASSERT_GE(Layers::Define("Scratch"), 0);
    Input::PushKey(Key::Space, true);
    // The pushed key counts as held only once a frame begins; the assertion on GetKey below
    // confirms that it took.
    Input::BeginFrame(1.0f / 60.0f);
    Screen::SetSize(640, 480);
    AudioListener::pause = true;
    Physics::SetGravity({0, -1, 0});
    Physics::SetQueriesHitTriggers(true);
    NavMesh::Settings().agentRadius = 2.0f;
    Prefs::SetInt("scratch", 1);
    ASSERT_TRUE(SceneManager::LoadBuildList().empty());
    InstallRecordingAds();
    Platform::SetCurrent(Platform::Kind::Android);
    // Quit only records a request, so the test runs on.
    Platform::Quit();
    ASSERT_TRUE(Input::GetKey(Key::Space));

    // The world goes before the globals its objects may use are reset. The last line builds a new
    // one for the fixture.
    world.reset();
    Prefs::DeleteAll();
    ResetPlatformStatics();

    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(Time::frameCount, 0);
    EXPECT_EQ(Random::CurrentSeed(), 0u);
    EXPECT_EQ(Layers::NameToLayer("Scratch"), -1);
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_EQ(Screen::width, 1280);
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_EQ(Physics::gravity().y, -9.81f);
    EXPECT_FALSE(Physics::queriesHitTriggers());
    // Compared with default settings, so the test needs no change when a default does.
    EXPECT_EQ(NavMesh::Settings().agentRadius, NavBuildSettings{}.agentRadius);
    EXPECT_FALSE(Prefs::HasKey("scratch"));
    EXPECT_TRUE(SceneManager::BuildList().empty());
    // Needed before the cast: a null pointer would also cast to null and let the next check pass.
    ASSERT_NE(Ads::Instance(), nullptr);
    EXPECT_EQ(dynamic_cast<RecordingAds*>(Ads::Instance()), nullptr);
    EXPECT_FALSE(Platform::IsMobile());
    EXPECT_FALSE(Platform::QuitRequested());
    world = std::make_unique<World>();
}

} // namespace
} // namespace gb::test
