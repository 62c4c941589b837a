#pragma once

#include <string>
#include <vector>

namespace engine {

/// A font folder for desktop tests, tools and the demo, made from Debian's font packages: the
/// Latin, Cyrillic, Greek, Arabic and Persian font (fonts-dejavu-core) as "arial.ttf", the name
/// the game asks for, and beside it the fallbacks, named so that their file-name order is the
/// fallback order: Devanagari (fonts-lohit-deva), Thai (fonts-tlwg-garuda-ttf), Korean
/// (fonts-lexi-gulim), then Chinese and Japanese (fonts-droid-fallback, which has only a few
/// Hangul syllables and so comes last). Together they cover the game's 28 interface languages.
/// The shipped game brings its own fonts.
class SystemFontFolder {
public:
    /// The system font files used, primary first.
    static const std::vector<std::string>& sourceFiles();
    /// Copies the fonts into `folder` (created when missing; existing files are kept): the
    /// primary as "arial.ttf", fallback n as "fallback-<n>-<its own name>". Returns false
    /// (logged) when a font is missing on this machine; the ones present are still copied.
    static bool populate(const std::string& folder);
};

}  // namespace engine
