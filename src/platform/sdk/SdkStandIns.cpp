/*
 * Adds whichever of the two SDK modules the engine lacks, checking each separately, so one already
 * there keeps its own settings and those passed for it are ignored.
 */
#include "platform/sdk/SdkStandIns.h"

#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/PublisherSdk.h"

namespace hi {

void InstallSdkStandIns(Engine& engine, const AdSettings& ads, const PublisherSettings& publisher) {
    if (!engine.GetModule<AdMediationSdk>()) engine.AddModule(std::make_unique<AdMediationSdk>(ads));
    if (!engine.GetModule<PublisherSdk>()) engine.AddModule(std::make_unique<PublisherSdk>(publisher));
}

void EnsureSdkStandIns(Engine& engine) {
    // PublisherSdk::Get comes through here on every call, so the usual case leaves early.
    if (engine.GetModule<AdMediationSdk>() && engine.GetModule<PublisherSdk>()) return;
    InstallSdkStandIns(engine, AdSettings{}, PublisherSettings{});
}

}  // namespace hi
