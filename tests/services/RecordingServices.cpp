/*
 * Hands a new recorder to the service, taking the reference before ownership moves so that the
 * caller can still read it.
 */
#include "services/RecordingServices.h"

#include <memory>

namespace gb::test {

RecordingAnalytics& InstallRecordingAnalytics() {
    auto sink = std::make_unique<RecordingAnalytics>();
    RecordingAnalytics& r = *sink;
    Analytics::Install(std::move(sink));
    return r;
}

RecordingAds& InstallRecordingAds() {
    auto ads = std::make_unique<RecordingAds>();
    RecordingAds& r = *ads;
    Ads::Install(std::move(ads));
    return r;
}

} // namespace gb::test
