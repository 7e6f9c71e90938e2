/*
 * Builds one canvas holding a hidden interstitial with its close button and a hidden banner strip,
 * then shows or hides them by switching their objects active. The first show builds the tree and
 * later ones reuse it. A shown banner also writes Screen::reservedBottom, which safe-area canvases
 * read to lay out above the strip; hiding the banner, or destroying the view while it is up, gives
 * the space back.
 */
#include "platform/services/HouseAdView.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace gb {
namespace {

GameObject* panel(Scene& scene, const std::string& name, Transform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                  glm::vec2 size, glm::vec2 position) {
    GameObject* g = scene.CreateGameObject(name, parent);
    auto* rect = g->AddComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->sizeDelta = size;
    rect->anchoredPosition = position;
    return g;
}

GameObject* label(Scene& scene, Transform* parent, int fontSize) {
    GameObject* g = panel(scene, "Label", parent, {0, 0}, {1, 1}, {-40, 0}, {0, 0});
    auto* text = g->AddComponent<Text>();
    text->fontSize = fontSize;
    text->alignment = TextAnchor::MiddleCenter;
    // The label is a child drawn over the close button's image; by taking no pointers it leaves
    // the press to the button.
    text->raycastTarget = false;
    return g;
}

void image(GameObject* g, const Color& color, const char* sprite = "") {
    auto* img = g->AddComponent<Image>();
    img->color = color;
    img->sprite = sprite;
}

constexpr float kBannerHeight = 90.0f;   // reference pixels
constexpr const char* kAdLine = "More building games from the Groundbreak studio";

} // namespace

HouseAdView::~HouseAdView() {
    // The reserve is shared by the whole screen, so it is cleared only if this view's banner was
    // up.
    if (banner_ && banner_->activeSelf()) Screen::reservedBottom = 0.0f;
    if (canvas_) Destroy(canvas_.get());
}

bool HouseAdView::build() {
    // canvas_ stands for the whole tree: while it is set, the other three refs are taken as built.
    if (canvas_) return true;
    World* world = World::TryGet();
    if (!world) return false;
    Scene& scene = world->survivors();
    GameObject* root = scene.CreateGameObject("HouseAds");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    // The banner belongs inside the reserved strip; with the safe area on, its canvas would be
    // laid out above the very space kept for it.
    canvas->safeArea = false;
    canvas_ = root;

    GameObject* full = panel(scene, "Interstitial", root->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    image(full, {0.08f, 0.11f, 0.15f, 0.97f});
    label(scene, full->transform(), 44)->GetComponent<Text>()->text = kAdLine;
    // Top left: a press meant for the close as the ad times out must not land on the game's
    // pause button, top right.
    GameObject* close = panel(scene, "Close", full->transform(), {0, 1}, {0, 1}, {80, 80}, {60, -60});
    image(close, {0.85f, 0.85f, 0.85f, 1.0f}, "circle");
    close->AddComponent<Button>()->keyRole = KeyRole::AnyKey;   // any key closes it, as the store ads close on back
    label(scene, close->transform(), 36)->GetComponent<Text>()->text = "X";
    full->SetActive(false);
    interstitial_ = full;
    close_ = close;

    // The offset is half the height, 45 for 90, so a change to kBannerHeight moves the strip along
    // with its size.
    GameObject* strip = panel(scene, "Banner", root->transform(), {0, 0}, {1, 0}, {0, kBannerHeight}, {0, kBannerHeight / 2});
    image(strip, {0.95f, 0.78f, 0.2f, 1.0f});
    label(scene, strip->transform(), 28)->GetComponent<Text>()->text = kAdLine;
    strip->SetActive(false);
    banner_ = strip;
    return true;
}

void HouseAdView::ShowInterstitial(std::function<void()> onClose) {
    if (!build()) return;
    auto* button = close_->GetComponent<Button>();
    // The same button serves each interstitial; without this, one press would also run the
    // callbacks of earlier ads.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(onClose));
    interstitial_->SetActive(true);
}

void HouseAdView::HideInterstitial() {
    if (interstitial_) interstitial_->SetActive(false);
}

// A shown banner keeps its strip clear of every other canvas, so nothing sits under it.
void HouseAdView::SetBanner(bool visible) {
    if (!visible) {
        // A hide can come before any show, so the ref is tested and nothing is built just to be
        // hidden.
        if (banner_) banner_->SetActive(false);
        Screen::reservedBottom = 0.0f;
        return;
    }
    if (!build()) return;
    banner_->SetActive(true);
    Screen::reservedBottom = kBannerHeight;
}

} // namespace gb
