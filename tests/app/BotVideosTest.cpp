// The autopilot's video policies (--bot-videos): a few minutes of play from a fresh save on
// three small islands under each policy, checked against what the ad network showed and what the
// autopilot answered to each offer of a video.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunHarvester.h"

namespace hi::test {
namespace {

struct Answer {
    bool taken;
    std::string offer;
};

// The autopilot's answers in the order it gave them, from its log lines.
std::vector<Answer> AnswersIn(const std::string& log) {
    std::vector<Answer> answers;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        for (const bool taken : {true, false}) {
            const std::string mark =
                std::string("autopilot: ") + (taken ? "takes" : "declines") + " the video offer ";
            if (const auto at = line.find(mark); at != std::string::npos)
                answers.push_back({taken, line.substr(at + mark.size())});
        }
    return answers;
}

// The report's column `name`, summed over its rows.
double ColumnSum(const std::filesystem::path& csv, const std::string& name) {
    std::ifstream in(csv);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> header;
    std::stringstream hs(line);
    for (std::string cell; std::getline(hs, cell, ',');) header.push_back(cell);
    const auto column = std::find(header.begin(), header.end(), name) - header.begin();
    EXPECT_LT(static_cast<std::size_t>(column), header.size()) << name << " in " << line;
    double sum = 0;
    while (std::getline(in, line)) {
        std::stringstream ls(line);
        std::string cell;
        for (long i = 0; i <= column && std::getline(ls, cell, ','); ++i) {
        }
        if (!cell.empty()) sum += std::stod(cell);
    }
    return sum;
}

TEST(BotVideos, EachPolicyAnswersEveryOfferItsOwnWay) {
    enum class Expect { AllTaken, NoneTaken, Alternating };
    const struct Case {
        const char* policy;
        Expect expect;
    } cases[] = {
        {"always", Expect::AllTaken},
        {"never", Expect::NoneTaken},
        {"half", Expect::Alternating},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("--bot-videos ") + c.policy);
        TempDir data;
        // Four minutes of play: the islands' star rewards, the HUD's boosters, the trolley and the
        // upgrade rows all make their offers.
        RunResult r = RunHarvester({"--headless", "--bot", "--bot-videos", c.policy, "--seed", "3",
                                    "--data-dir", data.str(), "--sdk", "ready-delay=0", "--assets",
                                    std::string(HI_TEST_DATA_DIR) + "/BalanceRun", "--seconds", "240",
                                    "--report", (data.path() / "report.csv").string()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::vector<Answer> answers = AnswersIn(r.err);
        std::set<std::string> offers;
        int taken = 0;
        for (const Answer& a : answers) {
            offers.insert(a.offer);
            taken += a.taken;
        }
        ASSERT_GE(answers.size(), 8u) << r.err;
        EXPECT_TRUE(offers.count("StarReward")) << "the star reward panel was answered";
        const std::size_t shows = Count(r.err, "Ad network: rewarded video '");
        const std::size_t upgradeShows = Count(r.err, "Ad network: rewarded video 'upgrade_") +
                                         Count(r.err, "Ad network: rewarded video 'Upgrade");
        const int declined = static_cast<int>(answers.size()) - taken;
        EXPECT_EQ(ColumnSum(data.path() / "report.csv", "offers_declined"), declined);
        // Every video shown was watched to its reward, but for one still showing as the run ends.
        const double rewarded = ColumnSum(data.path() / "report.csv", "rewarded_videos");
        EXPECT_LE(rewarded, static_cast<double>(shows));
        EXPECT_GE(rewarded + 1, static_cast<double>(shows));
        switch (c.expect) {
            case Expect::AllTaken:
                EXPECT_EQ(declined, 0);
                EXPECT_GT(shows, 0u);
                EXPECT_GT(upgradeShows, 0u) << "an upgrade row's video button was used";
                break;
            case Expect::NoneTaken:
                EXPECT_EQ(taken, 0);
                EXPECT_EQ(shows, 0u) << "no video in any placement";
                EXPECT_GE(offers.size(), 3u) << "offers of several kinds were met and declined";
                break;
            case Expect::Alternating:
                for (std::size_t i = 0; i < answers.size(); ++i)
                    EXPECT_EQ(answers[i].taken, i % 2 == 0) << "answer " << i << ": " << answers[i].offer;
                EXPECT_GT(shows, 0u);
                EXPECT_LE(shows, static_cast<std::size_t>(taken)) << "a video only for an offer taken";
                break;
        }
    }
}

}  // namespace
}  // namespace hi::test
