#pragma once

#include <string>
#include <vector>

namespace assetgen {

class FontSet;

/// The sprite sheets the dialogs load while they are open, one build command each, named after
/// the sheet: "LayerChalleng" (ChallengeSheet), "LayerTheme" (ThemeSheet, which reads the built
/// tables), "LayerGuide" (GuideSheet, which reads the built green table) and "LayerRate"
/// (RateSheet).
class DialogSheets {
public:
    /// The four sheet names, in the order above.
    static const std::vector<std::string>& names();
    static bool isSheet(const std::string& name);

    /// Draws sheet `name` and writes "<folder>/<name>.plist" and ".png". `folder` is the
    /// resource folder: the sheets that show tables read them from it. False (with a message)
    /// on failure.
    static bool write(const std::string& name, const FontSet& fonts, const std::string& folder);

    /// Every frame name of sheet `name`, in drawing order; empty for another name.
    static std::vector<std::string> frameNames(const std::string& name);
    /// The frames of sheet `name` drawn for nine-slicing.
    static std::vector<std::string> nineSliceNames(const std::string& name);
};

}  // namespace assetgen
