/*
 * Loads the table in the constructor, checks it in Parse and answers row lookups from memory. A
 * failure at any stage ends up in loadError and is reported as fatal; configDatas then stays empty
 * and lookups return the static empty rows. The constructor that takes ready data neither reads
 * nor checks anything.
 */
#include "config/ConfigManager.h"

#include "platform/json/JsonSerializer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"

namespace hi {

namespace {
// Returned by lookups in a table that failed to load; the program is stopping by then.
const ConfigItem kEmptyItem;
const ConfigLevel kEmptyLevel;
}  // namespace

ConfigManager::ConfigManager() {
    Resources& resources = Engine::Get().resources();
    // This path only labels parse errors; the text itself is loaded by LoadText from mPath.
    std::string file = resources.Resolve(mPath + ".json").string();
    if (file.empty()) file = resources.Resolve(mPath + ".txt").string();
    std::string readError;
    std::optional<std::string> text = resources.LoadText(mPath, &readError);
    if (!text) {
        // When LoadText gives no reason, the message says the file was not found.
        loadError = !readError.empty()
                        ? readError
                        : "configuration \"" + mPath + "\": no file " + mPath +
                              ".json in the assets folder (" + Resources::BaseDir().string() + ")";
    } else {
        std::string parseError;
        if (!Parse(*text, file, configDatas, &parseError)) loadError = parseError;
    }
    if (!loadError.empty()) Engine::Get().ReportFatal(loadError);
}

ConfigManager::ConfigManager(ConfigData data) : configDatas(std::move(data)) {}

bool ConfigManager::Parse(const std::string& text, const std::string& origin, ConfigData& out,
                          std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = origin + ": " + what;
        return false;
    };
    // Filled apart from `out`, so a table that fails a check leaves the caller's data untouched.
    ConfigData data;
    std::string what;
    if (!JsonSerializer::FromJson(text, data, &what)) return fail(what);
    if (data.configItems.empty())
        return fail("\"configItems\": expected a list with at least one upgrade row");
    if (data.configLevels.empty())
        return fail("\"configLevels\": expected a list with at least one island row");
    for (std::size_t i = 0; i < data.configLevels.size(); ++i) {
        if (data.configLevels[i].levelRes.empty())
            return fail("configLevels[" + std::to_string(i) +
                        "].levelRes: expected the island's template path");
    }
    out = std::move(data);
    return true;
}

const ConfigItem& ConfigManager::GetUpgradeConfigs(int level) const {
    const auto& rows = configDatas.configItems;
    for (const ConfigItem& row : rows)
        if (row.level == level) return row;
    // Levels past the table reuse its last row: with rows 1 to 50, level 60 gets row 50. The last
    // row in file order counts, not the highest level.
    return rows.empty() ? kEmptyItem : rows.back();
}

const ConfigLevel& ConfigManager::GetConfigLevel(int level) const {
    const auto& rows = configDatas.configLevels;
    for (const ConfigLevel& row : rows)
        if (row.id == level) return row;
    return rows.empty() ? kEmptyLevel : rows.back();
}

}  // namespace hi
