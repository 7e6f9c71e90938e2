#pragma once
// HouseAdView: the house ads on screen, on a canvas of the survivors' scene drawn above
// every other: a full-screen interstitial with a close button, and a bottom banner.
// Built on first use in the running world; a new world gets a new one.
#include "platform/core/GameObject.h"

#include <functional>

namespace gb {

class HouseAdView {
public:
    static constexpr int kSortingOrder = 1000;

    HouseAdView() = default;
    HouseAdView(const HouseAdView&) = delete;
    HouseAdView& operator=(const HouseAdView&) = delete;
    ~HouseAdView();   // takes its canvas along while the world lives

    void ShowInterstitial(std::function<void()> onClose);
    void HideInterstitial();
    void SetBanner(bool visible);

    GameObject* interstitial() const { return interstitial_.get(); }
    GameObject* banner() const { return banner_.get(); }
    GameObject* closeButton() const { return close_.get(); }

private:
    bool build();

    Ref<GameObject> canvas_;
    Ref<GameObject> interstitial_;
    Ref<GameObject> close_;
    Ref<GameObject> banner_;
};

} // namespace gb
