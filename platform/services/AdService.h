#pragma once
// AdService: interstitials and banners by placement index. Every call is fire-and-forget.
//
// The local implementation (HouseAds) maps placements to ad units from assets/settings.json
//   "ads": { "interstitial": { "3": "house-success", ... }, "banner": { "0": "house-menu" },
//            "interstitial_seconds": 5 }
// and shows its own house ads: a closable full-screen interstitial and a bottom banner.
#include "platform/services/HouseAdView.h"

#include <memory>
#include <string>
#include <vector>

namespace gb {

// The view a banner shows in. The game creates one per placement and keeps it.
struct BannerView {
    int placement = -1;   // the placement last shown in it
    std::string unit;
    bool visible = false;
};

class AdService {
public:
    virtual ~AdService() = default;
    virtual void Initialize(bool consent) = 0;
    virtual void ShowInterstitial(int placement) = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView() { return std::make_shared<BannerView>(); }
    virtual void ShowBanner(int placement, BannerView& view) = 0;
    virtual void HideBanner(BannerView& view) = 0;
    virtual void HideAll() = 0;
};

// House ads. An interstitial takes the foreground as a store's ad does: the next frame the
// world hears OnApplicationPause(true), and OnApplicationPause(false) when it closes (its
// close button, CloseInterstitial, or after "ads.interstitial_seconds" of real time).
// Nothing shows before Initialize, and a placement without a unit shows nothing.
class HouseAds : public AdService {
public:
    void Initialize(bool consent) override;
    void ShowInterstitial(int placement) override;
    std::shared_ptr<BannerView> CreateBannerView() override;
    void ShowBanner(int placement, BannerView& view) override;
    void HideBanner(BannerView& view) override;
    void HideAll() override;

    void CloseInterstitial();
    void Tick();   // real-time close; called once a frame while an interstitial is open

    bool initialized() const { return initialized_; }
    bool consent() const { return consent_; }
    bool interstitialOpen() const { return open_.placement >= 0; }
    int interstitialPlacement() const { return open_.placement; }
    const std::string& interstitialUnit() const { return open_.unit; }
    std::vector<std::shared_ptr<BannerView>> visibleBanners() const;
    const HouseAdView& view() const { return view_; }

private:
    struct Open {
        int placement = -1;
        std::string unit;
        double closeAt = 0.0;        // Time::realtimeSinceStartup
        bool backgrounded = false;   // pause(true) delivered
    };
    void refreshBanner();

    bool initialized_ = false;
    bool consent_ = false;
    Open open_;
    std::vector<std::weak_ptr<BannerView>> views_;
    HouseAdView view_;
    std::shared_ptr<bool> token_ = std::make_shared<bool>(true);   // frame tasks outlive no service
};

namespace Ads {

AdService* Instance();                         // null when no service is present
bool Present();
void Install(std::unique_ptr<AdService> service);   // null leaves no service
void Reset();                                  // HouseAds, uninitialised, as at process start

} // namespace Ads
} // namespace gb
