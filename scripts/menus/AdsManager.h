#pragma once
// AdsManager: the one long-lived banner manager. It keeps, per placement index, the
// banner view handed to the ad service, so a banner is created once and shown again later.
// The first manager created stays in force across scene loads; later ones remove themselves.
#include "platform/reflect/TypeRegistry.h"
#include "platform/services/AdService.h"

#include <memory>
#include <vector>

namespace gb {

// Set just before the game itself starts an interstitial, so the resume that follows it is
// not taken for the player coming back from outside. False at process start.
inline bool AddCalled = false;

class AdsManager : public Component {
    GB_COMPONENT(AdsManager, Component)
public:
    struct AdsViewObjects {
        int sceneIndex = 0;                        // placement index
        std::shared_ptr<BannerView> bannerObject;  // the view given to the ad service
    };

    static inline Ref<AdsManager> Instance;

    void Awake() override;

    void ShowBanner(int index);
    void HideBanner();
    void HideAllBanner(int index);   // as HideBanner; index unused
    void hideAllAds();
    static bool isAdServicePresent() { return Ads::Present(); }

    const std::vector<AdsViewObjects>& banners() const { return bannerObjects; }

    static void ResetStatics();

private:
    std::vector<AdsViewObjects> bannerObjects;   // one per placement shown, in order first shown
};

} // namespace gb
