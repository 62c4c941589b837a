#pragma once
// The play layer on the headless backend for the play tests: the built sheets, English, a
// recording audio backend, a scene with the layer, a known deal as a saved game, and helpers that
// touch the table as a player would.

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
#include "play/GameLayer.h"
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

namespace playtest {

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
inline bool same(const Card& a, const Card& b) { return a == b && a.open == b.open; }

inline std::string storedLayout() { return engine::UserDefault::getInstance()->getStringForKey("key_play_cards", ""); }

inline UndoInfo record(CardArea from, int fromQue, int fromCard, CardArea to, int toQue, int cards, int score, bool opened) {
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

/// A layout text from card lists: four foundations, seven piles, waste and stock (bottom first).
inline std::string layoutOf(const std::vector<std::vector<Card>>& queues) {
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

}  // namespace playtest
