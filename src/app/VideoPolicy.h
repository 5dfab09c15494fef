#pragma once
// How the autopilot answers an offer of a rewarded video (--bot-videos): a player keen on
// rewards takes every one, a player who never watches answers each with its no-thanks path,
// and one in between takes every second offer.

namespace hi {

enum class VideoPolicy { Always, Never, Half };

}  // namespace hi
