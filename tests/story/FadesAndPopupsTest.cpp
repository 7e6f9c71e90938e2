// The pulsing prompt and the cement stop's pop-up.
#include "TestWorld.h"

#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "scripts/story/ImageFadeInOut.h"
#include "scripts/story/ShowPopup.h"

namespace gb::test {
namespace {

class ImageFadeInOutTest : public TestWorld {
protected:
    ImageFadeInOut* Prompt(float in, float out) {
        image = Create("tap here")->AddComponent<Image>();
        image->color = {0.2f, 0.4f, 0.6f, 1.0f};
        auto* fade = Create("pulse")->AddComponent<ImageFadeInOut>();
        fade->taphere = image;
        fade->fadeInTime = in;
        fade->fadeOutTime = out;
        return fade;
    }
    Image* image = nullptr;
};

// Sampled every frame over two cycles: each cycle is 4.6 s; opaque for 0.6 s (the last climbing
// step, the hold and the first falling step, which is still 10 / 10) and clear for 0.4 s.
TEST_F(ImageFadeInOutTest, OneCycleTakesFourPointSixSecondsAndRepeats) {
    Prompt(2.0f, 2.0f);
    Step();
    std::vector<float> alphas;
    for (int i = 0; i < 2 * 276; ++i) {
        alphas.push_back(image->color.a);
        Step();
    }
    std::vector<int> climbs;   // frames where a climb leaves clear
    for (size_t i = 1; i < alphas.size(); ++i)
        if (alphas[i - 1] == 0.0f && alphas[i] > 0.0f) climbs.push_back(static_cast<int>(i));
    ASSERT_EQ(climbs.size(), 2u);
    EXPECT_NEAR(climbs[1] - climbs[0], 276, 3);
    const auto first = alphas.begin() + climbs[0], second = alphas.begin() + climbs[1];
    EXPECT_NEAR(std::count(first, second, 1.0f), 36, 2);
    EXPECT_NEAR(std::count(first, second, 0.0f), 24, 2);
    EXPECT_NEAR(alphas[60], 0.5f, 0.051f);   // half way up after 1 s
    EXPECT_FLOAT_EQ(image->color.r, 0.2f);
    EXPECT_FLOAT_EQ(image->color.b, 0.6f);
}

TEST_F(ImageFadeInOutTest, WithoutFadeTimeTheClimbTakesOneStepPerFrame) {
    Prompt(0.0f, 2.0f);
    Step();   // Start: the first step, opacity 0
    std::vector<float> climb;
    for (int i = 0; i < 11; ++i) {
        climb.push_back(image->color.a);
        Step();
    }
    for (int i = 0; i < 11; ++i) EXPECT_NEAR(climb[i], i / 10.0f, 1e-6f) << i;
}

TEST_F(ImageFadeInOutTest, ThePulseStandsStillWhileGameTimeDoes) {
    Prompt(2.0f, 2.0f);
    StepSeconds(0.55);
    const float held = image->color.a;
    Time::timeScale = 0.0f;
    StepSeconds(3);
    EXPECT_EQ(image->color.a, held);
    Time::timeScale = 1.0f;
}

class ShowPopupTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        message = Create("message");
        message->SetActive(false);
        popup = Create("dumper trigger")->AddComponent<ShowPopup>();
        popup->message = message;
    }
    void Enter(const std::string& tag) {
        GameObject* g = Create(tag);
        g->tag = tag;
        popup->OnTriggerEnter(g->AddComponent<BoxCollider>());
    }
    GameObject* message = nullptr;
    ShowPopup* popup = nullptr;
};

TEST_F(ShowPopupTest, TheFirstFinishShowsTheMessageForThreeSecondsOnly) {
    Enter("Maincar");
    popup->OnTriggerEnter(nullptr);
    EXPECT_FALSE(message->activeSelf());   // other tags use nothing up
    Enter("Finish");
    EXPECT_TRUE(message->activeSelf());
    StepSeconds(2.9);
    Enter("Finish");
    EXPECT_TRUE(message->activeSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(message->activeSelf());
    Enter("Finish");
    StepSeconds(1);
    EXPECT_FALSE(message->activeSelf());
}

} // namespace
} // namespace gb::test
