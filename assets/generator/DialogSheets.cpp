/*
 * Routes a sheet name to the class that draws it, through a chain of string comparisons in each
 * lookup. The chains repeat the literals of names(), which must match letter for letter, so a new
 * sheet needs an entry there and a branch in both write and frameNames.
 */
#include "DialogSheets.h"

#include "ChallengeSheet.h"
#include "GuideSheet.h"
#include "RateSheet.h"
#include "ThemeSheet.h"

namespace assetgen {

const std::vector<std::string>& DialogSheets::names() {
    static const std::vector<std::string> kNames = {"LayerChalleng", "LayerTheme", "LayerGuide", "LayerRate"};
    return kNames;
}

bool DialogSheets::isSheet(const std::string& name) {
    for (const std::string& sheet : names()) {
        if (sheet == name) {
            return true;
        }
    }
    return false;
}

bool DialogSheets::write(const std::string& name, const FontSet& fonts, const std::string& folder) {
    if (name == "LayerChalleng") {
        return ChallengeSheet().write(folder);
    }
    if (name == "LayerTheme") {
        return ThemeSheet().write(folder);
    }
    if (name == "LayerGuide") {
        return GuideSheet(fonts).write(folder);
    }
    if (name == "LayerRate") {
        return RateSheet().write(folder);
    }
    return false;
}

std::vector<std::string> DialogSheets::frameNames(const std::string& name) {
    if (name == "LayerChalleng") {
        return ChallengeSheet::frameNames();
    }
    if (name == "LayerTheme") {
        return ThemeSheet::frameNames();
    }
    if (name == "LayerGuide") {
        return GuideSheet::frameNames();
    }
    if (name == "LayerRate") {
        return RateSheet::frameNames();
    }
    return {};
}

std::vector<std::string> DialogSheets::nineSliceNames(const std::string& name) {
    if (name == "LayerTheme") {
        return ThemeSheet::nineSliceNames();
    }
    // LayerTheme alone has nine-slice frames. The other three sheets and an unknown name both end
    // here, so an empty list does not mean the name is wrong.
    return {};
}

}  // namespace assetgen
