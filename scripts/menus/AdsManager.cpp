/*
 * Creates banner views through the ad service on first use and remembers them by index in
 * bannerObjects, which HideBanner later walks. Awake settles which manager Instance points to.
 * Showing and hiding do nothing while there is no ad service.
 */
#include "scripts/menus/AdsManager.h"

namespace gb {

GB_DEFINE_COMPONENT(AdsManager)

void AdsManager::describe(TypeInfo<AdsManager>& t) {
    t.method("HideBanner", &AdsManager::HideBanner);
    t.method("hideAllAds", &AdsManager::hideAllAds);
}

void AdsManager::Awake() {
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
}

void AdsManager::ShowBanner(int index) {
    AdService* ads = Ads::Instance();
    if (!ads) return;
    for (const AdsViewObjects& record : bannerObjects) {
        if (record.sceneIndex != index) continue;
        if (record.bannerObject) ads->ShowBanner(index, *record.bannerObject);
        return;
    }
    // The record is kept even when no view came back, so a later call for that index finds it and
    // does not ask for another.
    AdsViewObjects record{index, ads->CreateBannerView()};
    bannerObjects.push_back(record);
    if (record.bannerObject) ads->ShowBanner(index, *record.bannerObject);
}

void AdsManager::HideBanner() {
    AdService* ads = Ads::Instance();
    if (!ads) return;
    for (const AdsViewObjects& record : bannerObjects)
        if (record.bannerObject) ads->HideBanner(*record.bannerObject);
}

void AdsManager::HideAllBanner(int) { HideBanner(); }

void AdsManager::hideAllAds() {
    if (AdService* ads = Ads::Instance()) ads->HideAll();
}

void AdsManager::ResetStatics() {
    Instance.reset();
    AddCalled = false;
}

} // namespace gb
