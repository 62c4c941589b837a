// brambleton-assetgen: draws the game's generated resources.
//
// Every drawing command also takes --scale 2: the same pictures at twice the pixels, written into
// DIR/res-2x/ (sheets record the scale; fonts and built tables are still read from DIR).
//
//   brambleton-assetgen cards --out DIR --font ROLE=FILE ... [--plain]
//       writes DIR/cards.plist and DIR/cards.png (the "cards" sprite sheet)
//   brambleton-assetgen GameScene|common --out DIR --font ROLE=FILE ... [--plain]
//       writes that sprite sheet (DIR/GameScene.plist + .png, DIR/common.plist + .png)
//   brambleton-assetgen configs|spade|backgrounds|screens --out DIR [--font ROLE=FILE ...] [--plain]
//       writes DIR/Configs/Configs.plist, DIR/data/spade_path.json, the 23 tables
//       DIR/background/game_bg_N.jpg, or the splash DIR/loading.jpg with the shop panel
//       DIR/background/classic_shop_bg.png ("screens" needs the fonts "royal" and "label")
//   brambleton-assetgen language --out DIR [--plain]
//       writes the 28 localised sheets DIR/language/<file>.plist + .png (the lettering needs
//       the fonts in DIR/fonts/, as GameScene's titles do)
//   brambleton-assetgen anims|particles --out DIR --font ROLE=FILE ... [--plain]
//       writes the skeletons (DIR/loading.ExportJson, DIR/anim/B.ExportJson, each with B0.plist and
//       B0.png) or the particle effects DIR/particle/NAME.plist with their pictures
//   brambleton-assetgen atlas --out DIR --font ROLE=FILE ... [--plain]
//       writes the win dialog's number char map DIR/fonts/win_rank_num.png ("0".."9" and "%"
//       in the cell of ':', 34 x 48 each)
//   brambleton-assetgen contact-anims --resources DIR --out DIR --font ROLE=FILE ...
//       renders the skeleton textures and frame strips of every movement into DIR
//   brambleton-assetgen LayerChalleng|LayerTheme|LayerGuide|LayerRate --out DIR --font ROLE=FILE ... [--plain]
//       writes that dialog sheet (DIR/LayerTheme.plist + .png ...); LayerTheme and LayerGuide
//       read the built tables DIR/background/game_bg_N.jpg
//   brambleton-assetgen contact-backgrounds --resources DIR --out DIR --font ROLE=FILE ...
//       renders the review pages of the tables, the splash and the shop panel into DIR
//   brambleton-assetgen contact --resources DIR --out DIR --font ROLE=FILE ... [--zoom N]
//       renders overview pages of the built sheets into DIR (cards_face_N.png, cards_backs.png,
//       sheet_cards.png)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AnimPages.h"
#include "ArmatureAssets.h"
#include "AssetFile.h"
#include "BackgroundImages.h"
#include "BackgroundPages.h"
#include "CardsSheet.h"
#include "CommonSheet.h"
#include "ConfigsPlist.h"
#include "ContactSheet.h"
#include "DialogSheets.h"
#include "engine/core/FileUtils.h"
#include "FontSet.h"
#include "GameSceneSheet.h"
#include "LanguageSheets.h"
#include "NumberAtlas.h"
#include "ParticleAssets.h"
#include "SheetPacker.h"
#include "ShopBackground.h"
#include "SpadePath.h"
#include "SplashImage.h"

namespace {

struct Options {
    std::string command;
    std::string out;
    std::string resources;
    std::vector<std::pair<std::string, std::string>> fonts;
    bool plain = false;
    double zoom = 1.0;
    int scale = 1;
};

int usage() {
    std::fprintf(stderr,
                 "usage: brambleton-assetgen cards --out DIR --font ROLE=FILE... [--plain] [--scale 2]\n"
                 "       brambleton-assetgen anims|particles --out DIR --font ROLE=FILE... [--plain]\n"
                 "       brambleton-assetgen atlas --out DIR --font ROLE=FILE... [--plain]\n"
                 "       brambleton-assetgen contact --resources DIR --out DIR --font ROLE=FILE... [--zoom N]\n");
    return 2;
}

bool parse(int argc, char** argv, Options& options) {
    if (argc < 2) {
        return false;
    }
    options.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            options.out = argv[++i];
        } else if (arg == "--resources" && hasValue) {
            options.resources = argv[++i];
        } else if (arg == "--font" && hasValue) {
            const std::string font = argv[++i];
            const std::size_t equals = font.find('=');
            if (equals == std::string::npos) {
                return false;
            }
            options.fonts.emplace_back(font.substr(0, equals), font.substr(equals + 1));
        } else if (arg == "--zoom" && hasValue) {
            options.zoom = std::atof(argv[++i]);
        } else if (arg == "--scale" && hasValue) {
            options.scale = std::atoi(argv[++i]);
            if (options.scale != 1 && options.scale != 2) {
                return false;
            }
        } else if (arg == "--plain") {
            options.plain = true;
        } else {
            return false;
        }
    }
    return !options.out.empty();
}

int buildCards(const Options& options, const assetgen::FontSet& fonts) {
    assetgen::SheetPacker packer;
    assetgen::CardsSheet(fonts).build(packer);
    if (!packer.pack()) {
        return 1;
    }
    const std::string base = options.out + "/cards";
    const std::vector<unsigned char> png = packer.compose().encodePng();
    if (png.empty() || !assetgen::AssetFile::writeImage(base + ".png", png) ||
        !assetgen::AssetFile::writeData(base + ".plist", packer.plist("cards.png"))) {
        return 1;
    }
    std::printf("cards: %zu frames on a %d x %d sheet%s\n", packer.frames().size(), packer.width(), packer.height(),
                assetgen::AssetFile::encryptsImages() ? " (encrypted)" : "");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        return usage();
    }
    assetgen::AssetFile::setPlain(options.plain);
    if (options.scale == 2) {
        assetgen::Surface::setDrawingScale(2);
        assetgen::AssetFile::setRedirect(options.out + "/", options.out + "/" + engine::FileUtils::kDoubleSizeFolder);
    }
    int result = 1;
    {
        assetgen::FontSet fonts;  // destroyed last: it flushes cairo's caches
        for (const auto& font : options.fonts) {
            if (!fonts.load(font.first, font.second)) {
                return 1;
            }
        }
        if (options.command == "cards") {
            result = buildCards(options, fonts);
        } else if (options.command == "GameScene") {
            result = assetgen::GameSceneSheet(fonts).write(options.out) ? 0 : 1;
        } else if (options.command == "common") {
            result = assetgen::CommonSheet(fonts).write(options.out) ? 0 : 1;
        } else if (options.command == "language") {
            result = assetgen::LanguageSheets(options.out).write(options.out) ? 0 : 1;
        } else if (assetgen::DialogSheets::isSheet(options.command)) {
            result = assetgen::DialogSheets::write(options.command, fonts, options.out) ? 0 : 1;
        } else if (options.command == "configs") {
            result = assetgen::ConfigsPlist::write(options.out) ? 0 : 1;
        } else if (options.command == "spade") {
            result = assetgen::SpadePath::write(options.out) ? 0 : 1;
        } else if (options.command == "backgrounds") {
            result = assetgen::BackgroundImages::write(options.out) ? 0 : 1;
        } else if (options.command == "screens") {
            result = assetgen::SplashImage::write(fonts, options.out) && assetgen::ShopBackground::write(options.out) ? 0 : 1;
        } else if (options.command == "anims") {
            result = assetgen::ArmatureAssets(fonts).write(options.out) ? 0 : 1;
        } else if (options.command == "atlas") {
            result = assetgen::NumberAtlas(fonts).write(options.out) ? 0 : 1;
        } else if (options.command == "particles") {
            result = assetgen::ParticleAssets::write(options.out) ? 0 : 1;
        } else if (options.command == "contact-anims" && !options.resources.empty()) {
            result = assetgen::AnimPages(fonts).render(options.resources, options.out) ? 0 : 1;
        } else if (options.command == "contact-backgrounds" && !options.resources.empty()) {
            result = assetgen::BackgroundPages(fonts).render(options.resources, options.out) ? 0 : 1;
        } else if (options.command == "contact" && !options.resources.empty()) {
            result = assetgen::ContactSheet(fonts, options.zoom).render(options.resources, options.out) ? 0 : 1;
        } else {
            result = usage();
        }
    }
    return result;
}
