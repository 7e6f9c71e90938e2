// The small classes where the real scenes put them: the marker that rides with the combat
// jeep, the pulsing prompt round the submit button, the menu music of the menu scenes and
// the event system a scene without one is given.
#include "e2e/GameplayWorld.h"

#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"

namespace gb::test {
namespace {

class ScenePlacements : public GameplayWorld {};

TEST_F(ScenePlacements, TheCombatMarkerRidesWithTheJeep) {
    PlayScene("Combat");
    Transform* marker = Obj("PlayerMarker")->transform();
    ASSERT_NE(marker->parent(), nullptr);
    EXPECT_EQ(marker->parent()->gameObject(), ActiveVehicle());
}

TEST_F(ScenePlacements, TheSubmitButtonsPromptPulsesWhileItShows) {
    Play(2);
    Obj("SubmitButton")->SetActive(true);
    const auto* ring = Obj("TapPrompt")->GetComponent<Image>();
    float lo = 1.0f, hi = 0.0f;
    RunUntil([] { return false; }, 2.5, [&] { lo = std::min(lo, ring->color.a), hi = std::max(hi, ring->color.a); });
    EXPECT_LT(lo, 0.15f);
    EXPECT_GT(hi, 0.85f);
}

TEST_F(ScenePlacements, TheMenuMusicPlaysInTheMenusAndVehicleSelectionGetsItsEventSystem) {
    for (const char* menu : {"levelSelection", "Control_Selection", "Vehicle_Selection"}) {
        SCOPED_TRACE(menu);
        PlayScene(menu);
        EXPECT_TRUE(Obj("MenuMusic")->GetComponent<AudioSource>()->isPlaying());
        EXPECT_NE(EventSystem::current(), nullptr);
    }
}

} // namespace
} // namespace gb::test
