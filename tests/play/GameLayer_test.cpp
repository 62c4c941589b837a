#include "play/GameLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MenuLayer.h"
#include "deal/DealManager.h"
#include "deal/UndoManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/UserDefault.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "lang/MultiLangLabelTTF.h"
#include "lang/MultiLangManager.h"
#include "play/PlayMessages.h"
#include "platform/GDPRSdk.h"
#include "player/GameData.h"
#include "player/UDManager.h"
#include "ui/DialogTestSupport.h"
#include "ui/LayerHandler.h"
#include "view/CardNode.h"
#include "view/UICollectCardArea.h"
#include "view/UICollectCardQueue.h"
#include "view/UIHandCardArea.h"
#include "view/UIHandCloseCardQueue.h"
#include "view/UIHandOpenCardQueue.h"
#include "view/UIPlaceCardArea.h"
#include "view/UIPlaceCardQueue.h"
#include "view/ViewFixture.h"

namespace {

using engine::Vec2;

// A known table as a saved game: pile 0 an ace of spades; 7 of hearts on pile 1 over a face-down
// 5 of clubs; 8 of spades on pile 2, 9 of diamonds on pile 3, 10 of diamonds on pile 5, whose
// third card (index 2) is the face-down ace of hearts; 24 stock cards, 8 of clubs on top.
constexpr const char* kDealLayout =
    "{collect}///{/collect}"
    "{place}0-1-1/3-5-0,1-7-1/2-12-0,3-13-0,0-8-1/0-12-0,3-12-0,1-12-0,2-9-1/0-13-0,1-13-0,2-13-0,3-11-0,1-11-1/"
    "0-11-0,2-11-0,1-1-0,0-10-0,1-10-0,2-10-1/3-10-0,0-9-0,1-9-0,3-9-0,0-7-0,2-7-0,3-7-1{/place}"
    "{hand}/2-1-0,3-1-0,0-2-0,1-2-0,2-2-0,3-2-0,0-3-0,1-3-0,2-3-0,3-3-0,0-4-0,1-4-0,2-4-0,3-4-0,0-5-0,1-5-0,"
    "2-5-0,0-6-0,1-6-0,2-6-0,3-6-0,1-8-0,2-8-0,3-8-0{/hand}";
constexpr int kStockCards = 24;

/// Suit, value and face.
bool same(const Card& a, const Card& b) { return a == b && a.open == b.open; }

std::string storedLayout() { return engine::UserDefault::getInstance()->getStringForKey("key_play_cards", ""); }

UndoInfo record(CardArea from, int fromQue, int fromCard, CardArea to, int toQue, int cards, int score, bool opened) {
    UndoInfo info;
    info.fromArea = from;
    info.fromQueIdx = fromQue;
    info.fromCardIdx = fromCard;
    info.toArea = to;
    info.toQueIdx = toQue;
    info.cardsNum = cards;
    info.undoScore = score;
    info.isOpenLastCard = opened;
    return info;
}

class GameLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        viewtest::loadBuiltSheets();
        static const bool common = engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common.plist");
        (void)common;
        MultiLangManager::getInstance()->loadLanguage(LANG_ENGLISH, false);
        auto audio = std::make_unique<engine::RecordingAudioBackend>();
        m_audio = audio.get();
        engine::AudioEngine::setBackend(std::move(audio));
        GameData* data = GameData::getInstance();
        data->setSoundEnable(true);
        data->setIsLeftHand(false);
        data->setIsAutoTip(false);
        data->setIsThreeCard(false);
        data->updateMagic(5);
        UDManager::getInstance()->setIsFirstOpen(false);
        UDManager::getInstance()->setIsFirstMoveCard(false);
        UndoManager::getInstance()->reset();
        startHarness();
    }
    void TearDown() override {
        m_layer = nullptr;
        LayerHandler::getInstance()->clear();
        LayerHandler::unregisterDialog(DIALOG_SETTING);
        m_harness.reset();
        engine::AudioEngine::setBackend(nullptr);
    }

    void startHarness() {
        m_harness = std::make_unique<engine::TestHarness>();
        m_scene = engine::Scene::create();
        m_harness->runScene(m_scene);
        CardNode::setCardScaleAndSize();
        LayerHandler::getInstance()->clear();
    }
    void buildLayer() {
        m_layer = GameLayer::create();
        ASSERT_NE(m_layer, nullptr);
        m_scene->addChild(m_layer);
    }
    /// Builds the layer and deals kDealLayout through "msg_game_regain", animation included.
    void dealFixed(bool three) {
        buildLayer();
        GameData::getInstance()->setIsThreeCard(three);
        engine::UserDefault::getInstance()->setStringForKey("key_play_cards", kDealLayout);
        engine::NotificationCenter::getInstance()->postNotification(kMsgGameRegain);
        m_harness->stepSeconds(1.0f);
        ASSERT_EQ(m_layer->getState(), NORMAL_STATE);
        m_goldAtDeal = GameData::getInstance()->getGameGold();
    }

    UIPlaceCardArea* place() const { return m_layer->getPlaceView(); }
    UIHandCardArea* hand() const { return m_layer->getHandView(); }
    UICollectCardArea* collect() const { return m_layer->getCollectView(); }
    CardQueue pile(int k) const { return place()->getQueueByIndex(k)->getQueData(); }
    CardQueue foundation(int j) const { return collect()->getQueue(j)->getQueData(); }

    /// A point on card i of pile k that no card above covers (its upper strip).
    Vec2 cardPoint(int k, int i) const {
        return place()->getCardPosW(k, i) + Vec2(0.0f, CardNode::getCardSize().height * 0.4f);
    }
    Vec2 stockPoint() const { return hand()->getNextCloseCardPosW(); }

    void tap(const Vec2& point) {
        m_harness->tap(point);
        m_harness->stepSeconds(0.3f);
    }
    /// A finger from `from` moved by the offset that brings the touched card's centre to `to`.
    void drag(const Vec2& from, const Vec2& cardCentre, const Vec2& to) {
        const Vec2 end = from + (to - cardCentre);
        ASSERT_TRUE(m_harness->touchBegan(from));
        m_harness->touchMoved(from + (end - from) * 0.5f);
        m_harness->touchMoved(end);
        m_harness->touchEnded(end);
        m_harness->stepSeconds(0.3f);
    }
    void postUndo() {
        engine::NotificationCenter::getInstance()->postNotification(kMsgGameUndo);
        m_harness->stepSeconds(0.4f);
    }
    /// Undoes every record; each undo adds a step and removes one record.
    void undoToTheDeal() {
        while (!UndoManager::getInstance()->getUndoInfos().empty()) {
            const std::size_t before = UndoManager::getInstance()->getUndoInfos().size();
            const int steps = GameData::getInstance()->getStep();
            postUndo();
            ASSERT_EQ(UndoManager::getInstance()->getUndoInfos().size(), before - 1);
            ASSERT_EQ(GameData::getInstance()->getStep(), steps + 1);
            ASSERT_EQ(m_layer->getState(), NORMAL_STATE);
        }
    }
    /// Gold labels showing (sign, digits and coin at the label depth).
    int goldLabels() const {
        int labels = 0;
        for (const engine::Node* child : m_layer->getChildren()) {
            labels += child->getLocalZOrder() == GameLayer::kScoreZOrder && child->getChildren().size() == 3 ? 1 : 0;
        }
        return labels;
    }
    /// A toast bubble with that text key is up.
    bool toastShows(const std::string& key) const {
        const engine::Node* toast = m_scene->getChildByName(LayerHandler::kToastLayerName);
        return toast != nullptr && holdsLabel(toast, key);
    }
    static bool holdsLabel(const engine::Node* node, const std::string& key) {
        const auto* label = dynamic_cast<const MultiLangLabelTTF*>(node);
        if (label != nullptr && label->getKey() == key) {
            return true;
        }
        for (const engine::Node* child : node->getChildren()) {
            if (holdsLabel(child, key)) {
                return true;
            }
        }
        return false;
    }
    /// Plays of a sound, by its path's end (the backend gets full paths).
    int plays(const std::string& path) const {
        const std::vector<std::string> paths = m_audio->playedPaths();
        return static_cast<int>(std::count_if(paths.begin(), paths.end(), [&](const std::string& played) {
            return played.size() >= path.size() && played.compare(played.size() - path.size(), path.size(), path) == 0;
        }));
    }

    std::unique_ptr<engine::TestHarness> m_harness;
    engine::Scene* m_scene = nullptr;
    GameLayer* m_layer = nullptr;
    engine::RecordingAudioBackend* m_audio = nullptr;
    int m_goldAtDeal = 0;
};

TEST_F(GameLayerTest, DealAnimationRefusesTouchesAndEndsWithTheDealtTableShown) {
    buildLayer();
    ASSERT_NE(m_layer->getMenu(), nullptr);
    EXPECT_EQ(m_layer->getChildByName(GameLayer::kMenuName), m_layer->getMenu());
    engine::UserDefault::getInstance()->setStringForKey("key_play_cards", kDealLayout);
    engine::NotificationCenter::getInstance()->postNotification(kMsgGameRegain);
    m_harness->stepFrames(10);
    EXPECT_EQ(m_layer->getState(), DEAL_STATE);
    EXPECT_FALSE(place()->getLastCard(0)->isVisible());
    EXPECT_FALSE(m_harness->touchBegan(cardPoint(0, 0)));
    EXPECT_GE(plays("audio/deal.mp3"), 1);

    m_harness->stepSeconds(1.0f);
    EXPECT_EQ(m_layer->getState(), NORMAL_STATE);
    EXPECT_TRUE(place()->getLastCard(6)->isVisible());
    EXPECT_EQ(storedLayout(), kDealLayout);
    EXPECT_EQ(GameData::getInstance()->getStep(), 0);
    EXPECT_TRUE(UndoManager::getInstance()->getUndoInfos().empty());
}

TEST_F(GameLayerTest, ScriptedDrawOneGameRecordsEveryMoveAndUndoesBackToTheDeal) {
    dealFixed(false);
    const long created = CardNode::getCreatedCount();
    UndoManager* undo = UndoManager::getInstance();
    GameData* data = GameData::getInstance();

    // Tap the ace: it flies to foundation 0; another touch is refused while it flies.
    m_harness->tap(cardPoint(0, 0));
    EXPECT_EQ(m_layer->getState(), MOVE_STATE);
    EXPECT_FALSE(m_harness->touchBegan(cardPoint(1, 1)));
    m_harness->stepSeconds(0.3f);
    ASSERT_EQ(foundation(0).size(), 1);
    EXPECT_EQ(data->getGameGold(), m_goldAtDeal + 1);
    EXPECT_EQ(goldLabels(), 1);  // sign, digit and coin rising over the foundation
    EXPECT_EQ(data->getStep(), 1);
    EXPECT_EQ(undo->getBack(), record(CARD_AREA_PLACE, 0, -1, CARD_AREA_COLLECT, 0, 1, 1, false));

    // Tap the 7 of hearts (the finger wobbles, never more than 20 points off): no foundation takes
    // it, the 8 of spades on pile 2 does; the 5 of clubs turns up.
    const Vec2 seven = cardPoint(1, 1);
    ASSERT_TRUE(m_harness->touchBegan(seven));
    m_harness->touchMoved(seven + Vec2(15.0f, 10.0f));
    m_harness->touchEnded(seven + Vec2(15.0f, 10.0f));
    m_harness->stepSeconds(0.3f);
    ASSERT_EQ(pile(2).size(), 4);
    EXPECT_TRUE(same(pile(2)[3], Card(1, 7, true)));
    EXPECT_TRUE(same(pile(1)[0], Card(3, 5, true)));
    EXPECT_EQ(undo->getBack(), record(CARD_AREA_PLACE, 1, -1, CARD_AREA_PLACE, 2, 1, 0, true));
    EXPECT_EQ(data->getGameGold(), m_goldAtDeal + 1);

    // Drag the run 8 of spades, 7 of hearts onto the 9 of diamonds.
    drag(cardPoint(2, 2), place()->getCardPosW(2, 2), place()->getNextCardPosW(3));
    ASSERT_EQ(pile(3).size(), 6);
    EXPECT_TRUE(same(pile(3)[4], Card(0, 8, true)));
    EXPECT_EQ(pile(2).size(), 2);
    EXPECT_EQ(undo->getBack(), record(CARD_AREA_PLACE, 2, -1, CARD_AREA_PLACE, 3, 2, 0, true));
    EXPECT_EQ(data->getStep(), 3);

    // Drop the 10 of diamonds on the empty pile 0: refused with the shake, back on pile 5.
    const int shakes = plays("audio/card_shake.mp3");
    const std::size_t records = undo->getUndoInfos().size();
    drag(cardPoint(5, 5), place()->getCardPosW(5, 5), place()->getNextCardPosW(0));
    EXPECT_EQ(plays("audio/card_shake.mp3"), shakes + 1);
    EXPECT_EQ(pile(5).size(), 6);
    EXPECT_EQ(pile(0).size(), 0);
    EXPECT_EQ(undo->getUndoInfos().size(), records);
    EXPECT_EQ(data->getStep(), 3);
    EXPECT_EQ(m_layer->getState(), NORMAL_STATE);

    // Turn the whole stock, then recycle the waste.
    for (int turn = 0; turn < kStockCards; ++turn) {
        tap(stockPoint());
    }
    EXPECT_EQ(hand()->getCloseAreaSize(), 0);
    EXPECT_EQ(hand()->getOpenAreaSize(), kStockCards);
    EXPECT_EQ(undo->getBack(), record(CARD_AREA_HAND_CLOSE, 0, -1, CARD_AREA_HAND_OPEN, 0, 1, 0, false));
    tap(stockPoint());
    EXPECT_EQ(hand()->getCloseAreaSize(), kStockCards);
    EXPECT_EQ(undo->getBack(), record(CARD_AREA_HAND_OPEN, 0, -1, CARD_AREA_HAND_CLOSE, 0, kStockCards, 0, false));
    EXPECT_EQ(data->getStep(), 3 + kStockCards + 1);

    undoToTheDeal();
    EXPECT_EQ(storedLayout(), kDealLayout);
    EXPECT_EQ(data->getGameGold(), m_goldAtDeal);
    EXPECT_EQ(CardNode::getCreatedCount(), created);
}

TEST_F(GameLayerTest, DrawThreeTurnsThreeCardsAndUndoRestoresTheStockOrder) {
    dealFixed(true);
    tap(stockPoint());
    ASSERT_EQ(hand()->getOpenAreaSize(), 3);
    EXPECT_TRUE(same(hand()->getOpenQueue()->getQueData()[0], Card(3, 8, true)));
    EXPECT_EQ(UndoManager::getInstance()->getBack(),
              record(CARD_AREA_HAND_CLOSE, 0, -1, CARD_AREA_HAND_OPEN, 0, 3, 0, false));
    for (int turn = 1; turn < kStockCards / 3; ++turn) {
        tap(stockPoint());
    }
    EXPECT_EQ(hand()->getCloseAreaSize(), 0);
    tap(stockPoint());
    EXPECT_EQ(hand()->getCloseAreaSize(), kStockCards);
    undoToTheDeal();
    EXPECT_EQ(storedLayout(), kDealLayout);
}

TEST_F(GameLayerTest, MagicWandTakesTheDeepestFaceDownAceAndUndoPutsItBackFaceDown) {
    dealFixed(false);
    const int wands = GameData::getInstance()->getMagicNum();
    engine::NotificationCenter::getInstance()->postNotification(kMsgGameUseMagic);
    EXPECT_EQ(m_layer->getState(), MAGIC_STATE);
    EXPECT_FALSE(m_harness->touchBegan(cardPoint(0, 0)));
    m_harness->stepSeconds(2.0f);
    ASSERT_EQ(foundation(0).size(), 1);
    EXPECT_TRUE(same(foundation(0)[0], Card(1, 1, true)));
    EXPECT_EQ(pile(5).size(), 5);
    EXPECT_EQ(UndoManager::getInstance()->getBack(),
              record(CARD_AREA_PLACE, 5, 2, CARD_AREA_COLLECT, 0, 1, 1, false));
    EXPECT_EQ(GameData::getInstance()->getGameGold(), m_goldAtDeal + 1);
    EXPECT_EQ(GameData::getInstance()->getMagicNum(), wands - 1);
    EXPECT_EQ(m_layer->getState(), NORMAL_STATE);

    undoToTheDeal();
    EXPECT_TRUE(same(pile(5)[2], Card(1, 1, false)));
    EXPECT_EQ(storedLayout(), kDealLayout);
    EXPECT_EQ(GameData::getInstance()->getGameGold(), m_goldAtDeal);
}

TEST_F(GameLayerTest, GameEndedMidwayResumesExactlyAndStillUndoesToTheDeal) {
    dealFixed(false);
    tap(cardPoint(0, 0));
    tap(cardPoint(1, 1));
    tap(stockPoint());
    tap(stockPoint());
    m_harness->stepSeconds(3.0f);
    GameData* data = GameData::getInstance();
    const std::string layout = storedLayout();
    const int steps = data->getStep();
    const int gold = data->getGameGold();
    const int storedTime = engine::UserDefault::getInstance()->getIntegerForKey("key_play_time", -1);
    const std::vector<UndoInfo> history = UndoManager::getInstance()->getUndoInfos();
    ASSERT_EQ(history.size(), 4u);
    EXPECT_GE(storedTime, 2);

    // A new launch: the scene and the process state go, the store stays.
    m_layer = nullptr;
    m_harness.reset();
    const std::string undos = engine::UserDefault::getInstance()->getStringForKey("key_play_undos", "");
    UndoManager::getInstance()->reset();
    engine::UserDefault::getInstance()->setStringForKey("key_play_undos", undos);
    data->init();
    startHarness();
    DealManager::getInstance()->init();
    ASSERT_EQ(DealManager::getInstance()->getGameType(), ENTER_REGAIN);
    buildLayer();

    EXPECT_EQ(storedLayout(), layout);
    EXPECT_TRUE(same(pile(2)[3], Card(1, 7, true)));
    EXPECT_EQ(hand()->getOpenAreaSize(), 2);
    EXPECT_EQ(data->getStep(), steps);
    EXPECT_EQ(data->getTime(), storedTime);
    EXPECT_EQ(data->getGameGold(), gold);
    EXPECT_EQ(UndoManager::getInstance()->getUndoInfos(), history);

    // A second play layer in the same process keeps the history as it is.
    m_scene->removeChild(m_layer);
    m_harness->stepFrames(1);  // the old layer goes with the frame's autorelease pool
    buildLayer();
    EXPECT_EQ(UndoManager::getInstance()->getUndoInfos(), history);
    m_goldAtDeal = gold - 1;
    undoToTheDeal();
    EXPECT_EQ(storedLayout(), kDealLayout);
    EXPECT_EQ(data->getGameGold(), m_goldAtDeal);
}

TEST_F(GameLayerTest, ClockStartsWithTheFirstMoveAndStopsWhileADialogShows) {
    dealFixed(false);
    GameData* data = GameData::getInstance();
    m_harness->stepSeconds(2.0f);
    EXPECT_EQ(data->getTime(), 0);

    tap(stockPoint());
    m_harness->stepSeconds(2.0f);
    const int running = data->getTime();
    EXPECT_GE(running, 2);

    uitest::registerTestDialog(DIALOG_SETTING);
    ASSERT_NE(LayerHandler::getInstance()->open(DIALOG_SETTING), nullptr);
    m_harness->stepSeconds(3.0f);
    EXPECT_EQ(data->getTime(), running);
    LayerHandler::getInstance()->closeAll();
    m_harness->stepSeconds(3.0f);
    const int resumed = data->getTime();
    EXPECT_GE(resumed, running + 2);

    // Paused until the next game is started.
    engine::NotificationCenter::getInstance()->postNotification(kMsgSetGamePause);
    m_harness->stepSeconds(3.0f);
    EXPECT_EQ(data->getTime(), resumed);
    EXPECT_TRUE(m_layer->isPaused());
    engine::NotificationCenter::getInstance()->postNotification(kMsgGameRegain);
    EXPECT_FALSE(m_layer->isPaused());
}

TEST_F(GameLayerTest, IdleHintComesAfter600FramesWithoutPlayAndAMoveRestartsTheCount) {
    dealFixed(false);
    GameData::getInstance()->setIsAutoTip(true);
    engine::LogCapture log;
    const std::string hint = "Korrath GameLayer::newTip auto";
    const auto hinted = [&] {
        return std::any_of(log.lines().begin(), log.lines().end(),
                           [&](const std::string& line) { return line.rfind(hint, 0) == 0; });
    };
    m_harness->stepFrames(400);
    tap(stockPoint());
    m_harness->stepFrames(400);
    EXPECT_FALSE(hinted());
    m_harness->stepFrames(250);
    EXPECT_TRUE(hinted());
}

TEST_F(GameLayerTest, GesturesThatFindNoDestinationLeaveTableStepsAndHistoryAlone) {
    dealFixed(false);
    tap(cardPoint(0, 0));  // the ace of spades onto foundation 0
    ASSERT_EQ(foundation(0).size(), 1);
    struct Gesture {
        const char* name;
        std::function<void()> run;
    };
    const Vec2 seven = cardPoint(1, 1);
    const Vec2 far = seven + Vec2(0.0f, -300.0f);
    const std::vector<Gesture> gestures = {
        {"tap on the foundation ace (no move to another foundation)", [&] { tap(collect()->getCardPosW(0)); }},
        {"cancelled touch", [&] {
             ASSERT_TRUE(m_harness->touchBegan(seven));
             m_harness->touchMoved(far);
             m_harness->touchCancelled(far);
             m_harness->stepSeconds(0.3f);
         }},
        {"drag that comes back to where it began is a drop there", [&] {
             ASSERT_TRUE(m_harness->touchBegan(seven));
             m_harness->touchMoved(far);
             m_harness->touchMoved(seven);
             m_harness->touchEnded(seven);
             m_harness->stepSeconds(0.3f);
         }},
        {"touch that slides off the stock", [&] {
             ASSERT_TRUE(m_harness->touchBegan(stockPoint()));
             m_harness->touchMoved(stockPoint() + Vec2(0.0f, -400.0f));
             m_harness->touchEnded(stockPoint() + Vec2(0.0f, -400.0f));
             m_harness->stepSeconds(0.3f);
         }},
    };
    const long created = CardNode::getCreatedCount();
    for (const Gesture& gesture : gestures) {
        const std::string layout = storedLayout();
        const int steps = GameData::getInstance()->getStep();
        const int gold = GameData::getInstance()->getGameGold();
        const std::size_t records = UndoManager::getInstance()->getUndoInfos().size();
        gesture.run();
        EXPECT_EQ(storedLayout(), layout) << gesture.name;
        EXPECT_EQ(GameData::getInstance()->getStep(), steps) << gesture.name;
        EXPECT_EQ(GameData::getInstance()->getGameGold(), gold) << gesture.name;
        EXPECT_EQ(UndoManager::getInstance()->getUndoInfos().size(), records) << gesture.name;
        EXPECT_EQ(m_layer->getState(), NORMAL_STATE) << gesture.name;
        EXPECT_EQ(m_layer->getMoveQueue(), nullptr) << gesture.name;
    }
    EXPECT_EQ(CardNode::getCreatedCount(), created);
}

TEST_F(GameLayerTest, UndoWithAnEmptyHistoryMovesNothingAndCountsNoStep) {
    dealFixed(false);
    const int sounds = static_cast<int>(m_audio->playedPaths().size());
    postUndo();
    EXPECT_EQ(GameData::getInstance()->getStep(), 0);
    EXPECT_EQ(static_cast<int>(m_audio->playedPaths().size()), sounds);
    EXPECT_EQ(storedLayout(), kDealLayout);
    EXPECT_EQ(m_layer->getState(), NORMAL_STATE);
}

/// A layout text from card lists: four foundations, seven piles, waste and stock (bottom first).
std::string layoutOf(const std::vector<std::vector<Card>>& queues) {
    const auto text = [](const std::vector<Card>& cards) {
        std::string out;
        for (const Card& card : cards) {
            out += (out.empty() ? "" : ",") + std::to_string(card.color) + "-" + std::to_string(card.value) + "-" +
                   (card.open ? "1" : "0");
        }
        return out;
    };
    std::string out = "{collect}";
    for (int j = 0; j < 4; ++j) {
        out += (j > 0 ? "/" : "") + text(queues[static_cast<std::size_t>(j)]);
    }
    out += "{/collect}{place}";
    for (int k = 0; k < 7; ++k) {
        out += (k > 0 ? "/" : "") + text(queues[static_cast<std::size_t>(4 + k)]);
    }
    return out + "{/place}{hand}" + text(queues[11]) + "/" + text(queues[12]) + "{/hand}";
}

TEST_F(GameLayerTest, MagicWandWithNothingToTakeShowsItsErrorToastAndSpendsNothing) {
    // Every foundation complete; or each ace face up under a face-up two, so no needed card
    // lies face down, in the stock or the waste, or on top of a pile.
    std::vector<std::vector<Card>> complete(13);
    for (int suit = 0; suit < 4; ++suit) {
        for (int value = 1; value <= 13; ++value) {
            complete[static_cast<std::size_t>(suit)].emplace_back(suit, value, true);
        }
    }
    std::vector<std::vector<Card>> buried(13);
    for (int suit = 0; suit < 4; ++suit) {
        buried[static_cast<std::size_t>(4 + suit)] = {Card(suit, 1, true), Card((suit + 1) % 4, 2, true)};
        for (int value = 3; value <= 13; ++value) {
            buried[static_cast<std::size_t>(value <= 5 ? 4 + value + 1 : 12)].emplace_back(suit, value, false);
        }
    }
    for (std::size_t k = 8; k <= 10; ++k) {
        buried[k].back().open = true;
    }
    const struct {
        std::string layout;
        const char* toast;
    } cases[] = {
        {layoutOf(complete), "Magic wand usage failed! error code: 101"},
        {layoutOf(buried), "Magic wand usage failed! error code: 102"},
    };
    buildLayer();
    for (const auto& c : cases) {
        engine::UserDefault::getInstance()->setStringForKey("key_play_cards", c.layout);
        engine::NotificationCenter::getInstance()->postNotification(kMsgGameRegain);
        m_harness->stepSeconds(1.0f);
        ASSERT_EQ(storedLayout(), c.layout) << c.toast;
        const int wands = GameData::getInstance()->getMagicNum();
        engine::NotificationCenter::getInstance()->postNotification(kMsgGameUseMagic);
        EXPECT_TRUE(toastShows(c.toast)) << c.toast;
        m_harness->stepSeconds(1.5f);
        EXPECT_EQ(GameData::getInstance()->getMagicNum(), wands) << c.toast;
        EXPECT_EQ(storedLayout(), c.layout) << c.toast;
        EXPECT_EQ(m_layer->getState(), NORMAL_STATE) << c.toast;
        EXPECT_TRUE(UndoManager::getInstance()->getUndoInfos().empty()) << c.toast;
    }
}

TEST_F(GameLayerTest, FirstStartOpensTheGuideHalfASecondAfterTheDeal) {
    uitest::registerTestDialog(DIALOG_GUIDE);
    UDManager::getInstance()->setIsFirstOpen(true);
    dealFixed(false);
    m_harness->stepSeconds(0.5f);
    EXPECT_TRUE(LayerHandler::getInstance()->isOpen(DIALOG_GUIDE));
    EXPECT_FALSE(UDManager::getInstance()->getIsFirstOpen());
    LayerHandler::unregisterDialog(DIALOG_GUIDE);
}

TEST_F(GameLayerTest, ClosingTheGuideStartsTheConsentFlowOnlyOnce) {
    GDPRSdk::getInstance()->setIsGdprShown(false);
    buildLayer();
    engine::LogCapture log;
    engine::NotificationCenter::getInstance()->postNotification(kMsgGuideLayerClose);
    EXPECT_TRUE(GDPRSdk::getInstance()->getIsGdprShown());
    const auto answers = [&] {
        return std::count_if(log.lines().begin(), log.lines().end(),
                             [](const std::string& line) { return line.rfind("Korrath AdLevel: ", 0) == 0; });
    };
    EXPECT_EQ(answers(), 1);
    engine::NotificationCenter::getInstance()->postNotification(kMsgGuideLayerClose);
    EXPECT_EQ(answers(), 1);
}

TEST_F(GameLayerTest, AutomaticCollectionCarriesEveryCardUpAndTheWonGameIsFollowedByANewDeal) {
    // Ace to ten of every suit on the foundations; pile s holds king, queen and jack of suit s.
    std::vector<std::vector<Card>> table(13);
    for (int suit = 0; suit < 4; ++suit) {
        for (int value = 1; value <= 10; ++value) {
            table[static_cast<std::size_t>(suit)].emplace_back(suit, value, true);
        }
        table[static_cast<std::size_t>(4 + suit)] = {Card(suit, 13, true), Card(suit, 12, true), Card(suit, 11, true)};
    }
    buildLayer();
    engine::UserDefault::getInstance()->setStringForKey("key_play_cards", layoutOf(table));
    engine::NotificationCenter::getInstance()->postNotification(kMsgGameRegain);
    m_harness->stepSeconds(1.0f);
    ASSERT_TRUE(m_layer->canAutoCollect());
    const int gold = GameData::getInstance()->getGameGold();
    const auto collectSounds = [&] {
        int count = 0;
        for (const std::string& path : m_audio->playedPaths()) {
            count += path.find("audio/score_") != std::string::npos ? 1 : 0;
        }
        return count;
    };
    const int sounds = collectSounds();

    engine::NotificationCenter::getInstance()->postNotification(kMsgGameClickCollect);
    EXPECT_EQ(m_layer->getState(), AUTO_STATE);
    EXPECT_FALSE(m_harness->touchBegan(cardPoint(0, 2)));
    for (int frame = 0; frame < 600 && m_layer->getState() != WIN_STATE; ++frame) {
        m_harness->stepFrames(1);
    }
    ASSERT_EQ(m_layer->getState(), WIN_STATE);
    EXPECT_EQ(collect()->getAllCardsSize(), 52);
    EXPECT_EQ(GameData::getInstance()->getStep(), 12);
    EXPECT_EQ(GameData::getInstance()->getGameGold(), gold + 12);
    EXPECT_EQ(collectSounds(), sounds + 6);  // every second card
    EXPECT_TRUE(UndoManager::getInstance()->getUndoInfos().empty());

    m_harness->stepSeconds(1.5f);
    EXPECT_EQ(m_layer->getState(), NORMAL_STATE);
    EXPECT_EQ(collect()->getAllCardsSize(), 0);
    EXPECT_EQ(place()->getCardsNum() + hand()->getCardsNum(), 52);
}

TEST_F(GameLayerTest, ReplayKeepsTheDrawModeAndANewGameTakesItFromTheSetting) {
    dealFixed(true);
    ASSERT_TRUE(hand()->getIsThreeCardGame());
    GameData::getInstance()->setIsThreeCard(false);
    engine::NotificationCenter::getInstance()->postNotification(kMsgGameReplay);
    m_harness->stepSeconds(1.0f);
    EXPECT_TRUE(hand()->getIsThreeCardGame());
    EXPECT_TRUE(GameData::getInstance()->getIsThreeCardCurGame());
    engine::NotificationCenter::getInstance()->postNotification(kMsgGameRandom);
    m_harness->stepSeconds(1.0f);
    EXPECT_FALSE(hand()->getIsThreeCardGame());
    EXPECT_EQ(m_layer->getState(), NORMAL_STATE);
}

}  // namespace
