#pragma once
// Installs the two SDK stand-ins on an engine. The app installs them with the command line's
// settings before the first frame; an engine without them (a test) gets both with default
// settings on first use.

#include "platform/sdk/AdSettings.h"
#include "platform/sdk/PublisherSettings.h"

namespace hi {

class Engine;

// Adds the ad mediation SDK and the publisher SDK; does nothing for an SDK already there.
void InstallSdkStandIns(Engine& engine, const AdSettings& ads, const PublisherSettings& publisher);
// Both SDKs with default settings, if missing.
void EnsureSdkStandIns(Engine& engine);

}  // namespace hi
