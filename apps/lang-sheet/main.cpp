// lang-sheet: renders one line of each of the 28 string tables with the game's fonts, off
// screen, to a PNG: the language's code, its own name, and its texts of "set_language" and
// "new_how". Right-to-left languages are set right-aligned; the text itself is shaped and
// ordered by the label renderer.
//
//   lang-sheet [--resources DIR] out.png
//
// DIR is the built resource folder (default: ../resources beside this program, which is
// build/resources). Every line is also laid out on its own: a character that no font of
// DIR/fonts can draw is reported and makes the program exit with 1, and so does a string table
// that cannot be read (its line shows the keys).

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/sdl/OffscreenCapture.h"
#include "engine/core/FileUtils.h"
#include "engine/core/ScratchFolder.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "lang/CStrinCfg.h"
#include "lang/GameLanguage.h"
#include "lang/MultiLangManager.h"
#include "util/ToolResources.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

constexpr float kWidth = 720.0f;
constexpr float kHeight = 1280.0f;
constexpr float kTop = 1250.0f;
constexpr float kRowHeight = 44.0f;
constexpr float kTextLeft = 84.0f;
constexpr float kTextWidth = 616.0f;
constexpr float kFontSize = 26.0f;

struct Row {
    int language;
    std::string code;
    std::string text;
    bool rightToLeft;
};

// Own names of the languages that the language list does not offer.
std::string ownName(int language, const std::vector<LanguageDisplayInfo>& listed) {
    for (const LanguageDisplayInfo& info : listed) {
        if (info.language == language) {
            return info.displayName;
        }
    }
    switch (language) {
        case LANG_BELARUSIAN:
            return "Беларуская";
        case LANG_FILIPINO:
            return "Filipino";
        case LANG_MALAY:
            return "Bahasa Melayu";
        default:
            return MultiLangManager::toString(language, false);
    }
}

/// The rows of every language; `unreadable` counts the string tables that could not be read
/// (their rows show the keys).
std::vector<Row> collectRows(int& unreadable) {
    const std::vector<LanguageDisplayInfo>& listed = MultiLangManager::getInstance()->getDisplayNameList();
    std::vector<Row> rows;
    unreadable = 0;
    for (int language = 0; language < MultiLangManager::kLanguageCount; ++language) {
        CStrinCfg::setStringFile("language/" + MultiLangManager::toString(language, false) + ".xml");
        if (!CStrinCfg::getInstance()->loadString()) {
            std::fprintf(stderr, "lang-sheet: cannot read %s\n", CStrinCfg::getStringFile().c_str());
            ++unreadable;
        }
        Row row;
        row.language = language;
        row.code = MultiLangManager::toString(language, true);
        row.text =
            ownName(language, listed) + " · " + getLocalString("set_language") + " · " + getLocalString("new_how");
        row.rightToLeft = language == LANG_ARABIC || language == LANG_PERSIAN;
        rows.push_back(row);
    }
    return rows;
}

// True when every character of every row has a glyph in the fonts.
bool checkGlyphs(const std::vector<Row>& rows, const std::string& font) {
    bool complete = true;
    for (const Row& row : rows) {
        TextLayout layout;
        if (!layout.layout(row.text, font, kFontSize, 0.0f)) {
            std::fprintf(stderr, "lang-sheet: cannot open %s\n", font.c_str());
            return false;
        }
        std::string fonts;
        for (const std::string& used : layout.getFontsUsed()) {
            fonts += (fonts.empty() ? "" : ", ") + fs::path(used).filename().string();
        }
        std::printf("%-4s %s [%s]%s\n", row.code.c_str(), row.text.c_str(), fonts.c_str(),
                    layout.hasMissingGlyphs() ? "  MISSING GLYPHS" : "");
        complete = complete && !layout.hasMissingGlyphs();
    }
    return complete;
}

Scene* buildScene(const std::vector<Row>& rows, const std::string& font) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(22, 70, 48, 255)));
    float y = kTop;
    for (const Row& row : rows) {
        if (row.language % 2 == 1) {
            LayerColor* band = LayerColor::create(Color4B(30, 86, 60, 255), kWidth, kRowHeight);
            band->setPosition(Vec2(0.0f, y - kRowHeight / 2.0f));
            scene->addChild(band);
        }
        Label* code = Label::createWithTTF(row.code, font, 20.0f);
        Label* text = Label::createWithTTF(row.text, font, kFontSize, Size(kTextWidth, kRowHeight),
                                           row.rightToLeft ? TextHAlignment::Right : TextHAlignment::Left,
                                           TextVAlignment::Center);
        if (code == nullptr || text == nullptr) {
            return nullptr;
        }
        code->setAnchorPoint(Vec2(0.0f, 0.5f));
        code->setPosition(Vec2(20.0f, y));
        code->setColor(Color3B(200, 220, 200));
        scene->addChild(code);
        text->setOverflow(Label::Overflow::Shrink);
        text->setAnchorPoint(Vec2(0.0f, 0.5f));
        text->setPosition(Vec2(kTextLeft, y));
        scene->addChild(text);
        y -= kRowHeight;
    }
    return scene;
}

}  // namespace

int main(int argc, char** argv) {
    std::string resources;
    std::string output;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--resources") == 0 && i + 1 < argc) {
            resources = argv[++i];
        } else if (argv[i][0] != '-' && output.empty()) {
            output = argv[i];
        } else {
            output.clear();
            break;
        }
    }
    if (output.empty()) {
        std::fprintf(stderr, "usage: lang-sheet [--resources DIR] out.png\n");
        return 2;
    }
    if (resources.empty()) {
        resources = defaultResourceFolder(argv[0]);
    }
    FileUtils* files = FileUtils::getInstance();
    if (!files->isDirectoryExist(resources)) {
        std::fprintf(stderr, "lang-sheet: no resource folder %s (build the project first)\n", resources.c_str());
        return 1;
    }
    files->setResourceRoot(fs::absolute(resources).string() + "/");
    files->setSearchPaths({});
    // The language manager saves its choice: keep it away from the player's settings.
    const engine::ScratchFolder scratch("brambleton-lang-sheet");
    Log::setStderrEnabled(false);

    const std::string font = MultiLangManager::getInstance()->getLanguageFont();
    int unreadable = 0;
    const std::vector<Row> rows = collectRows(unreadable);
    const bool complete = checkGlyphs(rows, font);

    Director* director = Director::getInstance();
    director->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::ShowAll);
    director->setFrameSize(Size(kWidth, kHeight));
    director->setClearColor(Color4B(0, 0, 0, 255));
    Scene* scene = buildScene(rows, font);
    int result = 0;
    if (scene == nullptr) {
        std::fprintf(stderr, "lang-sheet: cannot open the font %s\n", font.c_str());
        result = 1;
    } else {
        director->runWithScene(scene);
        director->mainLoop(1.0f / 60.0f);
        OffscreenCapture capture(static_cast<int>(kWidth), static_cast<int>(kHeight));
        const std::string target = fs::absolute(output).string();
        if (!capture.captureToPNG(target)) {
            std::fprintf(stderr, "lang-sheet: cannot write %s\n", target.c_str());
            result = 1;
        } else {
            std::printf("lang-sheet: wrote %s\n", target.c_str());
        }
    }
    director->reset();
    if (!complete) {
        std::fprintf(stderr, "lang-sheet: some characters have no glyph in %s\n", font.c_str());
        return 1;
    }
    if (unreadable > 0) {
        std::fprintf(stderr, "lang-sheet: %d string table(s) could not be read\n", unreadable);
        return 1;
    }
    return result;
}
