// table-shots: renders the table off screen and writes PNGs to look at: a dealt table under the
// menu bar (the foundations, the tableau with face-down and face-up cards, the stock and the
// waste fanned after a draw-three turn, a hint frame) right- and left-handed at the design sizes
// 720 x 1280 and 720 x 1560, and an alert, a toast and the loading layer over the table
// (720 x 1280).
//
//   table-shots [--resources DIR] [--seed N] [--scale 2] OUT_DIR
//
// --scale 2 draws every shot at twice the pixels (1440 x 2560 for the 720 x 1280 design) with the
// double-size pictures (res-2x/) and labels rendered at 2x; the files are named "<shot>_2x.png".
// DIR is the built resource folder (default: ../resources beside this program, which is
// build/resources). The settings store of the run lives in a scratch folder.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/sdl/OffscreenCapture.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/ScratchFolder.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "app/MenuLayer.h"
#include "deal/DealManager.h"
#include "lang/MultiLangManager.h"
#include "player/GameData.h"
#include "ui/AlterLayer.h"
#include "ui/LayerHandler.h"
#include "util/ResourceHandler.h"
#include "util/ToolResources.h"
#include "view/CardNode.h"
#include "view/UICollectCardArea.h"
#include "view/UIHandCardArea.h"
#include "view/UIHandCloseCardQueue.h"
#include "view/UIPlaceCardArea.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

/// What is drawn over the table.
enum class Overlay { None, Alert, Toast, Loading };

struct Shot {
    std::string name;
    float height;
    bool leftHand;
    Overlay overlay = Overlay::None;
    int language = LANG_ENGLISH;
};

void showOverlay(Overlay overlay, TestHarness& harness) {
    LayerHandler* layers = LayerHandler::getInstance();
    switch (overlay) {
    case Overlay::Alert:
        layers->showAlter("reset_query", ALTER_TWO_BUTTONS, nullptr);
        harness.stepSeconds(0.6f);  // the pop-in has ended
        break;
    case Overlay::Toast:
        layers->showToast("No Ads Now,Please Try Later");
        harness.stepSeconds(0.45f);  // the bubble has grown and settled
        break;
    case Overlay::Loading:
        layers->showLoad(nullptr);
        harness.stepSeconds(0.35f);
        break;
    case Overlay::None:
        break;
    }
}

/// A full-picture table background, scaled to cover the visible area.
Sprite* createBackground(const Size& visible) {
    Sprite* bg = Sprite::create("background/game_bg_2.jpg");
    if (bg == nullptr) {
        return nullptr;
    }
    const Size& size = bg->getContentSize();
    const float scale = std::max(visible.width / size.width, visible.height / size.height);
    bg->setScale(scale);
    bg->setPosition(visible.width / 2.0f, visible.height / 2.0f);
    return bg;
}

/// A dealt table as a player sees it a few moves in: one draw-three turn fanned on the waste,
/// an ace on the first foundation (taken from the stock) and a hint frame on a tableau run.
void dealTable(Scene* scene, TestHarness& harness) {
    DealManager* deal = DealManager::getInstance();
    deal->start(ENTER_RANDOM);
    UICollectCardArea* collect = UICollectCardArea::create(deal->getCollectArea());
    UIPlaceCardArea* place = UIPlaceCardArea::create(deal->getPlaceArea());
    UIHandCardArea* hand = UIHandCardArea::create(deal->getHandArea());
    hand->setIsThreeCardGame(true);
    scene->addChild(collect, 100);
    scene->addChild(hand, 100);
    scene->addChild(place, 100);
    place->openLastCards();
    harness.stepSeconds(0.5f);
    // An ace on foundation 0: the first ace of the stock, else whatever the stock holds first.
    const CardQueue stock = hand->getCloseQueue()->getQueData();
    int ace = 0;
    for (int i = 0; i < stock.size(); ++i) {
        if (stock[i].value == 1) {
            ace = i;
            break;
        }
    }
    Card card = hand->removeCardByMiddleInClose(ace);
    card.open = true;
    CardQueue one;
    one.pushBack(card);
    collect->addCards(one, 0);
    hand->flipCard();
    harness.stepSeconds(0.5f);
    place->addTip(3, place->getQueueSize(3) - 1);
    harness.stepSeconds(0.5f);
}

}  // namespace

int main(int argc, char** argv) {
    const char* usage = "[--resources DIR] [--seed N] [--scale 2] OUT_DIR";
    ShotsArguments args;
    if (!readShotsArguments(argc, argv, "table-shots", usage, {"--seed", "--scale"}, args)) {
        return 2;
    }
    const int scale = args.values.count("--scale") != 0 ? std::atoi(args.values["--scale"].c_str()) : 1;
    if (scale != 1 && scale != 2) {
        std::fprintf(stderr, "usage: table-shots %s\n", usage);
        return 2;
    }
    if (!useToolResourceFolder("table-shots", args.resources)) {
        return 1;
    }
    const std::string& output = args.output;
    const std::uint32_t seed =
        args.values.count("--seed") != 0 ? static_cast<std::uint32_t>(std::strtoul(args.values["--seed"].c_str(), nullptr, 10))
                                         : 20270102u;
    // Before any picture is loaded: the lookup then prefers the double-size mirror.
    Director::getInstance()->setContentScaleFactor(static_cast<float>(scale));
    const ScratchFolder scratch("brambleton-table-shots");
    fs::create_directories(output);

    std::vector<Shot> shots = {{"table_right_720x1280", 1280.0f, false},
                                     {"table_left_720x1280", 1280.0f, true},
                                     {"table_right_720x1560", 1560.0f, false},
                                     {"table_left_720x1560", 1560.0f, true},
                                     {"alert_720x1280", 1280.0f, false, Overlay::Alert},
                                     {"toast_720x1280", 1280.0f, false, Overlay::Toast},
                                     {"loading_720x1280", 1280.0f, false, Overlay::Loading}};
    // The table's labels (the menu bar, a toast) in the other languages of the screen checks.
    for (const auto& [code, language] : {std::pair<const char*, int>{"ar", LANG_ARABIC}, {"ja", LANG_JAPANESE},
                                         {"th", LANG_THAI}}) {
        shots.push_back({std::string("table_right_720x1280_") + code, 1280.0f, false, Overlay::None, language});
        shots.push_back({std::string("toast_720x1280_") + code, 1280.0f, false, Overlay::Toast, language});
    }
    int failures = 0;
    for (const Shot& shot : shots) {
        Random::seed(seed);
        MultiLangManager::getInstance()->loadLanguage(shot.language, false);
        const Size design(720.0f, shot.height);
        TestHarness harness(design, design);
        ResourceHandler* resourcesHandler = ResourceHandler::getInstance();
        for (const char* sheet : {"cards", "GameScene", "common"}) {
            resourcesHandler->toloadPlistWithFileName(sheet);
        }
        resourcesHandler->toloadArmatureWithFileName("anim/CardCollect");
        CardNode::setCardScaleAndSize();
        GameData::getInstance()->setIsLeftHand(shot.leftHand);
        Scene* scene = Scene::create();
        if (Sprite* bg = createBackground(design)) {
            scene->addChild(bg, -1);
        }
        harness.runScene(scene);
        // The menu bar lays out the placeholders and records the columns the views read.
        MenuLayer* menu = MenuLayer::create();
        scene->addChild(menu, 100);
        LayerHandler::getInstance()->clear();
        dealTable(scene, harness);
        menu->setGameMode(GameData::getInstance()->getGameMode());
        showOverlay(shot.overlay, harness);
        OffscreenCapture capture(static_cast<int>(design.width) * scale, static_cast<int>(design.height) * scale);
        const std::string file = shot.name + (scale == 2 ? "_2x.png" : ".png");
        const std::string target = fs::absolute(fs::path(output) / file).string();
        if (!capture.captureToPNG(target)) {
            std::fprintf(stderr, "table-shots: cannot write %s\n", target.c_str());
            ++failures;
        } else {
            std::printf("%s\n", target.c_str());
        }
    }
    return failures == 0 ? 0 : 1;
}
