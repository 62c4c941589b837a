#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// printf-style line to the debug log. The text is written as given; no level or prefix is
/// added (the game's own lines carry their prefixes, for example "Korrath ").
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Where debug log lines go. By default: standard error only. The desktop start-up adds a log
/// file in the writable folder; tests add a capturing sink. Safe to call from any thread.
class Log {
public:
    using Sink = std::function<void(const std::string& line)>;

    static void write(const std::string& line);

    /// Adds a sink that receives every later line; returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);

    static void setStderrEnabled(bool enabled);
    /// Appends lines to the file at `path` (created when missing); an empty path closes it.
    /// Returns false when the file cannot be opened.
    static bool setLogFile(const std::string& path);
};

/// Collects log lines while it lives; for tests and tools.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    bool contains(const std::string& text) const;
    void clear() { m_lines.clear(); }

private:
    std::vector<std::string> m_lines;
    int m_sinkId;
};

}  // namespace engine
