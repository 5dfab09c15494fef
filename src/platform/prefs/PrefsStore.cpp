#include "platform/prefs/PrefsStore.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "platform/log/Log.h"

namespace hi {
namespace fs = std::filesystem;

namespace {

// "HVIS": marks the file as this game's preference store.
constexpr int kApplicationId = 0x48564953;
// Schema generation of the prefs table; a file from a newer game is left untouched.
constexpr int kSchemaVersion = 1;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK (type IN ('int','float','string')), "
    "value ANY NOT NULL) STRICT";
// The prefs table's columns as pragma_table_info lists them (name:type:notnull:pk).
constexpr const char* kColumns = "key:TEXT:1:1,type:TEXT:1:0,value:ANY:1:0";
constexpr const char* kSelect = "SELECT type, value FROM prefs WHERE key = ?1";
// Rows whose value is not of their declared type (none in a sound store): key, declared type,
// the value's storage class and its text.
constexpr const char* kSelectMistyped =
    "SELECT key, type, typeof(value), CAST(value AS TEXT) FROM prefs WHERE NOT ((type = 'int' AND "
    "typeof(value) = 'integer') OR (type = 'int' AND typeof(value) = 'real' AND value = CAST(value AS "
    "INTEGER)) OR (type = 'float' AND typeof(value) IN ('real', 'integer')) OR (type = 'string' AND "
    "typeof(value) = 'text'))";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

constexpr int kKindInt = 0, kKindFloat = 1, kKindString = 2;

// A prepared statement that finalizes itself.
struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement() = default;
    Statement(sqlite3* db, const char* sql) {
        sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(Statement&& o) noexcept {
        std::swap(s, o.s);
        return *this;
    }
    ~Statement() { sqlite3_finalize(s); }
};

// Runs a statement that returns at most one text row (pragmas); the row's first column, or
// nullopt with `error` set when the statement fails.
std::optional<std::string> QueryText(sqlite3* db, const char* sql, std::string* error) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        if (error) *error = sqlite3_errmsg(db);
        return std::nullopt;
    }
    std::optional<std::string> result;
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(stmt, 0);
        result = t ? reinterpret_cast<const char*>(t) : "";
    } else if (rc == SQLITE_DONE) {
        result = "";
    } else if (error) {
        *error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    return result;
}

bool Exec(sqlite3* db, const char* sql, std::string* error) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    if (error) *error = msg ? msg : sqlite3_errmsg(db);
    sqlite3_free(msg);
    return false;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &t);
    return buf;
}

// Whether SQLite's result `code` says the file could not be reached (opened, read, written or
// locked: permissions, a full or failing disk, another program) rather than that what it
// holds is wrong. A file that cannot be reached may be perfectly good: it is never damaged.
bool Unreachable(int code) {
    switch (code & 0xff) {
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_AUTH:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_NOLFS:
        case SQLITE_PROTOCOL:
            return true;
        default:
            return false;
    }
}

// What the player can do about a store that cannot be reached, for SQLite's result `code`.
std::string Advice(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "close the program that holds it, then start the game again";
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_AUTH:
            return "make sure this user may read and write it and its folder (for example chmod u+rw), then "
                   "start the game again";
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_NOLFS:
            return "free some disk space (and check the disk), then start the game again";
        default:
            return "free some disk space and make sure this user may read and write it and its folder, then "
                   "start the game again";
    }
}

// The message of a store that cannot be reached: what failed, that nothing was touched, and
// what to do.
std::string NotReached(const fs::path& file, const std::string& failed, int code, const std::string& what) {
    return file.string() + ": " + failed + " (" + what + "); every file is left as it is: " + Advice(code);
}

// A file system error as the SQLite result that would give the same advice.
int ErrnoAsCode(const std::error_code& ec) {
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
        ec == std::errc::read_only_file_system)
        return SQLITE_PERM;
    return SQLITE_FULL;
}

// What an existing store file is found to be.
struct Finding {
    enum class Kind { Sound, Newer, Damaged, Unreachable } kind = Kind::Sound;
    std::string what;      // the problem, for Damaged and Unreachable
    int code = SQLITE_OK;  // SQLite's result, for Unreachable
};

// Looks at an existing store file. Damaged only when it opens and what it holds is not a sound
// store of ours; a file that cannot be opened, read or locked (another connection keeping it
// past the wait, say a reader recovering the log of a killed game) is Unreachable.
Finding Inspect(const fs::path& file) {
    Finding found;
    std::error_code ec;
    if (fs::file_size(file, ec) == 0 && !ec) return {Finding::Kind::Damaged, "the file is empty"};
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        found = {Finding::Kind::Unreachable, db ? sqlite3_errmsg(db) : "out of memory",
                 db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM};
        sqlite3_close(db);
        return found;
    }
    sqlite3_busy_timeout(db, 2000);
    std::string problem;
    bool newer = false;
    std::optional<std::string> check = QueryText(db, "PRAGMA quick_check", &problem);
    if (check && *check != "ok") problem = "quick_check: " + *check;
    if (problem.empty()) {
        std::optional<std::string> app = QueryText(db, "PRAGMA application_id", &problem);
        std::optional<std::string> version = QueryText(db, "PRAGMA user_version", &problem);
        if (app && *app != "0" && *app != std::to_string(kApplicationId))
            problem = "not this game's preference file (application_id " + *app + ")";
        else if (version)
            newer = std::strtoll(version->c_str(), nullptr, 10) > kSchemaVersion;
    }
    // A sound SQLite file without our table (or with another table of that name) holds no
    // progress of ours: it is damaged, not a new player's store.
    if (problem.empty() && !newer) {
        std::optional<std::string> columns =
            QueryText(db,
                      "SELECT group_concat(name || ':' || type || ':' || \"notnull\" || ':' || pk, ',') FROM "
                      "(SELECT * FROM pragma_table_info('prefs') ORDER BY cid)",
                      &problem);
        if (columns && columns->empty())
            problem = "no prefs table";
        else if (columns && *columns != kColumns)
            problem = "the prefs table is not this game's (columns " + *columns + ")";
    }
    const int code = sqlite3_extended_errcode(db);
    sqlite3_close(db);
    if (!problem.empty() && Unreachable(code)) return {Finding::Kind::Unreachable, problem, code};
    if (!problem.empty()) return {Finding::Kind::Damaged, problem};
    return {newer ? Finding::Kind::Newer : Finding::Kind::Sound, ""};
}

// A free name beside `file`: file + "." + tag + "-" + time, with a counter if need be.
fs::path AsideName(const fs::path& file, const std::string& tag) {
    std::string base = file.string() + "." + tag + "-" + Timestamp();
    fs::path candidate = base;
    std::error_code ec;
    for (int n = 2; fs::exists(candidate, ec); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

// Moves a damaged store (and its write-ahead log) aside, never deleting it.
bool MoveAside(const fs::path& file, fs::path& moved, std::string* error) {
    moved = AsideName(file, "damaged");
    std::error_code ec;
    fs::rename(file, moved, ec);
    if (ec) {
        if (error) *error = file.string() + ": damaged and cannot be moved aside (" + ec.message() + ")";
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path side = file.string() + suffix;
        if (fs::exists(side, ec)) fs::rename(side, moved.string() + suffix, ec);
    }
    return true;
}

// Process-wide SQLite settings, made once before the first connection. Without an initial
// bulk page allocation each write transaction no longer takes and returns ~90 KB of heap,
// which glibc handed back to the system every time, costing page faults on every set.
void ConfigureSqliteOnce() {
    static const bool done = [] {
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
        return true;
    }();
    (void)done;
}

}  // namespace

// Copies the write-ahead log into the database file on a thread of its own, over its own
// connection, so that a set never waits for a checkpoint's disk flushes (a frame is 16 ms).
// The writer wakes it once the log holds kWakeFrames pages; a passive checkpoint never
// blocks the writer. Play writes in bursts (a sale is 90 sets), so the checkpoint catches up
// in the pauses and the next set starts the log afresh.
class Checkpointer {
public:
    static constexpr int kWakeFrames = 1024;

    explicit Checkpointer(const fs::path& file) : file_(file), thread_([this] { Run(); }) {}
    ~Checkpointer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    void Wake() {
        {
            std::lock_guard lock(mutex_);
            due_ = true;
        }
        wake_.notify_one();
    }

private:
    void Run() {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            Log::Error("preferences: " + file_.string() + ": checkpoints not running (" + sqlite3_errmsg(db) +
                       ")");
            sqlite3_close(db);
            return;
        }
        // A connection finds the log only when it first reads; until then a checkpoint
        // request sees no log and does nothing.
        Exec(db, "SELECT count(*) FROM sqlite_schema", nullptr);
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return stop_ || due_; });
            if (stop_) break;
            due_ = false;
            lock.unlock();
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
        }
        lock.unlock();
        sqlite3_close(db);
    }

    fs::path file_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool due_ = false;
    bool stop_ = false;
    std::thread thread_;  // last: starts once the members above exist
};

// Frames in the log past which the writer checkpoints itself. Only sets without any pause
// (never seen in play: benchmarks, tools) get here; it bounds the log at about 16 MB.
constexpr int kWriterCheckpointFrames = 4096;

// Called by SQLite after each commit with the number of frames now in the log.
int OnWalCommit(void* checkpointer, sqlite3* db, const char*, int frames) {
    // A restart, not a passive copy, so that the next set writes the log from its start again.
    // The background copy may hold the log at that very moment (a loaded machine gives its
    // thread a core late), and a checkpoint then answers busy at once: the writer waits for it
    // (a millisecond at a time, half a second at most) rather than let the log grow on.
    if (frames >= kWriterCheckpointFrames) {
        for (int tries = 0; tries < 500; ++tries) {
            if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr) !=
                SQLITE_BUSY)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    } else if (frames >= Checkpointer::kWakeFrames) {
        if (checkpointer)
            static_cast<Checkpointer*>(checkpointer)->Wake();
        else  // no thread for it (the browser's page): a passive copy in the set itself
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    return SQLITE_OK;
}

struct PrefsStore::Impl {
    sqlite3* db = nullptr;
    Statement select, upsert, remove;
    std::unique_ptr<Checkpointer> checkpointer;
    ~Impl() { Close(); }
    bool Prepare(std::string* error) {
        select = Statement(db, kSelect);
        upsert = Statement(db, kUpsert);
        remove = Statement(db, kDelete);
        if (select.s && upsert.s && remove.s) return true;
        if (error) *error = sqlite3_errmsg(db);
        return false;
    }
    void Close() {
        if (db) sqlite3_wal_hook(db, nullptr, nullptr);
        checkpointer.reset();
        select = Statement();
        upsert = Statement();
        remove = Statement();
        sqlite3_close(db);
        db = nullptr;
    }
};

namespace {
std::unique_ptr<PrefsStore> gShared;
}

PrefsStore::PrefsStore() : impl_(std::make_unique<Impl>()) {
    ConfigureSqliteOnce();
}

PrefsStore::~PrefsStore() {
    Shutdown();
}

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    sqlite3_open(":memory:", &store->impl_->db);
    Exec(store->impl_->db, kCreateTable, nullptr);
    store->impl_->Prepare(nullptr);
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::OpenDir(const fs::path& dataDir, std::string* error) {
    const fs::path file = dataDir / kFileName;
    const fs::path backup = dataDir / kBackupName;
    auto fail = [&](const std::string& what) -> std::unique_ptr<PrefsStore> {
        if (error) *error = what;
        return nullptr;
    };

    std::error_code ec;
    bool clean = true;
    // A start ended between moving a damaged store aside and putting the backup's copy in its
    // place left that copy beside it: the restore is finished, not a new player's store begun
    // (whose first backup would replace the good one).
    if (const fs::path interrupted = file.string() + ".restore";
        !fs::exists(file, ec) && fs::is_regular_file(interrupted, ec)) {
        const Finding copy = Inspect(interrupted);
        if (copy.kind == Finding::Kind::Unreachable)
            return fail(NotReached(interrupted, "cannot be read", copy.code, copy.what));
        if (copy.kind == Finding::Kind::Sound) {
            fs::rename(interrupted, file, ec);
            if (ec)
                return fail(interrupted.string() +
                            ": the backup's copy left by an interrupted start cannot take " + file.string() +
                            "'s place (" + ec.message() + "); rename it to keep its progress");
            clean = false;
            Log::Error("preferences: " + file.string() + " was missing; restored the backup's copy " +
                       interrupted.string() + " that an interrupted start left");
        }
    }
    if (fs::exists(file, ec)) {
        if (!fs::is_regular_file(file, ec))
            return fail(file.string() + ": expected a preference file, found something else");
        const Finding found = Inspect(file);
        if (found.kind == Finding::Kind::Newer)
            return fail(file.string() + ": written by a newer version of the game (schema above " +
                        std::to_string(kSchemaVersion) + "); left unchanged");
        if (found.kind == Finding::Kind::Unreachable) {
            const bool locked = (found.code & 0xff) == SQLITE_BUSY || (found.code & 0xff) == SQLITE_LOCKED;
            return fail(NotReached(file, locked ? "kept locked by another program" : "cannot be read",
                                   found.code, found.what));
        }
        if (found.kind == Finding::Kind::Damaged) {
            clean = false;
            // The backup's copy is made before anything moves, so that a backup that cannot be
            // read or copied (permissions, a full disk) leaves every file where it was.
            std::string restored = "no backup to restore, starting with empty progress";
            const fs::path restore = file.string() + ".restore";
            if (fs::exists(backup, ec)) {
                const Finding backupFound = Inspect(backup);
                if (backupFound.kind == Finding::Kind::Unreachable)
                    return fail(NotReached(backup, "cannot be read", backupFound.code,
                                           backupFound.what + "), and it is needed: " + file.string() +
                                               " is damaged (" + found.what));
                if (backupFound.kind == Finding::Kind::Sound) {
                    fs::copy_file(backup, restore, fs::copy_options::overwrite_existing, ec);
                    if (ec) {
                        fs::remove(restore, ec);
                        return fail(NotReached(backup, "cannot be copied", ErrnoAsCode(ec),
                                               ec.message() + "), and it is needed: " + file.string() +
                                                   " is damaged (" + found.what));
                    }
                    restored = "restored the backup " + backup.string();
                } else {
                    restored =
                        "the backup " + backup.string() + " is damaged too, starting with empty progress";
                }
            }
            fs::path moved;
            if (!MoveAside(file, moved, error)) {
                fs::remove(restore, ec);
                return nullptr;
            }
            if (fs::exists(restore, ec)) {
                fs::rename(restore, file, ec);
                if (ec)
                    return fail(file.string() + ": damaged (" + found.what + ") and moved to " +
                                moved.string() + ", but the backup's copy " + restore.string() +
                                " cannot take its place (" + ec.message() + "); rename it to " +
                                file.string() + " to keep its progress");
            }
            Log::Error("preferences: " + file.string() + " is damaged (" + found.what + "); moved to " +
                       moved.string() + "; " + restored);
        }
    }

    std::unique_ptr<PrefsStore> store(new PrefsStore());
    store->path_ = file;
    sqlite3*& db = store->impl_->db;
    auto code = [&db] { return db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM; };
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return fail(NotReached(file, "cannot be opened", code(), db ? sqlite3_errmsg(db) : "out of memory"));
    sqlite3_busy_timeout(db, 2000);
    std::string what;
    std::optional<std::string> mode = QueryText(db, "PRAGMA journal_mode=WAL", &what);
    if (!mode || *mode != "wal")
        return fail(NotReached(file, "cannot use a write-ahead log", code(), mode ? *mode : what));
    // Checkpoints run on their own thread (Checkpointer), never inside a set. The log is
    // reused from its start once copied, so it stays near 1 MB without being truncated (a
    // truncation inside a set can take milliseconds).
    if (!Exec(db, "PRAGMA synchronous=NORMAL", &what) || !Exec(db, "PRAGMA wal_autocheckpoint=0", &what) ||
        !Exec(db, "BEGIN IMMEDIATE", &what) || !Exec(db, kCreateTable, &what) ||
        !Exec(db, ("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str(), &what) ||
        !Exec(db, ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str(), &what) ||
        !Exec(db, "COMMIT", &what))
        return fail(NotReached(file, "cannot be written", code(), what));
    if (!store->impl_->Prepare(&what)) return fail(file.string() + ": " + what);

    // The backup is taken by TakeBackup once the records have been read, and only from a
    // store that opened sound, so that a damaged start never replaces the last good copy.
    store->openedSound_ = clean;
#ifndef __EMSCRIPTEN__
    store->impl_->checkpointer = std::make_unique<Checkpointer>(file);
#endif
    sqlite3_wal_hook(db, &OnWalCommit, store->impl_->checkpointer.get());
    return store;
}

bool PrefsStore::TakeBackup() {
    sqlite3* db = impl_->db;
    if (!db || path_.empty()) return false;
    const fs::path backup = path_.parent_path() / kBackupName;
    if (!openedSound_) {
        Log::Info("preferences: backup " + backup.string() + " kept as it was (this start was not clean)");
        return false;
    }
    // Values not of their type are kept aside first; the backup then holds the repaired store
    // (and the kept texts), never a value the game would refuse.
    struct Mistyped {
        std::string key, text, why;
    };
    std::vector<Mistyped> mistyped;
    {
        Statement rows(db, kSelectMistyped);
        auto column = [&rows](int i) {
            const unsigned char* t = sqlite3_column_text(rows.s, i);
            return std::string(t ? reinterpret_cast<const char*>(t) : "");
        };
        int rc = SQLITE_ERROR;
        while (rows.s && (rc = sqlite3_step(rows.s)) == SQLITE_ROW)
            mistyped.push_back({column(0), column(3),
                                "a row of type '" + column(1) + "' holding " + column(2) + " in the store"});
        if (rc != SQLITE_DONE) {
            Log::Error("preferences: backup " + backup.string() + " kept as it was (" + sqlite3_errmsg(db) +
                       ")");
            return false;
        }
    }
    for (const Mistyped& m : mistyped) KeepAside(m.key, m.text, m.why);
    std::string error;
    std::error_code ec;
    fs::path tmp = backup.string() + ".tmp";
    fs::remove(tmp, ec);
    sqlite3_stmt* vacuum = nullptr;
    bool ok = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &vacuum, nullptr) == SQLITE_OK &&
              sqlite3_bind_text(vacuum, 1, tmp.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
              sqlite3_step(vacuum) == SQLITE_DONE;
    if (!ok)
        Log::Error("preferences: backup " + backup.string() + " not written (" + sqlite3_errmsg(db) + ")");
    sqlite3_finalize(vacuum);
    if (ok) fs::rename(tmp, backup, ec);
    if (ok && ec)
        Log::Error("preferences: backup " + backup.string() + " not written (" + ec.message() + ")");
    fs::remove(tmp, ec);
    // One backup a start: later calls keep it.
    openedSound_ = false;
    return ok && !ec;
}

bool PrefsStore::Open(const fs::path& dataDir, std::string* error) {
    Close();
    // A store opened earlier in this process (tests) is replaced but kept alive, closed, for
    // whoever was built over it.
    static std::vector<std::unique_ptr<PrefsStore>> retired;
    if (gShared) retired.push_back(std::move(gShared));
    gShared = OpenDir(dataDir, error);
    return gShared != nullptr;
}

PrefsStore* PrefsStore::Shared() {
    return gShared.get();
}

void PrefsStore::Close() {
    // The object stays, closed, for whoever still holds it (UserData keeps a reference for
    // the whole run); its later sets fail with a logged error instead of touching freed memory.
    if (gShared) gShared->Shutdown();
}

void PrefsStore::Shutdown() {
    if (!impl_->db) return;
    if (groupOpen_) Exec(impl_->db, "COMMIT", nullptr);  // what the group holds so far stays
    groupOpen_ = false;
    groupDepth_ = 0;
    impl_->checkpointer.reset();
    Checkpoint();
    impl_->Close();
}

PrefsStore::Found PrefsStore::FindRow(std::string_view key, Row& row) {
    sqlite3_stmt* s = impl_->select.s;
    if (!s) return Found::Absent;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    Found found = Found::Absent;
    if (sqlite3_step(s) == SQLITE_ROW) {
        found = Found::Value;
        const unsigned char* t = sqlite3_column_text(s, 0);
        row.type = t ? reinterpret_cast<const char*>(t) : "";
        row.storage = sqlite3_column_type(s, 1);
        row.i = sqlite3_column_int64(s, 1);
        row.f = sqlite3_column_double(s, 1);
        const unsigned char* v = sqlite3_column_text(s, 1);
        row.text.assign(v ? reinterpret_cast<const char*>(v) : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return found;
}

namespace {
const char* StorageName(int storage) {
    switch (storage) {
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_FLOAT:
            return "a float";
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "a blob";
        default:
            return "null";
    }
}
std::string Mistyped(const std::string& type, int storage, const char* expected) {
    return "a row of type '" + type + "' holding " + StorageName(storage) + " where " + expected +
           " was expected";
}
}  // namespace

PrefsStore::Found PrefsStore::Unreadable(const Row& row, const char* expected, std::string* stored,
                                         std::string* why) {
    if (stored) *stored = row.text;
    if (why) *why = Mistyped(row.type, row.storage, expected);
    return Found::Unreadable;
}

PrefsStore::Found PrefsStore::FindInt(std::string_view key, std::int64_t& value, std::string* stored,
                                      std::string* why) {
    Row row;
    if (FindRow(key, row) == Found::Absent) return Found::Absent;
    if (row.type == "int" && row.storage == SQLITE_INTEGER) {
        value = row.i;
        return Found::Value;
    }
    // A whole number kept as a float, as other engines' serialisers write it.
    if ((row.type == "int" || row.type == "float") && row.storage == SQLITE_FLOAT && std::isfinite(row.f) &&
        std::floor(row.f) == row.f && row.f >= -9.2e18 && row.f <= 9.2e18) {
        value = static_cast<std::int64_t>(row.f);
        return Found::Value;
    }
    return Unreadable(row, "an integer", stored, why);
}

PrefsStore::Found PrefsStore::FindFloat(std::string_view key, double& value, std::string* stored,
                                        std::string* why) {
    Row row;
    if (FindRow(key, row) == Found::Absent) return Found::Absent;
    if ((row.type == "float" || row.type == "int") &&
        (row.storage == SQLITE_FLOAT || row.storage == SQLITE_INTEGER)) {
        value = row.storage == SQLITE_FLOAT ? row.f : static_cast<double>(row.i);
        return Found::Value;
    }
    return Unreadable(row, "a number", stored, why);
}

PrefsStore::Found PrefsStore::FindString(std::string_view key, std::string& value, std::string* stored,
                                         std::string* why) {
    Row row;
    if (FindRow(key, row) == Found::Absent) return Found::Absent;
    if (row.type == "string" && row.storage == SQLITE_TEXT) {
        value = std::move(row.text);
        return Found::Value;
    }
    return Unreadable(row, "text", stored, why);
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) {
    std::int64_t v = 0;
    if (FindInt(key, v, nullptr, nullptr) != Found::Value) return defaultValue;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(v);
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) {
    Row row;
    if (FindRow(key, row) == Found::Absent || row.type != "float") return defaultValue;
    double f = row.f;
    if (row.storage == SQLITE_INTEGER)
        f = static_cast<double>(row.i);
    else if (row.storage != SQLITE_FLOAT)
        return defaultValue;
    // A float widened to double and narrowed back is the same float, bit for bit; a double
    // written by another program that does not fit a float is not one.
    if (std::isfinite(f) && std::fabs(f) > std::numeric_limits<float>::max()) return defaultValue;
    return static_cast<float>(f);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) {
    std::string value;
    if (FindString(key, value, nullptr, nullptr) != Found::Value) return std::string(defaultValue);
    return value;
}

std::string PrefsStore::KeepAside(std::string_view keyName, const std::string& text, const std::string& why) {
    const std::string key(keyName);
    // A different text found on a later start goes under the next free name.
    std::string aside = key + ".unreadable";
    for (int n = 2; HasKey(aside) && GetString(aside, "") != text; ++n)
        aside = key + ".unreadable." + std::to_string(n);
    BeginGroup();
    SetString(aside, text);
    DeleteKey(key);
    EndGroup();
    Log::Error("preferences: \"" + key + "\" could not be read (" + why +
               "); starting without it, the stored text is kept under \"" + aside + "\"");
    return aside;
}

int PrefsStore::ReadInt(std::string_view key, int defaultValue) {
    std::int64_t value = 0;
    std::string stored, why;
    switch (FindInt(key, value, &stored, &why)) {
        case Found::Absent:
            return defaultValue;
        case Found::Unreadable:
            KeepAside(key, stored, why);
            return defaultValue;
        case Found::Value:
            break;
    }
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
        return static_cast<int>(value);
    KeepAside(key, std::to_string(value), "a number that does not fit");
    return defaultValue;
}

void PrefsStore::BeginGroup() {
    if (groupDepth_++ > 0 || !impl_->db) return;
    std::string what;
    groupOpen_ = Exec(impl_->db, "BEGIN IMMEDIATE", &what);
    if (!groupOpen_)
        Log::Warn("preferences: a group of sets could not begin (" + what + "); each commits alone");
}

void PrefsStore::EndGroup() {
    if (groupDepth_ == 0 || --groupDepth_ > 0 || !groupOpen_) return;
    groupOpen_ = false;
    std::string what;
    if (Exec(impl_->db, "COMMIT", &what)) return;
    SetFailed("(a group of sets)", sqlite3_extended_errcode(impl_->db), what);
    Exec(impl_->db, "ROLLBACK", nullptr);
}

bool PrefsStore::HasKey(std::string_view key) {
    sqlite3_stmt* s = impl_->select.s;
    if (!s) return false;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    bool found = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return found;
}

bool PrefsStore::Set(std::string_view key, const char* type, int kind, std::int64_t i, double f,
                     std::string_view str) {
    sqlite3_stmt* s = impl_->upsert.s;
    if (!s) {
        SetFailed(key, -1, "the store is closed");
        return false;
    }
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, 2, type, -1, SQLITE_STATIC);
    if (kind == kKindInt)
        sqlite3_bind_int64(s, 3, i);
    else if (kind == kKindFloat)
        sqlite3_bind_double(s, 3, f);
    else
        sqlite3_bind_text(s, 3, str.data(), static_cast<int>(str.size()), SQLITE_STATIC);
    // Outside a transaction each step commits on its own.
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc == SQLITE_DONE) return true;
    SetFailed(key, sqlite3_extended_errcode(impl_->db), sqlite3_errmsg(impl_->db));
    return false;
}

void PrefsStore::SetFailed(std::string_view key, int code, const std::string& why) {
    ++failedSets_;
    lastFailure_ = why;
    // Each kind once: a full disk fails every set of the run, and one line says it.
    for (int logged : loggedFailures_)
        if (logged == code) return;
    loggedFailures_.push_back(code);
    Log::Error("preferences: \"" + std::string(key) + "\" not saved (" + why +
               "); further failures of this kind are counted, not logged");
}

bool PrefsStore::SetInt(std::string_view key, int value) {
    return Set(key, "int", kKindInt, value, 0, {});
}

bool PrefsStore::SetFloat(std::string_view key, float value) {
    if (value != value) {
        SetFailed(key, -2, "not a number");
        return false;
    }
    return Set(key, "float", kKindFloat, 0, static_cast<double>(value), {});
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
    return Set(key, "string", kKindString, 0, 0, value);
}

bool PrefsStore::DeleteKey(std::string_view key) {
    sqlite3_stmt* s = impl_->remove.s;
    if (!s) return false;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
}

void PrefsStore::Checkpoint() {
    if (!impl_->db || path_.empty()) return;
    int rc = sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK)
        Log::Error("preferences: checkpoint of " + path_.string() + " failed (" + sqlite3_errmsg(impl_->db) +
                   ")");
}

std::string PrefsStore::IntegrityCheck() {
    if (!impl_->db) return "closed";
    std::string error;
    std::optional<std::string> r = QueryText(impl_->db, "PRAGMA integrity_check", &error);
    return r ? *r : error;
}

}  // namespace hi
