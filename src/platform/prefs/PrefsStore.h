#pragma once
// The preference store: integers, floats and strings by key, each read with a default, kept in
// `prefs.sqlite3` in the data directory. Every set is written through in its own committed
// transaction, so a crash loses at most the set that was in flight.
//
//   std::string error;
//   if (!PrefsStore::Open(dataDir, &error)) { ...exit 2 with error... }
//   PrefsStore& prefs = *PrefsStore::Shared();
//   prefs.SetFloat("Data_gold", 102.5f);
//   float gold = prefs.GetFloat("Data_gold", 100);

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hi {

class PrefsStore {
public:
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // The store file's name inside the data directory, and its one backup generation.
    static constexpr const char* kFileName = "prefs.sqlite3";
    static constexpr const char* kBackupName = "prefs.sqlite3.bak";

    // Opens (or creates) the store in `dataDir`. A damaged file (one that opens but is not
    // SQLite, fails its check, is another program's, or lacks our prefs table) is moved aside
    // and the backup restored. A file that cannot be opened, read, written or locked (no
    // permission, a full disk, another program) is not damaged: nullptr, every file left as
    // it is, and `error` says what failed and what the player can do about it.
    static std::unique_ptr<PrefsStore> OpenDir(const std::filesystem::path& dataDir, std::string* error);
    // A store that lives in memory only (runs without a data directory).
    static std::unique_ptr<PrefsStore> OpenInMemory();

    // The program's store: Open sets it up once at start, Shared returns it (nullptr before),
    // Close checkpoints and closes it at exit (the object stays valid; later sets fail).
    static bool Open(const std::filesystem::path& dataDir, std::string* error);
    static PrefsStore* Shared();
    static void Close();

    // Reads return `defaultValue` when the key is absent or holds another type. An int key
    // holding a whole float (2.0, as other engines write it) reads as that integer.
    int GetInt(std::string_view key, int defaultValue);
    float GetFloat(std::string_view key, float defaultValue);
    std::string GetString(std::string_view key, std::string_view defaultValue);
    bool HasKey(std::string_view key);

    // For readers that must tell a missing key from one they cannot use: Unreadable when the
    // row has another type or storage class, or an integer that does not fit; `stored` then
    // holds the row's value as text (to keep aside) and `why` what is wrong with it.
    enum class Found { Absent, Value, Unreadable };
    Found FindInt(std::string_view key, std::int64_t& value, std::string* stored, std::string* why);
    Found FindFloat(std::string_view key, double& value, std::string* stored, std::string* why);
    Found FindString(std::string_view key, std::string& value, std::string* stored, std::string* why);

    // Keeps a stored value the game cannot use beside its key, as text under KEY.unreadable
    // (KEY.unreadable.2, ... when a different text is kept there already), and removes the key
    // so that its default takes its place, in one write; logs it (once: the key is gone after).
    // Returns the name the text was kept under.
    std::string KeepAside(std::string_view key, const std::string& text, const std::string& why);
    // The game's reads of a setting: a value that cannot be read as an int (another type, a
    // number that does not fit) goes through KeepAside and `defaultValue` is returned.
    int ReadInt(std::string_view key, int defaultValue);

    // Writes and commits at once; false (and a logged error) when the write failed.
    // Floats are kept exactly: a float reads back bit for bit.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);

    // Sets made between BeginGroup and the matching EndGroup are committed together, in one
    // write: a crash or a kill keeps all of them or none (gold spent and the level it bought).
    // Groups nest; the outermost one commits. Should the group not open, each set commits on
    // its own as usual.
    void BeginGroup();
    void EndGroup();

    // Writes the one backup generation (prefs.sqlite3.bak) when the store opened sound. A row
    // whose value is not of its declared type is kept aside first (KeepAside), so one bad value
    // never keeps the backup from following the progress. The caller reads (and keeps aside
    // what it cannot use) first. False (logged) when none was taken.
    bool TakeBackup();

    // Sets that failed since the store opened, and the last failure's reason. Each kind of
    // failure (SQLite's error code) is logged once.
    int FailedSets() const { return failedSets_; }
    const std::string& LastFailure() const { return lastFailure_; }

    // Copies the write-ahead log into the database file (call when the window loses focus).
    void Checkpoint();
    // "ok" or the first problem SQLite's integrity_check finds.
    std::string IntegrityCheck();
    // The file behind the store (empty in memory).
    const std::filesystem::path& path() const { return path_; }

private:
    struct Impl;
    PrefsStore();
    void Shutdown();
    bool Set(std::string_view key, const char* type, int kind, std::int64_t i, double f, std::string_view s);
    void SetFailed(std::string_view key, int code, const std::string& why);
    // A stored row: its declared type, the value's storage class and the value read each way.
    struct Row {
        std::string type, text;
        int storage = 0;
        std::int64_t i = 0;
        double f = 0;
    };
    Found FindRow(std::string_view key, Row& row);
    // The row is not of the kind asked for: its text and why, for the caller to keep aside.
    static Found Unreadable(const Row& row, const char* expected, std::string* stored, std::string* why);

    std::unique_ptr<Impl> impl_;
    int groupDepth_ = 0;
    bool groupOpen_ = false;  // the outermost group's transaction began
    std::filesystem::path path_;
    bool openedSound_ = false;
    int failedSets_ = 0;
    std::string lastFailure_;
    std::vector<int> loggedFailures_;
};

}  // namespace hi
