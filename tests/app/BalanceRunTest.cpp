// The balance run: the autopilot plays a fresh save island after island and the report gets one
// row per island; a run that stops progressing ends with a message saying where.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunHarvester.h"

namespace hi::test {
namespace {

constexpr const char* kColumns =
    "island,plants,arrived_s,one_star_s,two_stars_s,three_stars_s,left_s,gold_earned,gold_spent,blades,"
    "rotation,"
    "size,capacity,speed,trolley_capacity,trolley_speed,rewarded_videos,interstitials,interstitial_s,offers_"
    "declined,"
    "nothing_affordable_min,longest_wait_min";

// The report's lines, each split at its commas (empty fields kept).
std::vector<std::vector<std::string>> ReadCsv(const std::filesystem::path& file) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::stringstream ss(line);
        for (std::string cell; std::getline(ss, cell, ',');) cells.push_back(cell);
        if (!line.empty() && line.back() == ',') cells.emplace_back();
        rows.push_back(cells);
    }
    return rows;
}

RunResult Balance(const TempDir& data, const char* islands, std::vector<std::string> extra) {
    std::vector<std::string> args = {"--headless", "--bot",
                                     "--seed",     "3",
                                     "--data-dir", data.str(),
                                     "--sdk",      "ready-delay=0",
                                     "--assets",   std::string(HI_TEST_DATA_DIR) + "/" + islands,
                                     "--report",   (data.path() / "report.csv").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunHarvester(args);
}

TEST(BalanceRun, ThreeIslandsFromAFreshSaveGiveARowEachWithEveryStar) {
    TempDir data;
    // Three small islands (56, 72 and 90 plants); the stall limit and the time limit bound
    // the run if the autopilot stops making progress.
    RunResult r =
        Balance(data, "BalanceRun", {"--until-island", "3", "--stall-seconds", "60", "--seconds", "900"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("report: island 3 with 3 stars after "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("first upgrade affordable at "), std::string::npos) << r.out;

    auto rows = ReadCsv(data.path() / "report.csv");
    ASSERT_EQ(rows.size(), 4u) << "the header and one row per island";
    std::string header;
    for (const std::string& c : rows[0]) header += (header.empty() ? "" : ",") + c;
    EXPECT_EQ(header, kColumns);
    const int plants[] = {56, 72, 90};
    double arrived = -1;
    for (int i = 1; i <= 3; ++i) {
        const auto& row = rows[static_cast<std::size_t>(i)];
        ASSERT_EQ(row.size(), rows[0].size()) << "row " << i;
        SCOPED_TRACE("island " + row[0]);
        EXPECT_EQ(std::stoi(row[0]), i);
        EXPECT_EQ(std::stoi(row[1]), plants[i - 1]);
        // Reached in order, each star after the one before, the island left after its third.
        EXPECT_GT(std::stod(row[2]), arrived);
        arrived = std::stod(row[2]);
        ASSERT_FALSE(row[3].empty() || row[4].empty() || row[5].empty()) << "every star was won";
        EXPECT_LE(std::stod(row[3]), std::stod(row[4]));
        EXPECT_LE(std::stod(row[4]), std::stod(row[5]));
        EXPECT_GE(std::stod(row[6]), arrived + std::stod(row[5]));
        EXPECT_GT(std::stoi(row[7]), 0) << "gold earned on the island";
        for (std::size_t level = 9; level <= 15; ++level) EXPECT_GE(std::stoi(row[level]), 1);
        // The default player takes every offer; the minutes with nothing to buy lie within the
        // island's stay, and so does the longest wait if it began there.
        EXPECT_EQ(row[19], "0") << "offers declined";
        const double stay = std::stod(row[6]) - std::stod(row[2]);
        EXPECT_LE(std::stod(row[20]) * 60, stay + 0.01);
        EXPECT_LE(std::stod(row[21]) * 60, std::stod(row[6]));
    }
    // Gold earned went into upgrades: the car arrives on island 3 better than it started.
    int levelsOn1 = 0, levelsOn3 = 0;
    for (std::size_t level = 9; level <= 13; ++level) {
        levelsOn1 += std::stoi(rows[1][level]);
        levelsOn3 += std::stoi(rows[3][level]);
    }
    EXPECT_GT(levelsOn3, levelsOn1);
}

TEST(BalanceRun, AStalledAutopilotStopsTheRunAndSaysWhere) {
    TempDir data;
    // The island's only plants stand sixty metres out: no cut within a 5 s stall limit.
    RunResult r =
        Balance(data, "BalanceStall", {"--until-island", "32", "--stall-seconds", "5", "--seconds", "60"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("harvester: the autopilot stalled on island 1 after 0:00:05 of play"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("no plant cut, star or new island for 5 s (0 of 3 stars, 0 of 6 plants cut"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("the autopilot was at 'cut'"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("report:"), std::string::npos) << "no summary for a stalled run";
    auto rows = ReadCsv(data.path() / "report.csv");
    ASSERT_EQ(rows.size(), 2u) << "the island the run stalled on still gets its row";
    EXPECT_EQ(rows[1][0], "1");
    EXPECT_EQ(rows[1][5], "") << "no third star";
}

}  // namespace
}  // namespace hi::test
