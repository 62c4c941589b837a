#pragma once

#include <string>
#include <vector>

namespace assetgen {

class FontSet;

/// The game's skeletal animations, each written as "<base>.ExportJson" with its one sheet
/// "<base>0.plist" + "<base>0.png" beside it (found by the engine as the file's numbered sheet).
/// Frame names carry the armature's name as a folder ("magicwand/tip.png"), so the sheets never
/// share a name in the sprite-frame cache. All at 30 frames per second; positions in points with
/// the armature's origin at the point the game places.
///
/// | Base | Armature | Movements |
/// |---|---|---|
/// | loading | loading | Animation1 (loop 1.6 s): four suit tokens hop in a wave |
/// | anim/CardCollect | CardCollect | Animation1 (0.43 s): a flash and sparkles over a 92 × 130 card; bounds 98 × 152 |
/// | anim/magicwand | magicwand | Animation1 (1 s): the wand swings and strikes a card 30 left of and 55 below the origin |
/// | anim/claimwand | claimwand | Animation1 (1.2 s): the wand appears in a burst of light and ends at rest |
/// | anim/coin_light | coin_light | Animation1 (0.6 s): a coin burst, drawn for showing at 3 × |
/// | anim/shop_coin | shop_coin | Animation1 (loop 2 s): a shining coin pile |
/// | anim/dc_light | dc_light | normal (loop 2.4 s) cup glow; appear (1.2 s) burst ending on normal's first pose |
/// | anim/congratulation | congratulation | light (1 s) then light_2 (loop 4 s) rays; flag (0.8 s) banner with text bones |
/// | anim/claim | claim | Animation1 (loop 3 s): rays and sparkles behind a reward |
///
/// Text bones of "congratulation" (shown while "flag" plays): "text" and its shadow
/// "text_shadow", centred on the banner; the game shows the same text on both
/// (Bone::replaceDisplayWithText on display 0) at font size kFlagFontSize, scaled down to at most
/// kFlagTextWidth points wide. The bones' colours tint the white label (cream text, dark red
/// shadow 3 points lower). Until the game sets a text they show an English stand-in lettered in
/// the font role "text" (the game's label font, "fonts/arial.ttf"), "label" when it is missing.
class ArmatureAssets {
public:
    static constexpr double kFlagFontSize = 34.0;
    static constexpr double kFlagTextWidth = 340.0;

    explicit ArmatureAssets(const FontSet& fonts) : m_fonts(fonts) {}

    /// Writes every skeleton under `folder`; false (with a message) when one cannot be written.
    bool write(const std::string& folder) const;

    /// The skeleton bases in writing order ("loading", "anim/CardCollect", ...).
    static std::vector<std::string> bases();

private:
    const FontSet& m_fonts;
};

}  // namespace assetgen
