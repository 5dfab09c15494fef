#include "platform/log/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <memory>
#include <mutex>

#include "platform/system/RegularFile.h"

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

// The log file in the data folder, opened by the game itself so that a link of its name is
// not followed and a FIFO is not waited on.
class DataFileSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit DataFileSink(std::unique_ptr<OutFile> file) : file_(std::move(file)) {}

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t line;
        formatter_->format(msg, line);
        file_->Write(std::string_view(line.data(), line.size()));
    }
    void flush_() override { file_->Flush(); }

private:
    std::unique_ptr<OutFile> file_;
};

LogState& State() {
    static LogState s;
    return s;
}

}  // namespace

bool Log::OpenFile(const std::filesystem::path& dataDir) {
    const std::string path = (dataDir / "harvester.log").string();
    auto out = std::make_unique<OutFile>();
    std::string why;
    if (!out->Open(path, OutFile::Mode::Append, Links::Refuse, why)) {
        // The game goes on with the console only; one line says why.
        State().logger->warn("log file {} cannot be opened ({}); logging to the console only", path, why);
        return false;
    }
    auto file = std::make_shared<DataFileSink>(std::move(out));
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
