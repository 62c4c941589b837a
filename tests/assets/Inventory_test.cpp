// The resource inventory: every sprite frame and file the game names, expanded from its printf
// pattern, must be in the built resource folder. Frames are looked up in the sheets the game
// loads (read as the game reads them); files are looked up on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assets/BuiltResources.h"
#include "engine/core/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/testing/TestHarness.h"
#include "lang/MultiLangManager.h"

namespace {

using Values = std::vector<std::string>;

// Both ends are included: range(-1, 23) gives 25 strings from "-1" to "23". If last is below first
// the list is empty, and a pattern using it would expand to no names at all.
Values range(int first, int last) {
    Values values;
    for (int i = first; i <= last; ++i) {
        values.push_back(std::to_string(i));
    }
    return values;
}

// The values follow the language numbers from 0. The flag picks which of MultiLangManager's two
// forms is returned: the short one fills the daily-result titles, the other the sheet, string
// table and title paths.
Values languages(bool shortForm) {
    Values values;
    for (int language = 0; language < MultiLangManager::kLanguageCount; ++language) {
        values.push_back(MultiLangManager::toString(language, shortForm));
    }
    return values;
}

// Decides where a name is looked for: Frame asks the sprite frame cache, File asks the disk.
enum class Kind { Frame, File };

/// A name pattern: each "%d" or "%s" in turn takes every value of its list.
struct Pattern {
    Kind kind;
    std::string pattern;
    // One list per placeholder, in the order they appear in the pattern. It is empty for a plain
    // name, which then expands to itself.
    std::vector<Values> values;
};

/// Every name of `pattern`, the first placeholder varying slowest.
void expand(const std::string& pattern, const std::vector<Values>& values, std::size_t index, Values& out) {
    // Takes whichever placeholder comes first. npos is the largest size_t, so a kind that is
    // absent loses the comparison, and the result is npos only when neither is left.
    const std::size_t at = std::min(pattern.find("%d"), pattern.find("%s"));
    // The recursion ends when no placeholder or no list remains. With too few lists the leftover
    // "%d" stays in the name and is looked up literally, so it would turn up as missing.
    if (at == std::string::npos || index >= values.size()) {
        out.push_back(pattern);
        return;
    }
    for (const std::string& value : values[index]) {
        // Each value replaces the two characters of the placeholder, and the next level searches
        // the new string with the next list. "game_img_num_%s_%d.png" with y, g and 0 to 9 gives
        // y_0 to y_9, then g_0 to g_9: 20 names. The search restarts at the beginning, so a value
        // must not itself contain a placeholder.
        expand(pattern.substr(0, at) + value + pattern.substr(at + 2), values, index + 1, out);
    }
}

// Kept without an extension because each name is used twice: with ".plist" to load the sheet, and
// with both ".plist" and ".png" in the file patterns.
const Values kSheets = {"common", "cards", "GameScene", "LayerGuide", "LayerRate", "LayerChalleng", "LayerTheme"};

/// The frame lists of every sprite sheet: the seven of the game and the 28 localised ones.
Values sheetFiles() {
    Values plists;
    for (const std::string& sheet : kSheets) {
        plists.push_back(sheet + ".plist");
    }
    // These paths are relative to the resource folder and match the "language/%s.plist" file
    // pattern in inventory().
    for (const std::string& file : languages(false)) {
        plists.push_back("language/" + file + ".plist");
    }
    return plists;
}

// Builds the whole table on each call. Lists used by several patterns are named first, so a change
// to one of them reaches every pattern that uses it.
std::vector<Pattern> inventory() {
    const Values faces = range(1, 6);
    const Values suits = range(0, 3);
    const Values files = languages(false);
    const Values codes = languages(true);
    const Values titles = {"newbest.png", "classic_challenge_title.png", "classic_cup_title.png", "reward.png"};
    // Paths without an ending, since each skeleton needs two files: "anim/claim" stands for
    // "anim/claim.ExportJson" and "anim/claim0.png".
    const Values skeletons = {"anim/CardCollect",    "anim/magicwand", "anim/claimwand",
                              "anim/coin_light",     "anim/shop_coin", "anim/dc_light",
                              "anim/congratulation", "anim/claim",     "loading"};
    // Names without folder or ending; the pattern adds "audio/" and ".mp3". The numbered score
    // sounds and the button click have patterns of their own.
    const Values sounds = {"click_setting",     "flip",        "flip_over",    "deal",
                           "card_move_1",       "card_move_2", "card_shake",   "undo",
                           "use_magic",         "add_magic",   "collect_coin", "harp_flourish",
                           "win_anime",         "you_win",     "no_move",      "game_window_open",
                           "game_window_close", "hint_button", "switch_page",  "reward",
                           "star_fly",          "crown_down"};
    // The lists of a row multiply: six faces by thirteen values is 78 names for the black values
    // alone. The row with three placeholders writes out its faces because it leaves out 2, giving
    // 5 x 4 x 3 = 60 names. A row with {} is a single plain name.
    return {
        // Cards.
        {Kind::Frame, "card_%d_0.png", {range(1, 24)}},
        {Kind::Frame, "card_%d_1.png", {faces}},
        {Kind::Frame, "card_%d_valueBlack_%d.png", {faces, range(1, 13)}},
        {Kind::Frame, "card_%d_valueRed_%d.png", {faces, range(1, 13)}},
        {Kind::Frame, "card_%d_colorSmall_%d.png", {faces, suits}},
        {Kind::Frame, "card_%d_colorBig_%d.png", {faces, suits}},
        {Kind::Frame, "card_%d_colorBig_%d_%d.png", {{"1", "3", "4", "5", "6"}, suits, range(11, 13)}},
        // Table, menu bar and end of game.
        {Kind::Frame, "game_img_num_%s_symble.png", {{"y", "g"}}},
        {Kind::Frame, "game_img_num_%s_%d.png", {{"y", "g"}, range(0, 9)}},
        {Kind::Frame, "game_icon_coin.png", {}},
        {Kind::Frame, "card_img_num_%d.png", {range(0, 9)}},
        {Kind::Frame, "card_img_light_hint.png", {}},
        {Kind::Frame, "classic_game_card_shadow.png", {}},
        {Kind::Frame, "game_img_eff_%s.png", {{"rain", "snow"}}},
        {Kind::Frame, "win_img_star_%d.png", {range(1, 2)}},
        {Kind::Frame, "win_img_num_%d.png", {range(1, 2)}},
        {Kind::Frame,
         "win_img_title_%s.png",
         {{"en", "ar", "zhs", "zht", "de", "es", "fa", "fr", "id", "it", "ja", "ko", "pt", "ru", "tr"}}},
        {Kind::Frame, "cwin_img_crown_1.png", {}},
        {Kind::Frame, "cwin_img_num_3.png", {}},
        {Kind::Frame, "cwin_img_title_%s.png", {codes}},
        // Shared interface.
        {Kind::Frame, "common/circle_progress.png", {}},
        {Kind::Frame, "common/classic_com_shadow.png", {}},
        {Kind::Frame, "common/classic_set_%s.png", {{"offbg", "onbg", "btn_switch"}}},
        {Kind::Frame, "common/classic_com_%s.png", {{"selectbg", "select", "line_gray"}}},
        {Kind::Frame, "common_img_alpha.png", {}},
        // Dialog sheets.
        {Kind::Frame, "LayerChalleng/classic_challenge_datebg2.png", {}},
        {Kind::Frame, "LayerChalleng/classic_challenge_crown.png", {}},
        {Kind::Frame, "LayerChalleng/cup/classic_challenge_cup_2021_%d.png", {range(1, 12)}},
        {Kind::Frame, "LayerTheme/classic_themes_tab%d_%d.png", {range(1, 4), range(1, 2)}},
        {Kind::Frame, "LayerTheme/table/classic_themes_btn_bg%d.png", {range(-1, 23)}},
        {Kind::Frame, "LayerTheme/table/classic_themes_mask.png", {}},
        {Kind::Frame, "LayerTheme/cardface/classic_themes_progressbar.png", {}},
        {Kind::Frame, "LayerTheme/eff/classic_themes_btn_ef%d.png", {range(0, 2)}},
        {Kind::Frame, "LayerGuide/classic_rule_pic%d.jpg", {range(1, 6)}},
        // Localised titles, under the title sprite's and the layers' names.
        {Kind::Frame, "%s/%s", {files, titles}},
        {Kind::Frame, "language/%s/%s", {files, titles}},
        // Sheets, pictures, skeletons and particles.
        {Kind::File, "%s.plist", {kSheets}},
        {Kind::File, "%s.png", {kSheets}},
        {Kind::File, "language/%s.plist", {files}},
        {Kind::File, "language/%s.png", {files}},
        {Kind::File, "background/game_bg_%d.jpg", {range(1, 23)}},
        {Kind::File, "background/classic_shop_bg.png", {}},
        {Kind::File, "loading.jpg", {}},
        {Kind::File, "%s.ExportJson", {skeletons}},
        {Kind::File, "%s0.png", {skeletons}},
        {Kind::File, "particle/%s.plist", {{"trophyloading_1", "crown_tail_1"}}},
        // Sounds.
        {Kind::File, "audio/score_%d.mp3", {range(1, 10)}},
        {Kind::File, "audio/%s.mp3", {sounds}},
        {Kind::File, "audio_btn_click.mp3", {}},
        // Font, string tables and data.
        {Kind::File, "fonts/arial.ttf", {}},
        {Kind::File, "fonts/win_rank_num.png", {}},
        {Kind::File, "language/%s.xml", {files}},
        {Kind::File, "data/language_support.json", {}},
        {Kind::File, "data/spade_path.json", {}},
        {Kind::File, "Configs/Configs.plist", {}},
    };
}

}  // namespace

// Loads the sheets first, then expands every pattern and collects the names that are not found, so
// one run reports all the gaps together.
TEST(Inventory, EveryFrameAndFileTheGameNamesIsInTheBuiltResources) {
    // Declared before the resources, so it is built first and destroyed last, after the cache has
    // been emptied at the end of the test.
    engine::TestHarness harness;
    const assettest::BuiltResources resources;
    engine::FileUtils* files = engine::FileUtils::getInstance();

    // Every sheet the game loads; a missing sheet shows up as its missing frames and files.
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const std::string& sheet : sheetFiles()) {
        // Checking first lets the test carry on without a sheet and still list everything else
        // that is missing.
        if (files->isFileExist(sheet)) {
            cache->addSpriteFramesWithFile(sheet);
        }
    }

    std::vector<std::string> missing;
    std::size_t checked = 0;
    for (const Pattern& pattern : inventory()) {
        Values names;
        expand(pattern.pattern, pattern.values, 0, names);
        for (const std::string& name : names) {
            // Counts expanded names, not patterns, to give the failure message its total.
            ++checked;
            // Frames depend on the sheets loaded above. Files are looked for directly under the
            // build's resource folder, not through the search path, and a folder with the right
            // name does not count.
            const bool present =
                pattern.kind == Kind::Frame
                    ? cache->hasSpriteFrame(name)
                    : std::filesystem::is_regular_file(std::string(BRAMBLETON_RESOURCE_DIR) + "/" + name);
            if (!present) {
                missing.push_back(name);
            }
        }
    }
    // One name per line, each with its own line break in front, so the list starts below the
    // message's colon.
    std::string list;
    for (const std::string& name : missing) {
        list += "\n  " + name;
    }
    // An EXPECT and not an ASSERT, because an ASSERT would leave the test here and skip the
    // clean-up below.
    EXPECT_TRUE(missing.empty()) << missing.size() << " of " << checked << " names are missing from "
                                 << BRAMBLETON_RESOURCE_DIR << ":" << list;

    // Empties the shared cache, so that a later test in the same process finds no frames it did
    // not load itself.
    cache->removeSpriteFrames();
}
