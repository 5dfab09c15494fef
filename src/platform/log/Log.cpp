#include "platform/log/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <exception>
#include <memory>

namespace hi {
namespace {

struct LogState {
    std::shared_ptr<spdlog::sinks::sink> console;
    std::shared_ptr<spdlog::logger> logger;
    LogState() {
        console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        logger = std::make_shared<spdlog::logger>("harvester", console);
        logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
        logger->set_level(spdlog::level::info);
        // What was logged reaches the file within a second, and at once for an error, so a
        // crash or a kill keeps the lines that tell what happened.
        spdlog::register_logger(logger);
#ifdef __EMSCRIPTEN__
        // The page has no threads for a timed flush; a line in its memory file costs little.
        logger->flush_on(spdlog::level::info);
#else
        logger->flush_on(spdlog::level::err);
        spdlog::flush_every(std::chrono::seconds(1));
#endif
    }
};

LogState& State() {
    static LogState s;
    return s;
}

}  // namespace

bool Log::OpenFile(const std::filesystem::path& dataDir) {
    const std::string path = (dataDir / "harvester.log").string();
    std::shared_ptr<spdlog::sinks::basic_file_sink_mt> file;
    try {
        file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path);
    } catch (const std::exception& e) {
        // The game goes on with the console only; one line says why.
        State().logger->warn("log file {} cannot be opened ({}); logging to the console only", path,
                             e.what());
        return false;
    }
    file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    State().logger->sinks().push_back(file);
    return true;
}

void Log::Info(std::string_view message) {
    State().logger->info("{}", message);
}
void Log::Warn(std::string_view message) {
    State().logger->warn("{}", message);
}
void Log::Error(std::string_view message) {
    State().logger->error("{}", message);
}

void Log::SetConsole(bool on) {
    State().console->set_level(on ? spdlog::level::trace : spdlog::level::off);
}

void Log::Flush() {
    State().logger->flush();
}

}  // namespace hi
