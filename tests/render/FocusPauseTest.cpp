/*
 * Feeds a sequence of focus states to FocusPause and checks the pause calls that arrive at
 * components, both in the scene and on an object kept across scene loads. PauseProbe records each
 * flag in order.
 */
#include "TestWorld.h"

#include "platform/render/FocusPause.h"

namespace gb::test {
namespace {

class PauseProbe : public Component {
    GB_COMPONENT(PauseProbe, Component)
public:
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};
GB_DEFINE_COMPONENT(PauseProbe)
void PauseProbe::describe(TypeInfo<PauseProbe>&) {}

class Focus : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        TypeRegistry::Get().add<PauseProbe>();
    }
};

// The first focus of a window, and repeats of the same state, send nothing.
TEST_F(Focus, EachChangeOfFocusPausesOrResumesEveryComponentOnce) {
    PauseProbe* a = Create("A")->AddComponent<PauseProbe>();
    GameObject* kept = Create("Kept");
    PauseProbe* b = kept->AddComponent<PauseProbe>();
    DontDestroyOnLoad(kept);
    Step();
    FocusPause focus;
    // Step by step: the first true sends nothing, false pauses, the second false is a repeat, true
    // resumes, the next true is a repeat, and the last false pauses again. That leaves true,
    // false, true.
    for (bool focused : {true, false, false, true, true, false}) focus.Focus(*world, focused);
    EXPECT_EQ(a->calls, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(b->calls, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(focus.paused());
}

} // namespace
} // namespace gb::test
