#pragma once

#include <functional>
#include <string>

namespace engine {

/// The system's open-an-address service: shows a web page in the default browser.
///
/// Only web addresses are passed on: "http://" or "https://" (scheme in any case) followed by
/// at least one character, with no spaces or control characters. Anything else is refused with
/// a log line and gives false.
///
/// The default handler starts "xdg-open" with the address as its single argument: directly,
/// without a shell, detached (the game does not wait for the browser, and no child is left
/// behind unreaped). It answers whether the opener could be started. Main thread only.
class UrlOpener {
public:
    /// Opens an accepted address; true when it was handed on.
    using Handler = std::function<bool(const std::string& url)>;

    static bool openURL(const std::string& url);
    /// Replaces what openURL calls for accepted addresses (tests, other platforms); null
    /// restores the default handler.
    static void setHandler(Handler handler);
    static bool isWebAddress(const std::string& url);
};

}  // namespace engine
