#pragma once
// The balance report of an autopilot run (--report FILE): one CSV row per island visited, with
// the plants on it, when it was reached, how long its stars took, the gold earned and spent
// there, the upgrade levels the car arrived with, the advertisements seen (and the time the
// interstitials took), the video offers the autopilot declined, and how long the player waited
// with nothing to buy: the minutes there with nothing affordable and the longest wait from one
// purchase to the next thing affordable. It also watches
// for a stall: no plant cut, no star and no new island for the stall limit ends the run with a
// message saying where.
//
//   BalanceReport report(32, 600);
//   if (!report.Open("run.csv", error)) ...
//   each frame: report.Tick(seconds, bot.OffersDeclined()); if (report.Stalled() || report.Reached()) stop;
//   report.Close(seconds);

#include <string>

#include "economy/Upgrades.h"
#include "platform/scene/Signal.h"
#include "platform/system/RegularFile.h"

namespace hi {

class BalanceReport {
public:
    // `untilIsland`: the run is done once that island has three stars (0: never).
    BalanceReport(int untilIsland, double stallSeconds);
    ~BalanceReport();
    BalanceReport(const BalanceReport&) = delete;
    BalanceReport& operator=(const BalanceReport&) = delete;

    // Opens the CSV file (empty: no file, the watch and the summary only) and writes its header.
    bool Open(const std::string& path, std::string& error);
    // After every frame, with the run's seconds so far and the video offers declined so far.
    void Tick(double seconds, int offersDeclined = 0);
    // The target island has three stars.
    bool Reached() const { return reached_; }
    // No progress for the stall limit; StallMessage() says where.
    bool Stalled() const { return stalled_; }
    std::string StallMessage() const;
    // Writes the row of the island the run ends on and closes the file.
    void Close(double seconds);
    // Why rows of the file were lost (a full disk, say), or empty when all of it was written.
    std::string WriteFailure() const { return file_.why(); }
    // One line: islands reached, play time, the first upgrade's moment.
    std::string Summary(double seconds) const;

    static const char* Header();

private:
    struct Island {
        int island = 0;
        int plants = 0;
        double arrived = 0;
        double star[3] = {-1, -1, -1};
        double goldEarned = 0;
        double goldSpent = 0;
        int levels[kUpgradeRows.size()] = {};
        int videos = 0;
        int interstitials = 0;
        double interstitialSeconds = 0;
        int declined = 0;
        double unaffordable = 0;  // seconds with nothing to buy
        double longestWait = 0;   // the longest wait for something affordable that ended here
    };
    void Arrive(int island, double seconds);
    void WriteRow(double seconds);
    void Connect();

    int untilIsland_;
    double stallSeconds_;
    OutFile file_;
    std::string path_;
    bool started_ = false;
    bool connected_ = false;
    Island current_{};
    double lastGold_ = 0;
    double lastSpent_ = 0;
    int lastCut_ = -1;
    int lastStars_ = 0;
    double progressAt_ = 0;
    bool stalled_ = false;
    bool reached_ = false;
    // The first time the gold paid for an upgrade, and the loads sold by then.
    double firstAffordableAt_ = -1;
    int firstAffordableSales_ = -1;
    int rows_ = 0;
    double lastSeconds_ = 0;
    double interstitialAt_ = -1;  // when the interstitial showing now began
    int declinedOnArrival_ = 0;
    int declined_ = 0;
    double waitSince_ = -1;  // nothing affordable since then (-1: something is)
    Connection rewardedSeen_;
    Connection interstitialSeen_;
    Connection interstitialClosed_;
};

}  // namespace hi
