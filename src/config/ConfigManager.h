#pragma once
// The configuration table, read once from the text resource "config" and kept for the run.
// The loading screen calls ConfigManager::Instance().Init() so that the table is read (and a
// broken one reported) before the main scene.

#include <memory>
#include <string>
#include "events/Singleton.h"

#include "config/ConfigData.h"

namespace hi {

class ConfigManager final : public SingletonBase<ConfigManager> {
public:
    // Instance() builds it, and reads the table, on first use.

    // Nothing to do: the table was read when Instance built the manager.
    void Init() {}

    // The first row whose `level` is `level`, else the last row of the table.
    const ConfigItem& GetUpgradeConfigs(int level) const;
    // The first row whose `id` is `level`, else the last row of the table.
    const ConfigLevel& GetConfigLevel(int level) const;

    // True when the table was read and has rows in both lists; otherwise `loadError` says
    // what was wrong, the engine has been told (the program stops), and lookups return
    // empty rows.
    bool IsLoaded() const { return loadError.empty(); }
    const std::string& LoadError() const { return loadError; }
    const ConfigData& Data() const { return configDatas; }

    // Reads a table from `text`; `origin` names it in the message. Used at start and by tests.
    static bool Parse(const std::string& text, const std::string& origin, ConfigData& out,
                      std::string* error);

    // Reads the "config" resource (what Instance does).
    ConfigManager();
    // A manager over a table already in memory (tests, tools).
    explicit ConfigManager(ConfigData data);

private:
    const std::string mPath = "config";
    ConfigData configDatas;
    std::string loadError;
};

}  // namespace hi
