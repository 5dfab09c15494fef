// Preloaded into the game by tests (LD_PRELOAD): the process is killed (SIGKILL, as a player's
// device would end it) right after the preference store has written the key named by the
// environment variable HI_KILL_AFTER_SET, before anything else runs. Sets the game groups
// into one transaction are then all kept or none; sets that commit on their own stay.

#include <dlfcn.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int sqlite3_step(sqlite3_stmt* stmt) {
    using Step = int (*)(sqlite3_stmt*);
    static const Step real = reinterpret_cast<Step>(dlsym(RTLD_NEXT, "sqlite3_step"));
    static const char* key = std::getenv("HI_KILL_AFTER_SET");
    const int rc = real(stmt);
    if (!key || rc != SQLITE_DONE) return rc;
    const char* sql = sqlite3_sql(stmt);
    if (!sql || std::strncmp(sql, "INSERT INTO prefs", 17) != 0) return rc;
    // The bound values are still in place: the key is the first of them.
    char* expanded = sqlite3_expanded_sql(stmt);
    const std::string bound = std::string("VALUES ('") + key + "',";
    const bool hit = expanded && std::strstr(expanded, bound.c_str());
    sqlite3_free(expanded);
    if (hit) kill(getpid(), SIGKILL);
    return rc;
}
