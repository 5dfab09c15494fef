// Records to JSON text and back by field name, as the saved progress and the configuration
// table use them.

#include "platform/json/JsonSerializer.h"

#include <gtest/gtest.h>

#include "config/ConfigData.h"
#include "save/LevelData.h"
#include "save/OwnerSkinData.h"
#include "save/PetData.h"
#include "save/SkinData.h"

namespace hi::test {
namespace {

// Checks JsonSerializer in both directions, with ToJson compared against exact text and FromJson
// judged by its return value, the filled record and the error message. The cases go from clean
// round trips, through input the reader tolerates, to input it must refuse. A refused read has to
// leave the caller's record as it was, while a successful one replaces the contents entirely.
// Passing a list for dropped entries changes the outcome for a bad array element, which is then
// skipped and reported instead of failing the whole read.
TEST(JsonSerializer, WritesTheSavedShapesFieldByFieldInDeclarationOrder) {
    LevelData levels;
    levels.levelInfos.push_back({1, 3, 1, 0});
    levels.levelInfos.push_back({2, 1, 0, 0});
    EXPECT_EQ(JsonSerializer::ToJson(levels),
              R"({"levelInfos":[{"level":1,"star":3,"isRewardGold":1,"isRewardGem":0},)"
              R"({"level":2,"star":1,"isRewardGold":0,"isRewardGem":0}]})");

    OwnerSkinData skins;
    skins.skinIds = {1, 2};
    EXPECT_EQ(JsonSerializer::ToJson(skins), R"({"skinIds":[1,2]})");

    PetData pets;
    pets.petInfos.push_back({0, 2});
    EXPECT_EQ(JsonSerializer::ToJson(pets), R"({"petInfos":[{"id":0,"level":2}]})");

    // An empty list is still written with its key and [], so the shape of the text doesn't depend
    // on the contents.
    EXPECT_EQ(JsonSerializer::ToJson(LevelData{}), R"({"levelInfos":[]})");
    EXPECT_EQ(JsonSerializer::ToJson(PetData{}), R"({"petInfos":[]})");
}

TEST(JsonSerializer, ReadsBackEqualRecords) {
    LevelData levels;
    levels.levelInfos = {{3, 2, 1, 0}, {1, 3, 1, 1}};
    PetData pets;
    // Id 4 appears twice and the ids are unsorted, so a reader that merged or reordered entries
    // would fail the comparison below.
    pets.petInfos = {{4, 1}, {0, 9}, {4, 3}};
    OwnerSkinData skins;
    skins.skinIds = {3, 1, 4};

    LevelData levelsBack;
    PetData petsBack;
    OwnerSkinData skinsBack;
    std::string error;
    ASSERT_TRUE(JsonSerializer::FromJson(JsonSerializer::ToJson(levels), levelsBack, &error)) << error;
    ASSERT_TRUE(JsonSerializer::FromJson(JsonSerializer::ToJson(pets), petsBack, &error)) << error;
    ASSERT_TRUE(JsonSerializer::FromJson(JsonSerializer::ToJson(skins), skinsBack, &error)) << error;
    EXPECT_EQ(levelsBack, levels);
    EXPECT_EQ(petsBack, pets);
    EXPECT_EQ(skinsBack, skins);

    // Strings and booleans, as the skin catalogue has them.
    SkinData catalogue;
    // The name mixes escaped quotes with a non-ASCII character, so both escaping on write and
    // decoding on read are exercised.
    catalogue.InitSkinInfo(2, "icon_2 \"quoted\" 新", 3, 50, true);
    SkinData catalogueBack;
    ASSERT_TRUE(JsonSerializer::FromJson(JsonSerializer::ToJson(catalogue), catalogueBack, &error)) << error;
    ASSERT_EQ(catalogueBack.skinInfos.size(), 1u);
    EXPECT_EQ(catalogueBack.skinInfos[0], catalogue.skinInfos[0]);
}

TEST(JsonSerializer, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    PetData pets;
    std::string error;
    ASSERT_TRUE(JsonSerializer::FromJson(
        R"({"version":3,"petInfos":[{"id":5,"color":"red"},{"level":4,"extra":{"a":[1,2]}}]})", pets, &error))
        << error;
    ASSERT_EQ(pets.petInfos.size(), 2u);
    // The first entry had no level and gets the default 1; the second had no id and gets 0.
    EXPECT_EQ(pets.petInfos[0], (PetInfo{5, 1}));
    EXPECT_EQ(pets.petInfos[1], (PetInfo{0, 4}));

    LevelData levels;
    // This entry makes a cleared list distinguishable from one the read never touched, since "{}"
    // has no levelInfos key.
    levels.levelInfos.push_back({9, 9, 9, 9});
    ASSERT_TRUE(JsonSerializer::FromJson("{}", levels, &error)) << error;
    EXPECT_TRUE(levels.levelInfos.empty()) << "reading starts from a fresh record";
}

TEST(JsonSerializer, BadTextAndWrongShapesAreReportedAndLeaveTheRecordAlone) {
    // Syntax errors are located by line and column, shape errors by field path. In the second row
    // the stray brace after "1," is character 22, hence 1:22. 1e400 doesn't fit a double, so
    // parsing itself fails; 1e300 does fit and is refused later by the 32-bit check on the field.
    // With 40 opening brackets, the 17th is the first past the limit of 16.
    struct Case {
        std::string text;
        std::string error;  // a part of the message
    } cases[] = {
        {"", "1:1:"},
        {"{\"petInfos\":[{\"id\":1,}]}", "1:22:"},
        {"{\n  \"petInfos\": [\n    {\"id\": 1]\n}",
         "3:13: syntax error while parsing object - unexpected ']'"},
        {"[1,2]", "expected a JSON object, found array"},
        {"\"text\"", "expected a JSON object, found string"},
        {R"({"petInfos":{"id":1}})", "petInfos: expected an array of objects"},
        {R"({"petInfos":[7]})", "petInfos[0]: expected an object, found 7"},
        {R"({"petInfos":[{"id":"1"}]})", "petInfos[0].id: expected an integer, found \"1\""},
        {R"({"petInfos":[{"id":1.5}]})", "petInfos[0].id: expected an integer, found 1.5"},
        {R"({"petInfos":[{"id":0,"level":2147483648}]})",
         "petInfos[0].level: integer out of the 32-bit range"},
        {R"({"petInfos":[{"id":-2147483649}]})", "petInfos[0].id: integer out of the 32-bit range"},
        {R"({"petInfos":[{"id":null}]})", "petInfos[0].id: expected an integer, found null"},
        {R"({"petInfos":[{"id":1e400}]})", "1:20: number overflow parsing '1e400'"},
        {R"({"petInfos":[{"id":3e9}]})", "petInfos[0].id: integer out of the 32-bit range"},
        {R"({"petInfos":[{"id":1e300}]})", "petInfos[0].id: integer out of the 32-bit range"},
        {R"({"petInfos":[{"id":18446744073709551615}]})", "petInfos[0].id: integer out of the 32-bit range"},
        {std::string(40, '[') + std::string(40, ']'), "1:17: nested deeper than 16 levels"},
        {"{\"petInfos\":[" + std::string(JsonSerializer::kMaxBytes, ' ') + "]}", "more than the"},
    };
    for (const Case& c : cases) {
        PetData pets;
        // The record starts with an entry so that a failed read which cleared or partly filled it
        // would show up in the checks below.
        pets.petInfos.push_back({8, 8});
        std::string error;
        // The text is cut to 60 characters because the oversized row would otherwise print more
        // than kMaxBytes on failure.
        EXPECT_FALSE(JsonSerializer::FromJson(c.text, pets, &error)) << c.text.substr(0, 60);
        EXPECT_NE(error.find(c.error), std::string::npos) << "expected '" << c.error << "' in: " << error;
        ASSERT_EQ(pets.petInfos.size(), 1u);
        EXPECT_EQ(pets.petInfos[0], (PetInfo{8, 8}));
    }

    OwnerSkinData skins;
    std::string error;
    // In a list of plain integers the path ends at the index, with no field name after it: the
    // string "2" is element 1.
    EXPECT_FALSE(JsonSerializer::FromJson(R"({"skinIds":[1,"2"]})", skins, &error));
    EXPECT_NE(error.find("skinIds[1]: expected an integer"), std::string::npos) << error;
    EXPECT_FALSE(JsonSerializer::FromJson(R"({"skinIds":3})", skins, &error));
    EXPECT_NE(error.find("skinIds: expected an array of integers"), std::string::npos) << error;
}

TEST(JsonSerializer, WholeNumbersWithAFractionPartReadAsIntegers) {
    PetData pets;
    std::string error;
    ASSERT_TRUE(JsonSerializer::FromJson(R"({"petInfos":[{"id":2.0,"level":-0.0},{"id":1e3,"level":3}]})",
                                         pets, &error))
        << error;
    // -0.0 reads as plain 0 and 1e3 as 1000: what counts is whether the value is whole, not how it
    // is spelled.
    EXPECT_EQ(pets.petInfos, (std::vector<PetInfo>{{2, 0}, {1000, 3}}));
    ConfigData config;
    // 2.5 has a real fraction, so it is refused rather than rounded or truncated.
    EXPECT_FALSE(JsonSerializer::FromJson(R"({"configItems":[{"level":1,"carSpeed":2.5}]})", config, &error));
    EXPECT_NE(error.find("configItems[0].carSpeed: expected an integer, found 2.5"), std::string::npos)
        << error;
}

TEST(JsonSerializer, WithADroppedListABadEntryIsLeftOutAndTheRestRead) {
    PetData pets;
    std::string error;
    std::vector<std::string> dropped;
    ASSERT_TRUE(JsonSerializer::FromJson(R"({"petInfos":[{"id":1},7,{"id":"x"},{"id":4,"level":2}]})", pets,
                                         &error, &dropped))
        << error;
    EXPECT_EQ(pets.petInfos, (std::vector<PetInfo>{{1, 1}, {4, 2}}));
    // Indices refer to positions in the source text, not in the result: id 4 was element 3 there
    // but ends up second in petInfos. An entry with one bad field is dropped whole, not kept with
    // a default.
    EXPECT_EQ(dropped, (std::vector<std::string>{"petInfos[1]: expected an object, found 7",
                                                 "petInfos[2].id: expected an integer, found \"x\""}));
    // Text that is not JSON at all still fails as a whole.
    EXPECT_FALSE(JsonSerializer::FromJson("{", pets, &error, &dropped));
}

TEST(JsonSerializer, BracketsInsideStringsDoNotCountAsNesting) {
    ConfigData data;
    std::string error;
    // 100 brackets are far beyond the 16-level limit, so a depth check that ignored string
    // boundaries would refuse this text.
    std::string deepLooking(100, '[');
    // The value ends in an escaped quote and one more bracket. The scan must not take that quote
    // for the end of the string, or the last bracket would count as nesting.
    ASSERT_TRUE(JsonSerializer::FromJson(
        R"({"configLevels":[{"id":1,"levelRes":")" + deepLooking + R"(\"["}]})", data, &error))
        << error;
    EXPECT_EQ(data.configLevels.at(0).levelRes, deepLooking + "\"[");
}

}  // namespace
}  // namespace hi::test
