#pragma once

// Shared set-up of the table view tests: the built "cards" and "GameScene" sheets and the
// "CardCollect" skeleton loaded once for the program, a running scene on a 720 x 1280 design,
// the seven column placeholders of a 720-point table, face and back theme 1, right-handed.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "assets/BuiltResources.h"
#include "deal/UndoManager.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "model/CollectCardArea.h"
#include "model/HandCardArea.h"
#include "model/PlaceCardArea.h"
#include "player/GameData.h"
#include "theme/ThemesManager.h"
#include "view/CardNode.h"

namespace viewtest {

inline constexpr const char* kCollectSkeleton = "anim/CardCollect.ExportJson";

/// Loads the sheets once; they stay cached for the whole test program.
inline void loadBuiltSheets() {
    static bool loaded = false;
    if (loaded) {
        return;
    }
    loaded = true;
    static assettest::BuiltResources* resources = new assettest::BuiltResources();  // lives to the end
    (void)resources;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile("cards.plist")) << "build brambleton_resources first";
    ASSERT_TRUE(frames->addSpriteFramesWithFile("GameScene.plist"));
    ASSERT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kCollectSkeleton));
}

/// Column centres of a 720-point table: gap 9.5 + half a card + k columns of 101.5.
inline float columnX(int k) { return 55.5f + 101.5f * static_cast<float>(k); }
inline constexpr float kPlaceY = 900.0f;

inline void setPlacePositions() {
    GameData* data = GameData::getInstance();
    data->clearPlacePos();
    for (int k = 0; k < 7; ++k) {
        data->addPlacePos(engine::Vec2(columnX(k), kPlaceY));
    }
}

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        loadBuiltSheets();
        m_scene = engine::Scene::create();
        m_harness.runScene(m_scene);
        CardNode::setCardScaleAndSize();
        setPlacePositions();
        GameData::getInstance()->setIsLeftHand(false);
        ThemesManager::getInstance()->setCardFaceID(1);
        ThemesManager::getInstance()->setCardBackID(1);
        UndoManager::getInstance()->reset();
    }

    engine::TestHarness m_harness;
    engine::Scene* m_scene = nullptr;
};

/// A shuffled deck dealt as the game deals: pile i gets i + 1 cards with the top face up, the
/// rest face down in the stock; foundations and waste empty.
inline void dealRandom(unsigned seed, CollectCardArea& collect, PlaceCardArea& place, HandCardArea& hand) {
    std::vector<Card> deck;
    for (int suit = 0; suit < 4; ++suit) {
        for (int value = 1; value <= 13; ++value) {
            deck.emplace_back(suit, value, false);
        }
    }
    std::mt19937 random(seed);
    std::shuffle(deck.begin(), deck.end(), random);
    collect.clear();
    place.clear();
    std::size_t next = 0;
    for (int k = 0; k < 7; ++k) {
        std::vector<Card> pile(deck.begin() + static_cast<long>(next), deck.begin() + static_cast<long>(next) + k + 1);
        pile.back().open = true;
        place.initQueueCards(k, pile);
        next += static_cast<std::size_t>(k) + 1;
    }
    hand.initQueueCards(std::vector<Card>(deck.begin() + static_cast<long>(next), deck.end()), {});
}

inline void expectSameCards(const CardQueue& expected, const CardQueue& actual, const char* where, int index) {
    ASSERT_EQ(expected.size(), actual.size()) << where << " " << index;
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].color, actual[i].color) << where << " " << index << " card " << i;
        EXPECT_EQ(expected[i].value, actual[i].value) << where << " " << index << " card " << i;
        EXPECT_EQ(expected[i].open, actual[i].open) << where << " " << index << " card " << i;
    }
}

}  // namespace viewtest
