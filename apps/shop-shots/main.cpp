// shop-shots: draws the gold shop and the reward overlay off screen over a dealt table with its
// menu bar and writes PNGs to look at (720 x 1280): the open shop; the coins of a watched shop
// ad on their way to the menu bar's gold counter; the magic wand flying to the booster button.
//
//   shop-shots [--resources DIR] OUT_DIR
//
// DIR is the built resource folder (default: ../resources beside this program, which is
// build/resources). The settings store of the run lives in a scratch folder.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/MenuLayer.h"
#include "app/SharedResources.h"
#include "deal/DealManager.h"
#include "engine/backend/sdl/OffscreenCapture.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/core/ScratchFolder.h"
#include "engine/core/UserDefault.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "lang/MultiLangManager.h"
#include "player/GameData.h"
#include "player/UDManager.h"
#include "theme/EffectAniLayer.h"
#include "theme/ShopDialog.h"
#include "ui/LayerHandler.h"
#include "util/ToolResources.h"
#include "view/CardNode.h"
#include "view/UICollectCardArea.h"
#include "view/UIHandCardArea.h"
#include "view/UIPlaceCardArea.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

struct Shot {
    std::string name;
    std::function<void(TestHarness&)> show;
};

Sprite* createBackground(const Size& visible) {
    Sprite* bg = Sprite::create("background/game_bg_2.jpg");
    if (bg == nullptr) {
        return nullptr;
    }
    const Size& size = bg->getContentSize();
    bg->setScale(std::max(visible.width / size.width, visible.height / size.height));
    bg->setPosition(visible.width / 2.0f, visible.height / 2.0f);
    return bg;
}

void dealTable(Scene* scene, TestHarness& harness) {
    DealManager* deal = DealManager::getInstance();
    deal->start(ENTER_RANDOM);
    UIPlaceCardArea* place = UIPlaceCardArea::create(deal->getPlaceArea());
    scene->addChild(UICollectCardArea::create(deal->getCollectArea()), 20);
    scene->addChild(UIHandCardArea::create(deal->getHandArea()), 20);
    scene->addChild(place, 20);
    place->openLastCards();
    harness.stepSeconds(0.5f);
}

ShopDialog* openShop(TestHarness& harness) {
    auto* shop = dynamic_cast<ShopDialog*>(LayerHandler::getInstance()->open(DIALOG_SHOP, 1));
    harness.stepSeconds(0.6f);
    return shop;
}

}  // namespace

int main(int argc, char** argv) {
    ShotsArguments args;
    if (!readShotsArguments(argc, argv, "shop-shots", "[--resources DIR] OUT_DIR", {}, args)) {
        return 2;
    }
    if (!useToolResourceFolder("shop-shots", args.resources)) {
        return 1;
    }
    const std::string& output = args.output;
    const ScratchFolder scratch("brambleton-shop-shots");
    fs::create_directories(output);
    UserDefault::getInstance()->openFile(scratch.path() + "settings.sqlite");
    UDManager::getInstance()->init();
    GameData::getInstance()->init();
    registerShopDialog();

    const std::vector<Shot> shots = {
        {"shop", [](TestHarness& h) { openShop(h); }},
        // The ad's viewed answer, as the host gives it; 0.8 s later the coins are on their way.
        {"shop_coins",
         [](TestHarness& h) {
             if (ShopDialog* shop = openShop(h)) {
                 shop->onRewardAdViewed();
             }
             h.stepSeconds(0.8f);
         }},
        // The wand after its appearance (its animation, about 1.3 s), early in its 1 s flight.
        {"wand_flight",
         [](TestHarness& h) {
             LayerHandler::getInstance()->showEffect(REWARD_MAGIC, 1, 0, nullptr);
             h.stepSeconds(1.5f);
         }},
    };
    int failures = 0;
    for (const Shot& shot : shots) {
        Random::seed(20270102u);
        const Size design(720.0f, 1280.0f);
        TestHarness harness(design, design);
        MultiLangManager::getInstance()->loadLanguage(LANG_ENGLISH, false);
        loadSharedResources();
        CardNode::setCardScaleAndSize();
        Scene* scene = Scene::create();
        if (Sprite* bg = createBackground(design)) {
            scene->addChild(bg, -1);
        }
        harness.runScene(scene);
        LayerHandler::getInstance()->clear();
        // The menu bar records where its gold counter and booster button are; as in the play
        // layer it lies under the cards (its placeholders are the empty places of the table).
        scene->addChild(MenuLayer::create(), 10);
        EffectAniLayer* effect = EffectAniLayer::create();
        effect->setName(RewardEffectLayer::kNodeName);
        effect->setVisible(false);
        scene->addChild(effect, 600);
        dealTable(scene, harness);
        shot.show(harness);
        OffscreenCapture capture(static_cast<int>(design.width), static_cast<int>(design.height));
        const std::string target = fs::absolute(fs::path(output) / (shot.name + ".png")).string();
        if (!capture.captureToPNG(target)) {
            std::fprintf(stderr, "shop-shots: cannot write %s\n", target.c_str());
            ++failures;
        } else {
            std::printf("%s\n", target.c_str());
        }
    }
    return failures == 0 ? 0 : 1;
}
