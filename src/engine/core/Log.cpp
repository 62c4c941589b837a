#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool toStderr = true;
    std::FILE* file = nullptr;
};

LogState& state() {
    static LogState* s = new LogState();  // never destroyed: logging may happen during exit
    return *s;
}

}  // namespace

void log(const char* format, ...) {
    char stackBuffer[1024];
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, args);
    va_end(args);
    if (needed < 0) {
        va_end(copy);
        return;
    }
    if (static_cast<std::size_t>(needed) < sizeof stackBuffer) {
        va_end(copy);
        Log::write(std::string(stackBuffer, static_cast<std::size_t>(needed)));
        return;
    }
    std::string line(static_cast<std::size_t>(needed), '\0');
    std::vsnprintf(line.data(), line.size() + 1, format, copy);
    va_end(copy);
    Log::write(line);
}

void Log::write(const std::string& line) {
    LogState& s = state();
    std::map<int, Sink> sinks;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.toStderr) {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
        if (s.file != nullptr) {
            std::fprintf(s.file, "%s\n", line.c_str());
            std::fflush(s.file);
        }
        if (s.sinks.empty()) {
            return;
        }
        sinks = s.sinks;  // a sink may add or remove sinks
    }
    for (auto& entry : sinks) {
        entry.second(line);
    }
}

int Log::addSink(Sink sink) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    const int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sinks.erase(id);
}

void Log::setStderrEnabled(bool enabled) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.toStderr = enabled;
}

bool Log::setLogFile(const std::string& path) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file != nullptr) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) {
        return true;
    }
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

LogCapture::LogCapture()
    : m_sinkId(Log::addSink([this](const std::string& line) { m_lines.push_back(line); })) {}

LogCapture::~LogCapture() { Log::removeSink(m_sinkId); }

bool LogCapture::contains(const std::string& text) const {
    for (const std::string& line : m_lines) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
