#include "TestWorld.h"

#include "platform/ui/CanvasGroup.h"

namespace gb::test {
namespace {

using ComponentsInChildren = TestWorld;

// Depth first, an object's own components before its children's; inactive branches only
// when asked. The list and the walk agree, and a group's alpha reads the same components.
TEST_F(ComponentsInChildren, WalkInHierarchyOrderAndSkipInactiveBranches) {
    GameObject* root = Create("Root");
    GameObject* a = Create("A", root->transform());
    GameObject* a1 = Create("A1", a->transform());
    GameObject* b = Create("B", root->transform());
    const float alphas[] = {0.5f, 0.8f, 0.25f, 0.1f};
    GameObject* objects[] = {root, a, a1, b};
    for (int i = 0; i < 4; ++i) objects[i]->AddComponent<CanvasGroup>()->alpha = alphas[i];
    b->SetActive(false);
    const auto walked = [&](bool includeInactive) {
        std::vector<float> out;
        root->ForEachComponentInChildren<CanvasGroup>([&](const CanvasGroup* g) { out.push_back(g->alpha); }, includeInactive);
        return out;
    };
    EXPECT_EQ(walked(false), (std::vector<float>{0.5f, 0.8f, 0.25f}));
    EXPECT_EQ(walked(true), (std::vector<float>{0.5f, 0.8f, 0.25f, 0.1f}));
    std::vector<float> listed;
    for (const CanvasGroup* g : root->GetComponentsInChildren<CanvasGroup>(true)) listed.push_back(g->alpha);
    EXPECT_EQ(listed, walked(true));
    a->GetComponent<CanvasGroup>()->setEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(a1), 0.5f * 0.25f);
}

} // namespace
} // namespace gb::test
