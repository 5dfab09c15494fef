// The farm's and the skin shop's rules: the pet lists' file and its errors, boost factors and
// upgrade costs by level, and how factors are written.

#include <gtest/gtest.h>

#include "config/ConstantDefine.h"
#include "economy/shop/FarmConfigAsset.h"
#include "economy/shop/PetShop.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"
#include "save/UserData.h"
#include "support/ScopedUserData.h"

namespace hi::test {
namespace {

// Builds the config text from n identical records. `extra` is spliced into the last record after
// petQuality, so it must begin with a comma; with n = 0 it is dropped. Pets(6,
// R"(,"petQuality":7)") leaves record 5 with petQuality twice, 1 and then 7, and the cases below
// expect the later value to count.
std::string Pets(int n, const std::string& extra = "") {
    std::string pets;
    for (int i = 0; i < n; ++i)
        pets += std::string(i ? "," : "") + R"({"icon":"ui/sprites/pet_0","boostNum":1.2,"unlcokType":0,)" +
                R"("unlcokCost":30,"petBg":"b","petQuality":1)" + (i == n - 1 ? extra : "") + "}";
    return R"({"pets":[)" + pets + R"(],"petQualityBgs":[{"sprite":"g"},{"sprite":"b"},{"sprite":"p"}]})";
}

TEST(FarmConfig, TheShippedAssetHasSixPetsAndBadFilesSayWhatIsWrong) {
    Engine engine;
    Resources::SetBaseDir(HI_ASSETS_DIR);
    const FarmConfigAsset* shipped = FarmConfigAsset::Get("FarmConfig");
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped->PetCount(), 6);
    EXPECT_EQ(shipped->petQualityBgs.size(), 3u);
    EXPECT_EQ(FarmConfigAsset::Get("FarmConfig"), shipped) << "read once";

    FarmConfigAsset a;
    std::string error;
    ASSERT_TRUE(FarmConfigAsset::Parse(Pets(6), "farm.json", a, &error)) << error;
    // Compared exactly on purpose: 1.2 read as a float and widened would be about 1.2000000477 and
    // fail here.
    EXPECT_EQ(a.boostNum[0], 1.2) << "the decimal as written, not its single-precision neighbour";
    EXPECT_EQ(a.petQuality[5], PetQualityType::blue);
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {Pets(5), "farm.json: \"pets\": expected a list of at least 6 pet records, found 5"},
        {Pets(6, R"(,"unlcokType":3)"),
         "farm.json: pets[5].unlcokType: expected 0 (gems) or 1 (video), found 3"},
        {Pets(6, R"(,"petQuality":7)"), "farm.json: pets[5].petQuality: expected 0, 1 or 2, found 7"},
        {R"({"pets":[],"petQualityBgs":[]})", "farm.json: \"pets\": expected a list of at least 6"},
        {"{\"pets\": [", "farm.json: "},
    };
    for (const Case& c : cases) {
        // Cleared so that a message left by the previous case cannot satisfy this one.
        error.clear();
        EXPECT_FALSE(FarmConfigAsset::Parse(c.text, "farm.json", a, &error)) << c.text;
        // rfind from position 0 matches only at the start, so each message is a required prefix.
        // The broken JSON case thus fixes the file name and leaves the rest of the wording open.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

TEST(FarmConfig, FactorsAreWrittenWithFifteenDigitsAndNoTrailingZeros) {
    struct Case {
        double factor;
        const char* text;
    } cases[] = {{1.5, "1.5x"}, {1.2 + 0.1, "1.3x"}, {1.1 + 8 * 0.1, "1.9x"}, {2.0, "2x"}, {1.25, "1.25x"}};
    // 1.1 + 8 * 0.1 comes out as about 1.9000000000000001 in double; rounded to fifteen digits it
    // is 1.9 again, while seventeen would show the stray 1.
    for (const auto& c : cases) EXPECT_EQ(PetShop::FactorText(c.factor), c.text);
}

// However it is asked for (the farm's entries open an owned pet's page instead), an owned pet
// is not sold or granted again: no gems are taken and no second record appears.
TEST(PetShop, APetAlreadyOwnedIsNeitherSoldNorGrantedAgain) {
    Engine engine;
    Resources::SetBaseDir(HI_ASSETS_DIR);
    const FarmConfigAsset* config = FarmConfigAsset::Get("FarmConfig");
    ASSERT_NE(config, nullptr);
    // The gems give a purchase something to take, so an unchanged balance means more than it would
    // at zero.
    ScopedUserData progress({{ConstantDefine::Data_gem, 1000}});
    UserData& data = progress.data();
    for (int id = 0; id < config->PetCount(); ++id) {
        SCOPED_TRACE(id);
        if (!data.GetPetInfo(id)) data.AddPet(id);
        const int gems = data.gem(), level = data.GetPetInfo(id)->level;
        EXPECT_FALSE(PetShop::BuyWithGems(*config, id));
        PetShop::GrantPet(id);
        EXPECT_EQ(data.gem(), gems);
        // Counted over the whole list, because GetPetInfo hands back a single record and would not
        // reveal a duplicate.
        int records = 0;
        for (const PetInfo& pet : data.mPetData().petInfos) records += pet.id == id ? 1 : 0;
        EXPECT_EQ(records, 1);
        // A repeated grant must not reset the level the pet already has.
        EXPECT_EQ(data.GetPetInfo(id)->level, level);
    }
}

}  // namespace
}  // namespace hi::test
