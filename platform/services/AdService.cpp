/*
 * Shows house ads for units named in the settings and keeps the one replaceable service behind the
 * Ads functions. An interstitial opens by filling open_; a frame task then pauses the world and
 * later closes the ad at its deadline, while the close button reaches the same CloseInterstitial.
 * Banners are flags on views the callers hold, and after each change the strip shows if a live
 * view is visible.
 */
#include "platform/services/AdService.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/io/Settings.h"

#include <algorithm>

namespace gb {
namespace {

std::unique_ptr<AdService>& installed() {
    static std::unique_ptr<AdService> service = std::make_unique<HouseAds>();
    return service;
}

std::string unitFor(const char* kind, int placement) {
    return Settings::Text(std::string("ads.") + kind + "." + std::to_string(placement));
}

void broadcastPause(bool paused) {
    if (World* w = World::TryGet()) w->BroadcastApplicationPause(paused);
}

} // namespace

void HouseAds::Initialize(bool consent) {
    initialized_ = true;
    consent_ = consent;
}

void HouseAds::ShowInterstitial(int placement) {
    if (!initialized_) { Log::Debug("house ads: not initialised; interstitial " + std::to_string(placement) + " skipped"); return; }
    World* world = World::TryGet();
    if (!world || interstitialOpen()) return;
    const std::string unit = unitFor("interstitial", placement);
    if (unit.empty()) { Log::WarnOnce("house ads: no unit for interstitial placement " + std::to_string(placement)); return; }
    // A setting of 0 or less still gives one second. With 5 and a clock at 12.0, the ad closes at
    // the first tick from 17.0 on.
    const int seconds = std::max(Settings::Int("ads.interstitial_seconds", 5), 1);
    open_ = {placement, unit, Time::realtimeSinceStartup + seconds, false};
    // The button holds one callback and the world the other, so either could run after this
    // service is gone. The token expires with the service and is tested before this is used.
    std::weak_ptr<bool> token = token_;
    view_.ShowInterstitial([this, token] {
        if (!token.expired()) CloseInterstitial();
    });
    world->AddFrameTask([this, token] {
        if (token.expired() || !interstitialOpen()) return true;
        Tick();
        return !interstitialOpen();
    });
}

void HouseAds::Tick() {
    if (!interstitialOpen()) return;
    if (!open_.backgrounded) {
        // Set before the broadcast, so a pause handler that closes the ad at once still gets the
        // matching resume.
        open_.backgrounded = true;
        broadcastPause(true);
        return;
    }
    if (Time::realtimeSinceStartup >= open_.closeAt) CloseInterstitial();
}

void HouseAds::CloseInterstitial() {
    if (!interstitialOpen()) return;
    // The flag is saved because open_ is cleared first, which makes a nested close return early.
    // An ad closed before its first tick sent no pause, so it sends no resume.
    const bool wasBackgrounded = open_.backgrounded;
    open_ = {};
    view_.HideInterstitial();
    if (wasBackgrounded) broadcastPause(false);
}

std::shared_ptr<BannerView> HouseAds::CreateBannerView() {
    auto view = std::make_shared<BannerView>();
    std::erase_if(views_, [](const std::weak_ptr<BannerView>& v) { return v.expired(); });
    views_.push_back(view);
    return view;
}

// The view must come from this object's CreateBannerView: refreshBanner looks only through views_,
// so a flag set on another view shows no strip.
void HouseAds::ShowBanner(int placement, BannerView& view) {
    if (!initialized_) return;
    const std::string unit = unitFor("banner", placement);
    if (unit.empty()) { Log::WarnOnce("house ads: no unit for banner placement " + std::to_string(placement)); return; }
    view.placement = placement;
    view.unit = unit;
    view.visible = true;
    refreshBanner();
}

void HouseAds::HideBanner(BannerView& view) {
    view.visible = false;
    refreshBanner();
}

void HouseAds::HideAll() {
    for (auto& weak : views_)
        if (auto v = weak.lock()) v->visible = false;
    refreshBanner();
    CloseInterstitial();
}

void HouseAds::refreshBanner() { view_.SetBanner(!visibleBanners().empty()); }

std::vector<std::shared_ptr<BannerView>> HouseAds::visibleBanners() const {
    std::vector<std::shared_ptr<BannerView>> out;
    for (const auto& weak : views_)
        if (auto v = weak.lock(); v && v->visible) out.push_back(v);
    return out;
}

namespace Ads {

AdService* Instance() { return installed().get(); }
bool Present() { return Instance() != nullptr; }
void Install(std::unique_ptr<AdService> service) { installed() = std::move(service); }
void Reset() { installed() = std::make_unique<HouseAds>(); }

} // namespace Ads
} // namespace gb
