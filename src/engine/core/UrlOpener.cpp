#include "engine/core/UrlOpener.h"

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Two forks: the middle child starts the opener and leaves at once, so the opener is adopted by
// the system and nothing waits for it; the game only waits for the middle child.
bool spawnXdgOpen(const std::string& url) {
    const pid_t middle = fork();
    if (middle < 0) {
        return false;
    }
    if (middle == 0) {
        const pid_t opener = fork();
        if (opener == 0) {
            const int devnull = open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                dup2(devnull, STDIN_FILENO);
                dup2(devnull, STDOUT_FILENO);
                dup2(devnull, STDERR_FILENO);
            }
            char program[] = "xdg-open";
            std::string argument = url;
            char* argv[] = {program, argument.data(), nullptr};
            execvp(program, argv);
            _exit(127);
        }
        _exit(opener < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(middle, &status, 0) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

UrlOpener::Handler& handler() {
    static UrlOpener::Handler current;
    return current;
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
    std::size_t i = 0;
    for (; prefix[i] != '\0'; ++i) {
        if (i >= text.size() ||
            std::tolower(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(prefix[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool UrlOpener::isWebAddress(const std::string& url) {
    std::size_t prefix = 0;
    if (startsWithNoCase(url, "https://")) {
        prefix = 8;
    } else if (startsWithNoCase(url, "http://")) {
        prefix = 7;
    } else {
        return false;
    }
    if (url.size() <= prefix) {
        return false;
    }
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

bool UrlOpener::openURL(const std::string& url) {
    if (!isWebAddress(url)) {
        log("UrlOpener: refused \"%s\": not a web address", url.c_str());
        return false;
    }
    const bool opened = handler() ? handler()(url) : spawnXdgOpen(url);
    if (!opened) {
        log("UrlOpener: cannot open %s", url.c_str());
    }
    return opened;
}

void UrlOpener::setHandler(Handler next) {
    handler() = std::move(next);
}

}  // namespace engine
