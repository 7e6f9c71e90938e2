#pragma once
// Recording stand-ins for the ad and analytics services: each call becomes one line, and
// an optional hook sees it as it happens (to check what else is true at that moment).
#include "platform/services/AdService.h"
#include "platform/services/Analytics.h"

#include <functional>
#include <string>
#include <vector>

namespace gb::test {

class RecordingAnalytics : public AnalyticsSink {
public:
    std::vector<std::string> texts;
    std::function<void(const std::string&)> onEvent;

    void CustomEvent(std::string_view text) override { add(std::string(text)); }
    void ProgressionEvent(ProgressionStatus status, const std::vector<std::string>& parts, int score) override {
        std::string t = std::string("progression ") + Analytics::StatusName(status);
        for (const auto& p : parts) t += " " + p;
        add(t + " score " + std::to_string(score));
    }
    void CurrencyEvent(CurrencyFlow flow, std::string_view currency, float amount, std::string_view itemType,
                       std::string_view itemId) override {
        add(std::string("currency ") + Analytics::FlowName(flow) + " " + std::string(currency) + " " +
            std::to_string(amount) + " " + std::string(itemType) + " '" + std::string(itemId) + "'");
    }

private:
    void add(std::string t) {
        texts.push_back(t);
        if (onEvent) onEvent(t);
    }
};

class RecordingAds : public AdService {
public:
    std::vector<std::string> calls;   // "init 1", "interstitial 3", "banner 0", "hide banner 0", "hide all"
    std::function<void(const std::string&)> onCall;
    int viewsCreated = 0;

    void Initialize(bool consent) override { add("init " + std::to_string(consent ? 1 : 0)); }
    void ShowInterstitial(int placement) override { add("interstitial " + std::to_string(placement)); }
    std::shared_ptr<BannerView> CreateBannerView() override {
        ++viewsCreated;
        return std::make_shared<BannerView>();
    }
    void ShowBanner(int placement, BannerView& view) override {
        view.placement = placement;
        view.visible = true;
        add("banner " + std::to_string(placement));
    }
    void HideBanner(BannerView& view) override {
        view.visible = false;
        add("hide banner " + std::to_string(view.placement));
    }
    void HideAll() override { add("hide all"); }

private:
    void add(std::string c) {
        calls.push_back(c);
        if (onCall) onCall(c);
    }
};

// Installs a fresh recorder; it lives until the next install or the next test.
RecordingAnalytics& InstallRecordingAnalytics();
RecordingAds& InstallRecordingAds();

} // namespace gb::test
