// themes-shots: draws the themes screens off screen and writes PNGs to look at, in English,
// Arabic, Japanese and Thai: the four tabs of the themes screen (tables with the photo picker and
// an own photo, card backs with a few bought, card faces with face 5 partly bought, effects), the
// card list of face 5 (in use), face 1 (usable) and face 3 (locked, no cup), and the unlock
// notices of a back and of a face card (720 x 1280).
//
//   themes-shots [--resources DIR] OUT_DIR
//
// DIR is the built resource folder (default: ../resources beside this program, which is
// build/resources). The settings store and the photo of the run live in a scratch folder.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/sdl/OffscreenCapture.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/core/ScratchFolder.h"
#include "engine/core/UserDefault.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "lang/MultiLangManager.h"
#include "platform/HostBridge.h"
#include "platform/PlatformFunc.h"
#include "player/GameData.h"
#include "player/UDManager.h"
#include "theme/ThemeEnum.h"
#include "theme/ThemesCardDialog.h"
#include "theme/ThemesDialog.h"
#include "theme/ThemesDialogs.h"
#include "theme/ThemesManager.h"
#include "theme/ThemesUnlockDialog.h"
#include "ui/LayerHandler.h"
#include "util/ResourceHandler.h"
#include "util/ToolResources.h"
#include "view/CardNode.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

/// A host that offers the photo picker.
class PhotoHost : public HostBridge {
public:
    bool supportCustom() override { return true; }
};

struct Shot {
    std::string name;
    std::function<void(TestHarness&)> show;
};

struct Language {
    const char* code;
    GameLanguage language;
};

/// Frames until `ready` (the sheet is decoded in the background; 5 s at most), then `seconds`.
void waitFor(TestHarness& harness, const std::function<bool()>& ready, float seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!ready() && std::chrono::steady_clock::now() < deadline) {
        harness.stepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    harness.stepSeconds(seconds);
}

ThemesDialog* openThemes(TestHarness& harness, ThemeEnum tab) {
    auto* dialog = dynamic_cast<ThemesDialog*>(LayerHandler::getInstance()->open(DIALOG_THEMES, -1));
    if (dialog == nullptr) {
        return nullptr;
    }
    waitFor(harness, [dialog] { return dialog->getScrollView() != nullptr; }, 0.5f);
    dialog->selectTab(tab);
    harness.stepSeconds(0.1f);
    return dialog;
}

/// The player's state of every shot: 2350 gold, backs 7 and 12 bought (12 current), face 5 with
/// a few cards bought and current (face 6 standing in), table 11, snow, a photo of their own.
void preparePlayer(const std::string& photo) {
    Random::seed(20270102u);
    ThemesManager* themes = ThemesManager::getInstance();
    GameData::getInstance()->setGameGold(2350);
    themes->setUnlockCardBack(7);
    themes->setUnlockCardBack(12);
    themes->setCardBackID(12);
    for (int i = 0; i < 9; ++i) {
        themes->unlockCardFaceRandom(5);
    }
    themes->setCardFaceID(5);
    themes->setCardTableID(11);
    themes->setCardEffectID(1);
    UDManager::getInstance()->setCustomBgPath(photo);
}

}  // namespace

int main(int argc, char** argv) {
    ShotsArguments args;
    if (!readShotsArguments(argc, argv, "themes-shots", "[--resources DIR] OUT_DIR", {}, args)) {
        return 2;
    }
    if (!useToolResourceFolder("themes-shots", args.resources)) {
        return 1;
    }
    const std::string& output = args.output;
    const std::string& resources = args.resources;
    const ScratchFolder scratch("brambleton-themes-shots");
    fs::create_directories(output);
    const std::string photo = scratch.path() + "custom_bg.jpg";
    std::error_code copyError;
    fs::copy_file(fs::path(resources) / "background" / "game_bg_17.jpg", photo, copyError);
    UserDefault::getInstance()->openFile(scratch.path() + "settings.sqlite");
    PlatformFunc::setHost(std::make_shared<PhotoHost>());
    UDManager::getInstance()->init();
    GameData::getInstance()->init();
    ThemesManager::getInstance()->init();
    ThemesManager::getInstance()->initThemeID();
    preparePlayer(photo);
    registerThemesDialogs();

    const std::vector<Shot> shots = {
        {"tables", [](TestHarness& h) { openThemes(h, THEME_CARD_TABLE); }},
        {"backs", [](TestHarness& h) { openThemes(h, THEME_CARD_BACK); }},
        {"faces", [](TestHarness& h) { openThemes(h, THEME_CARD_FACE); }},
        {"effects", [](TestHarness& h) { openThemes(h, THEME_CARD_EFFECT); }},
        {"face_cards",
         [](TestHarness& h) {
             openThemes(h, THEME_CARD_FACE);
             LayerHandler::getInstance()->open(DIALOG_THEMES_CARD, 5);
             h.stepSeconds(0.5f);
         }},
        {"face_cards_usable",
         [](TestHarness& h) {
             openThemes(h, THEME_CARD_FACE);
             LayerHandler::getInstance()->open(DIALOG_THEMES_CARD, 1);
             h.stepSeconds(0.5f);
         }},
        {"face_cards_locked",
         [](TestHarness& h) {
             openThemes(h, THEME_CARD_FACE);
             LayerHandler::getInstance()->open(DIALOG_THEMES_CARD, 3);
             h.stepSeconds(0.5f);
         }},
        {"unlock_back",
         [](TestHarness& h) {
             openThemes(h, THEME_CARD_BACK);
             ThemesUnlockDialog::openFor(THEME_CARD_BACK, 12, -1);
             h.stepSeconds(0.8f);
         }},
        {"unlock_face",
         [](TestHarness& h) {
             openThemes(h, THEME_CARD_FACE);
             ThemesUnlockDialog::openFor(THEME_CARD_FACE, 5, 47);
             h.stepSeconds(0.8f);
         }},
    };
    const Language languages[] = {
        {"en", LANG_ENGLISH}, {"ar", LANG_ARABIC}, {"ja", LANG_JAPANESE}, {"th", LANG_THAI}};
    int failures = 0;
    for (const Language& language : languages) {
        for (const Shot& shot : shots) {
            const Size design(720.0f, 1280.0f);
            TestHarness harness(design, design);
            MultiLangManager::getInstance()->loadLanguage(language.language, false);
            ResourceHandler* sheets = ResourceHandler::getInstance();
            for (const char* sheet : {"cards", "GameScene", "common"}) {
                sheets->toloadPlistWithFileName(sheet);
            }
            CardNode::setCardScaleAndSize();
            Scene* scene = Scene::create();
            harness.runScene(scene);
            LayerHandler::getInstance()->clear();
            shot.show(harness);
            OffscreenCapture capture(static_cast<int>(design.width), static_cast<int>(design.height));
            const std::string name = shot.name + "_" + language.code + ".png";
            const std::string target = fs::absolute(fs::path(output) / name).string();
            if (!capture.captureToPNG(target)) {
                std::fprintf(stderr, "themes-shots: cannot write %s\n", target.c_str());
                ++failures;
            } else {
                std::printf("%s\n", target.c_str());
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
