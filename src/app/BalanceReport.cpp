/*
 * Measures a played run and produces one CSV row per island. Tick samples gold, stars and plants
 * cut and works by differences from the values kept at the previous tick, while advertisement
 * counts arrive through SDK subscriptions in between. A change of island makes Arrive write the
 * finished row and start a new one; Close writes the last. Once the run has stalled or reached its
 * goal, Tick does nothing more. Times are the seconds the caller passes in.
 */
#include "app/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "app/BuyingPolicy.h"
#include "economy/buildings/UpgradeShop.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/AdMediationSdk.h"
#include "save/LevelInfo.h"
#include "save/UserData.h"
#include "world/car/PlayerLogic.h"
#include "world/field/LevelManager.h"
#include "world/field/TestCell.h"

namespace hi {
namespace {

std::string Seconds(double s) {
    // A negative time means "not set" and gives an empty cell, so it cannot be mistaken for 0.0.
    if (s < 0) return "";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", s);
    return buf;
}

std::string Minutes(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", s / 60);
    return buf;
}

std::string Clock(double s) {
    // Rounded to whole seconds first, so the parts agree: 3725.4 becomes 3725 and prints as
    // "1:02:05".
    const long t = std::lround(s);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", t / 3600, t / 60 % 60, t % 60);
    return buf;
}

int StarsOf(int island) {
    const LevelInfo* info = UserData::Instance().GetLevelInfo(island);
    return info ? info->star : 0;
}

}  // namespace

BalanceReport::BalanceReport(int untilIsland, double stallSeconds)
    : untilIsland_(untilIsland), stallSeconds_(stallSeconds) {}

BalanceReport::~BalanceReport() = default;

// Cells are written by position, so a column added or moved here needs the same change in
// WriteRow. The star columns count from arrival on the island; arrived_s and left_s are times of
// the whole run.
const char* BalanceReport::Header() {
    return "island,plants,arrived_s,one_star_s,two_stars_s,three_stars_s,left_s,gold_earned,gold_spent,"
           "blades,rotation,size,capacity,speed,trolley_capacity,trolley_speed,rewarded_videos,interstitials,"
           "interstitial_s,offers_declined,nothing_affordable_min,longest_wait_min";
}

bool BalanceReport::Open(const std::string& path, std::string& error) {
    path_ = path;
    // No path is a success: the figures are still gathered for Summary and the stall check, and
    // WriteRow skips the output.
    if (path.empty()) return true;
    std::string why;
    if (!file_.Open(path, OutFile::Mode::Replace, Links::Follow, why))
        return error = "--report " + path + ": cannot write this file (" + why + ")", false;
    file_.Write(std::string(Header()) + '\n');
    file_.Flush();
    return true;
}

void BalanceReport::Connect() {
    // Tick calls this each time until the engine and the ad module exist; after that connected_
    // prevents a second set of subscriptions, which would count each advertisement twice.
    if (connected_ || !Engine::Exists()) return;
    auto* ads = Engine::Get().GetModule<AdMediationSdk>();
    if (!ads) return;
    connected_ = true;
    rewardedSeen_ =
        ads->rewardedVideoEvents.onRewarded.Add([this](const std::string&) { ++current_.videos; });
    interstitialSeen_ = ads->interstitialEvents.onShowSucceeded.Add([this] {
        ++current_.interstitials;
        // The time is that of the latest tick, so a length is only as fine as the ticks: 100 at
        // the show and 130 at the close add 30 s. -1 means no interstitial is open.
        interstitialAt_ = lastSeconds_;
    });
    interstitialClosed_ = ads->interstitialEvents.onClosed.Add([this] {
        if (interstitialAt_ >= 0) current_.interstitialSeconds += lastSeconds_ - interstitialAt_;
        interstitialAt_ = -1;
    });
}

void BalanceReport::Arrive(int island, double seconds) {
    // The finished row must go out before current_ is replaced below.
    if (started_) WriteRow(seconds);
    started_ = true;
    const Island before = current_;
    current_ = Island{};
    // Advertisements seen before the first island count for it.
    if (rows_ == 0) {
        current_.videos = before.videos;
        current_.interstitials = before.interstitials;
        current_.interstitialSeconds = before.interstitialSeconds;
    }
    // The caller's count runs on across islands, so each island's share is a difference: 7 on
    // arrival and 9 now gives 2.
    declinedOnArrival_ = declined_;
    current_.island = island;
    current_.arrived = seconds;
    for (const UpgradeRow& row : kUpgradeRows)
        current_.levels[static_cast<int>(row.kind)] = UpgradeShop::Level(row.kind);
    // Differs from a real cut count, so the first tick on an island counts as progress.
    lastCut_ = -1;
    lastStars_ = StarsOf(island);
    // Stars already held on arrival are recorded as reached after 0 s.
    for (int s = 0; s < lastStars_ && s < 3; ++s) current_.star[s] = 0;
    progressAt_ = seconds;
}

void BalanceReport::Tick(double seconds, int offersDeclined) {
    if (stalled_ || reached_) return;
    const double dt = seconds - lastSeconds_;
    lastSeconds_ = seconds;
    // Stored before Arrive can run, which takes it as the new island's starting count.
    declined_ = offersDeclined;
    Connect();
    LevelManager* level = LevelManager::Instance();
    TestCell* field = level ? level->GetLevel() : nullptr;
    if (!field) {
        // Still loading: the stall clock starts with the first island.
        progressAt_ = seconds;
        return;
    }
    UserData& data = UserData::Instance();
    const int island = data.StageLevel();
    if (!started_ || island != current_.island) {
        Arrive(island, seconds);
        // Fresh baselines make the gold differences of the arrival tick zero.
        lastGold_ = data.gold();
        lastSpent_ = UpgradeShop::GoldSpent();
    }
    current_.plants = field->AllCount();
    current_.declined = declined_ - declinedOnArrival_;

    // The wait for something to buy: from the moment nothing is affordable to the next thing
    // that is.
    if (BuyingPolicy::AnythingAffordable()) {
        // Nothing affordable from 40 s until 65 s makes a wait of 25 s; only the longest is kept.
        if (waitSince_ >= 0) current_.longestWait = std::max(current_.longestWait, seconds - waitSince_);
        waitSince_ = -1;
    } else {
        current_.unaffordable += dt;
        if (waitSince_ < 0) waitSince_ = seconds;
    }

    const double spent = UpgradeShop::GoldSpent();
    const double spentNow = spent - lastSpent_;
    current_.goldSpent += spentNow;
    // Spending hides income, so it is added back: gold going from 100 to 80 while 50 was spent
    // means 30 earned. The floor of 0 keeps gold lost in other ways from counting as negative
    // income.
    current_.goldEarned += std::max(0.0, static_cast<double>(data.gold()) - lastGold_ + spentNow);
    lastGold_ = data.gold();
    lastSpent_ = spent;

    if (firstAffordableAt_ < 0) {
        // Gold already spent also counts, which catches an upgrade that became affordable and was
        // bought between two ticks.
        if (BuyingPolicy::NextUpgrade() || spent > 0) {
            firstAffordableAt_ = seconds;
            firstAffordableSales_ = data.SellTimes();
        }
    }

    const int stars = StarsOf(island);
    // Going from one star to three in a single tick gives the second and third the same time.
    for (int s = lastStars_; s < stars && s < 3; ++s) current_.star[s] = seconds - current_.arrived;
    const int cut = field->CurCount();
    if (cut != lastCut_ || stars != lastStars_) progressAt_ = seconds;
    lastCut_ = cut;
    lastStars_ = stars;
    if (untilIsland_ > 0 && island >= untilIsland_ && stars >= 3) reached_ = true;
    // With a limit of 300 s and the last progress at 1000 s, the first tick at or after 1300 s
    // stalls the run. A limit of 0 or less turns the check off.
    if (stallSeconds_ > 0 && seconds - progressAt_ >= stallSeconds_) stalled_ = true;
}

std::string BalanceReport::StallMessage() const {
    char buf[400];
    const int stars = StarsOf(current_.island);
    Vec3 car{};
    if (PlayerLogic* player = PlayerLogic::Instance()) car = player->GetPlayerPos();
    // The time shown is when the limit ran out, not the tick that noticed it. A cut count still at
    // -1 is shown as 0, and without a player the car stands at 0, 0.
    std::snprintf(buf, sizeof buf,
                  "the autopilot stalled on island %d after %s of play: no plant cut, star or new island for "
                  "%.0f s (%d of 3 stars, %d of %d plants cut, %.0f gold, the car at x %.1f z %.1f)",
                  current_.island, Clock(progressAt_ + stallSeconds_).c_str(), stallSeconds_, stars,
                  std::max(lastCut_, 0), current_.plants, static_cast<double>(UserData::Instance().gold()),
                  car.x, car.z);
    return buf;
}

void BalanceReport::WriteRow(double seconds) {
    // Counted even when no file is open, because Arrive recognises the first island by rows_ being
    // 0.
    ++rows_;
    if (!file_.is_open()) return;
    const Island& r = current_;
    std::ostringstream row;
    row << r.island << ',' << r.plants << ',' << Seconds(r.arrived) << ',' << Seconds(r.star[0]) << ','
        << Seconds(r.star[1]) << ',' << Seconds(r.star[2]) << ',' << Seconds(seconds) << ','
        << std::lround(r.goldEarned) << ',' << std::lround(r.goldSpent);
    // Levels go out in array order, which is indexed by upgrade kind and must match the header's
    // upgrade columns.
    for (int level : r.levels) row << ',' << level;
    // A wait still going on counts as far as it has come.
    const double wait = std::max(r.longestWait, waitSince_ >= 0 ? seconds - waitSince_ : 0.0);
    row << ',' << r.videos << ',' << r.interstitials << ',' << Seconds(r.interstitialSeconds) << ','
        << r.declined << ',' << Minutes(r.unaffordable) << ',' << Minutes(wait) << '\n';
    file_.Write(row.str());
    file_.Flush();
}

void BalanceReport::Close(double seconds) {
    if (started_) WriteRow(seconds);
    // Keeps a second Close from writing the last island again.
    started_ = false;
    file_.Close();
}

std::string BalanceReport::Summary(double seconds) const {
    std::string s = "report: island " + std::to_string(current_.island) + " with " +
                    std::to_string(StarsOf(current_.island)) + " stars after " + Clock(seconds) +
                    " of play (" + Seconds(seconds) + " s)";
    // This part covers the whole run, not the current island, and is left out if no upgrade was
    // ever affordable.
    if (firstAffordableAt_ >= 0)
        s += "; first upgrade affordable at " + Seconds(firstAffordableAt_) + " s, after " +
             std::to_string(firstAffordableSales_) + (firstAffordableSales_ == 1 ? " sale" : " sales");
    if (!path_.empty()) s += "; rows in " + path_;
    return s;
}

}  // namespace hi
