#include "platform/log/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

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
    }
};

LogState& State() {
    static LogState s;
    return s;
}

}  // namespace

void Log::OpenFile(const std::filesystem::path& dataDir) {
    auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>((dataDir / "harvester.log").string());
    file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    State().logger->sinks().push_back(file);
}

void Log::Info(std::string_view message) {
    State().logger->info("{}", message);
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
