// The table views in motion, on the built resources (cards, GameScene and common sheets):
// - BM_TableFrame/headless and /offscreen: one frame of the play screen while the deal
//   animation (28 cards from the stock, 0.02 s apart, 0.2 s each) and a 20-card tableau stack
//   flying between two columns run over and over; items_per_second is the frame rate, headless
//   (update only) and with SDL's off-screen software renderer drawing every frame.
// - BM_CardNodesCreatedByRandomMoves: 1,000 random legal moves through the views after the
//   first deal; the counter "created" is the number of card nodes made during the moves (the
//   pool makes this 0).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/ScratchFolder.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/LayoutLoader.h"
#include "deal/DealManager.h"
#include "player/GameData.h"
#include "support/TableRandomPlay.h"
#include "util/ResourceDecoding.h"
#include "util/ResourceHandler.h"
#include "view/CardNode.h"
#include "view/CardNodePool.h"

using namespace engine;

namespace {

// The settings the game writes while it plays go to a scratch folder, never the player's.
const engine::ScratchFolder kScratch("brambleton-table-bench");

/// The play screen with the three table areas of a fresh random deal.
struct Table {
    std::unique_ptr<TestHarness> harness;
    Scene* scene = nullptr;
    UICollectCardArea* collect = nullptr;
    UIPlaceCardArea* place = nullptr;
    UIHandCardArea* hand = nullptr;

    Table() {
        Log::setStderrEnabled(false);
        FileUtils* files = FileUtils::getInstance();
        files->setResourceRoot(std::string(BRAMBLETON_RESOURCE_DIR) + "/");
        files->setSearchPaths({});
        enableResourceDecoding();
        harness = std::make_unique<TestHarness>();
        for (const char* sheet : {"cards", "GameScene", "common"}) {
            ResourceHandler::getInstance()->toloadPlistWithFileName(sheet);
        }
        CardNode::setCardScaleAndSize();
        GameData* data = GameData::getInstance();
        data->clearPlacePos();
        const Size& card = CardNode::getCardSize();
        for (int k = 0; k < 7; ++k) {
            data->addPlacePos(Vec2(CardNode::getCardGap() * static_cast<float>(k + 1) + card.width * (static_cast<float>(k) + 0.5f), 980.0f));
        }
        scene = Scene::create();
        if (Node* layout = LayoutLoader::createNode("GameScene.csb", Size(720, 1280))) {
            scene->addChild(layout);
        }
        harness->runScene(scene);
        Random::seed(7);
        DealManager* deal = DealManager::getInstance();
        deal->start(ENTER_RANDOM);
        collect = UICollectCardArea::create(deal->getCollectArea());
        place = UIPlaceCardArea::create(deal->getPlaceArea());
        hand = UIHandCardArea::create(deal->getHandArea());
        scene->addChild(collect, 100);
        scene->addChild(hand, 100);
        scene->addChild(place, 100);
        place->openLastCards();
        harness->stepFrames(2);
    }
    ~Table() {
        collect->removeSelf();
        place->removeSelf();
        hand->removeSelf();
        harness.reset();
        CardNodePool::getInstance()->clear();
    }
};

/// The deal animation's 28 flights and a 20-card stack flying between columns 0 and 6, started
/// again whenever the deal has landed.
struct Motion {
    Table& table;
    std::vector<CardNode*> dealt;
    UIMoveCardQueue* stack = nullptr;
    bool landed = true;

    explicit Motion(Table& t) : table(t) {
        CardQueue cards;
        for (int i = 0; i < 20; ++i) {
            cards.pushBack(Card(i % 4, 13 - i % 13, true));
        }
        stack = UIMoveCardQueue::create(cards, CARD_AREA_PLACE, 0.307f, 0);
        table.scene->addChild(stack, 200);
    }
    ~Motion() {
        CardNodePool::getInstance()->putAll(dealt);
        stack->removeSelf();
    }

    void restartIfLanded() {
        if (!landed) {
            return;
        }
        landed = false;
        CardNodePool::getInstance()->putAll(dealt);
        dealt.clear();
        const Vec2 start = table.hand->getNextCloseCardPosW();
        int k = 0;
        for (int pile = 0; pile < 7; ++pile) {
            for (int card = 0; card <= pile; ++card, ++k) {
                CardNode* node = CardNodePool::getInstance()->get();
                node->initCard(Card(0, 1, false));
                node->setPosition(start);
                table.scene->addChild(node, 200);
                dealt.push_back(node);
                FiniteTimeAction* fly = MoveTo::create(0.2f, table.place->getCardPosW(pile, card));
                if (k == 27) {
                    node->runAction(Sequence::create(DelayTime::create(0.02f * static_cast<float>(k)), fly,
                                                     CallFunc::create([this] { landed = true; })));
                } else {
                    node->runAction(Sequence::create(DelayTime::create(0.02f * static_cast<float>(k)), fly));
                }
            }
        }
        const Vec2 left = table.place->getCardPosW(0, 0);
        const Vec2 right = table.place->getCardPosW(6, 0);
        stack->stopAllActions();
        stack->setPosition(left);
        stack->runAction(Sequence::create(MoveTo::create(0.15f, right), MoveTo::create(0.15f, left)));
    }
};

void BM_TableFrame(benchmark::State& state) {
    const bool offscreen = state.range(0) != 0;
    Table table;
    std::unique_ptr<SdlRenderer> renderer;
    if (offscreen) {
        renderer = SdlRenderer::createOffscreen(720, 1280);
        if (!renderer) {
            state.SkipWithError("no off-screen renderer");
            return;
        }
        Director::getInstance()->setRenderer(renderer.get());
    }
    {
        Motion motion(table);
        for (auto _ : state) {
            motion.restartIfLanded();
            Director::getInstance()->mainLoop(TestHarness::kFrameDelta);  // draws when a renderer is set
        }
    }
    Director::getInstance()->setRenderer(nullptr);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(offscreen ? "offscreen" : "headless");
}
BENCHMARK(BM_TableFrame)->Arg(0)->Arg(1)->ArgName("offscreen")->Unit(benchmark::kMicrosecond);

void BM_CardNodesCreatedByRandomMoves(benchmark::State& state) {
    long created = 0;
    int moves = 0;
    for (auto _ : state) {
        Table table;
        tablesupport::TableRandomPlay play{table.collect, table.place, table.hand};
        std::mt19937 random(11);
        const long before = CardNode::getCreatedCount();
        moves = 0;
        for (int i = 0; i < 1000; ++i) {
            if (play.playRandomMove(random)) {
                ++moves;
            }
            table.harness->stepFrames(12);  // flights and flips land
        }
        created = CardNode::getCreatedCount() - before;
    }
    state.counters["created"] = static_cast<double>(created);
    state.counters["moves"] = static_cast<double>(moves);
}
BENCHMARK(BM_CardNodesCreatedByRandomMoves)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
