#pragma once

#include <string>
#include <vector>

namespace assetgen {

/// The 28 localised sheets "language/<file>.plist" + ".png" (<file> the language's file name:
/// "english", "chinese", ..., "malay"), each holding the language's four title pictures
/// (TitlePainter, texts from TitleTexts):
///
/// | Picture | Kind |
/// |---|---|
/// | "newbest.png" | NewBest |
/// | "classic_challenge_title.png" | DailyChallenge |
/// | "classic_cup_title.png" | Trophies |
/// | "reward.png" | Reward |
///
/// Every picture is listed under two frame names for the same rectangle: "<file>/<picture>"
/// (looked up by the title sprites) and "language/<file>/<picture>" (the layers' localised
/// images).
class LanguageSheets {
public:
    /// `resourceFolder`: the built resource folder; its "fonts/arial.ttf" and that folder's
    /// fallback fonts draw the lettering.
    explicit LanguageSheets(std::string resourceFolder) : m_resourceFolder(std::move(resourceFolder)) {}

    /// Writes every sheet into "<folder>/language/". False (with a message) when a text cannot
    /// be shaped or a file cannot be written.
    bool write(const std::string& folder) const;

    /// The four picture names, in the order of the game's title numbers.
    static std::vector<std::string> pictureNames();

    /// `plist` (a frame list written by SheetPacker) with a second entry for each frame of
    /// `names`, under "<prefix><name>", pointing at the same rectangle.
    static std::string withAliases(const std::string& plist, const std::vector<std::string>& names,
                                   const std::string& prefix);

private:
    std::string m_resourceFolder;
};

}  // namespace assetgen
