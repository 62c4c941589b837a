/*
 * Plays short games on a real play layer by posting notifications and touches, then compares the
 * table, the stored layout, the step count, the gold and the undo history with what should be
 * left. Many tests start from dealFixed(), whose known layout lets the expected cards and undo
 * records be written out by hand. Animations move on as the harness is stepped, so the time
 * stepped decides whether a test sees a flight or its landing. GameData, UndoManager and
 * UserDefault are singletons that outlive the layer, so a test sets the values it depends on
 * before it acts.
 */
#include "play/GameLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "deal/SavedGameCheck.h"
#include "engine/ui/Button.h"
#include "play/GameLayerFixture.h"

namespace {

using namespace playtest;
using engine::Vec2;

// Posts the regain notification itself, because dealFixed() would step past the animation this
// test looks into.
TEST_F(GameLayerTest, DealAnimationRefusesTouchesAndEndsWithTheDealtTableShown) {
    buildLayer();
    ASSERT_NE(m_layer->getMenu(), nullptr);
    EXPECT_EQ(m_layer->getChildByName(GameLayer::kMenuName), m_layer->getMenu());
    engine::UserDefault::getInstance()->setStringForKey("key_play_cards", kDealLayout);
    engine::NotificationCenter::getInstance()->postNotification(kMsgGameRegain);
    // Ten frames stop inside the deal: the node of pile 0's card already exists but is still
    // hidden, and a touch on it is refused.
    m_harness->stepFrames(10);
    EXPECT_EQ(m_layer->getState(), DEAL_STATE);
    EXPECT_FALSE(place()->getLastCard(0)->isVisible());
    EXPECT_FALSE(m_harness->touchBegan(cardPoint(0, 0)));
    EXPECT_GE(plays("audio/deal.mp3"), 1);

    m_harness->stepSeconds(1.0f);
    EXPECT_EQ(m_layer->getState(), NORMAL_STATE);
    EXPECT_TRUE(place()->getLastCard(6)->isVisible());
    // The finished deal stores the same text it was dealt from, which is what lets an undone game
    // be checked by comparing one string.
    EXPECT_EQ(storedLayout(), kDealLayout);
    EXPECT_EQ(GameData::getInstance()->getStep(), 0);
    EXPECT_TRUE(UndoManager::getInstance()->getUndoInfos().empty());
}

// One game that goes through a tap to a foundation, a tap to a pile, a dragged run, a refused
// drop, the stock turns and the recycle. The steps build on each other: the seven must reach pile
// 2 before the run can be dragged, and the ace must leave pile 0 before that pile is empty for the
// refused drop.
TEST_F(GameLayerTest, ScriptedDrawOneGameRecordsEveryMoveAndUndoesBackToTheDeal) {
    dealFixed(false);
    // Compared again at the end: lifting, moving and undoing cards must reuse card nodes, not
    // create more.
    const long created = CardNode::getCreatedCount();
    UndoManager* undo = UndoManager::getInstance();
    GameData* data = GameData::getInstance();

    // Tap the ace: it flies to foundation 0; another touch is refused while it flies.
    m_harness->tap(cardPoint(0, 0));
    // The harness tap is used directly here, because the fixture's tap() also steps 0.3 seconds
    // and the ace would have landed before the state is read.
    EXPECT_EQ(m_layer->getState(), MOVE_STATE);
    EXPECT_FALSE(m_harness->touchBegan(cardPoint(1, 1)));
    m_harness->stepSeconds(0.3f);
    ASSERT_EQ(foundation(0).size(), 1);
    EXPECT_EQ(data->getGameGold(), m_goldAtDeal + 1);
    EXPECT_EQ(goldLabels(), 1);  // sign, digit and coin rising over the foundation
    EXPECT_EQ(data->getStep(), 1);
    // The card index is -1 for a card taken off the top, the score is 1 for reaching a foundation,
    // and the last flag is false because pile 0 is left empty with no card to turn up.
    EXPECT_EQ(undo->getBack(), record(CARD_AREA_PLACE, 0, -1, CARD_AREA_COLLECT, 0, 1, 1, false));

    // Tap the 7 of hearts (the finger wobbles, never more than 20 points off): no foundation takes
    // it, the 8 of spades on pile 2 does; the 5 of clubs turns up.
    const Vec2 seven = cardPoint(1, 1);
    // The offset (15, 10) is about 18 points long, so the release still counts as a tap and the
    // layer picks the destination.
    ASSERT_TRUE(m_harness->touchBegan(seven));
    m_harness->touchMoved(seven + Vec2(15.0f, 10.0f));
    m_harness->touchEnded(seven + Vec2(15.0f, 10.0f));
    m_harness->stepSeconds(0.3f);
    ASSERT_EQ(pile(2).size(), 4);
    EXPECT_TRUE(same(pile(2)[3], Card(1, 7, true)));
    EXPECT_TRUE(same(pile(1)[0], Card(3, 5, true)));
    // Moving between piles scores 0, so the gold stays at the deal's value plus 1. The flag is
    // true because the undo has to turn the 5 of clubs face down again.
    EXPECT_EQ(undo->getBack(), record(CARD_AREA_PLACE, 1, -1, CARD_AREA_PLACE, 2, 1, 0, true));
    EXPECT_EQ(data->getGameGold(), m_goldAtDeal + 1);

    // Drag the run 8 of spades, 7 of hearts onto the 9 of diamonds.
    drag(cardPoint(2, 2), place()->getCardPosW(2, 2), place()->getNextCardPosW(3));
    // Pile 3 had 4 cards and takes 2, so the 8 of spades lands at index 4 with the 7 of hearts
    // above it.
    ASSERT_EQ(pile(3).size(), 6);
    EXPECT_TRUE(same(pile(3)[4], Card(0, 8, true)));
    EXPECT_EQ(pile(2).size(), 2);
    // The run of two is a single record, so one undo brings both cards back. The flag is true
    // since the king of clubs under them turns up.
    EXPECT_EQ(undo->getBack(), record(CARD_AREA_PLACE, 2, -1, CARD_AREA_PLACE, 3, 2, 0, true));
    EXPECT_EQ(data->getStep(), 3);

    // Drop the 10 of diamonds on the empty pile 0: refused with the shake, back on pile 5.
    const int shakes = plays("audio/card_shake.mp3");
    // The history size is taken before the drop, because a refused move must leave no record and
    // count no step.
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
    // With 24 cards turned one at a time the stock is empty, and the next tap on the same spot
    // brings the waste back instead of turning a card.
    EXPECT_EQ(hand()->getCloseAreaSize(), 0);
    EXPECT_EQ(hand()->getOpenAreaSize(), kStockCards);
    EXPECT_EQ(undo->getBack(), record(CARD_AREA_HAND_CLOSE, 0, -1, CARD_AREA_HAND_OPEN, 0, 1, 0, false));
    tap(stockPoint());
    EXPECT_EQ(hand()->getCloseAreaSize(), kStockCards);
    // The recycle is one record carrying all 24 cards, so a single undo lays the whole waste out
    // again.
    EXPECT_EQ(undo->getBack(), record(CARD_AREA_HAND_OPEN, 0, -1, CARD_AREA_HAND_CLOSE, 0, kStockCards, 0, false));
    // Three table moves, 24 turns and one recycle make 28 steps; the refused drop is not among
    // them.
    EXPECT_EQ(data->getStep(), 3 + kStockCards + 1);

    // Takes back 28 records. An undo is itself a step, so the step count climbs on from 28 to 56
    // while the table, the gold and the history return to the deal.
    undoToTheDeal();
    EXPECT_EQ(storedLayout(), kDealLayout);
    EXPECT_EQ(data->getGameGold(), m_goldAtDeal);
    EXPECT_EQ(CardNode::getCreatedCount(), created);
}

TEST_F(GameLayerTest, DrawThreeTurnsThreeCardsAndUndoRestoresTheStockOrder) {
    dealFixed(true);
    tap(stockPoint());
    ASSERT_EQ(hand()->getOpenAreaSize(), 3);
    // The 8 of clubs was the top of the stock, so it is turned first and lies lowest of the three
    // in the waste. Undo has to reverse this order, or the stored layout would differ at the end.
    EXPECT_TRUE(same(hand()->getOpenQueue()->getQueData()[0], Card(3, 8, true)));
    EXPECT_EQ(UndoManager::getInstance()->getBack(),
              record(CARD_AREA_HAND_CLOSE, 0, -1, CARD_AREA_HAND_OPEN, 0, 3, 0, false));
    // Starts at 1 because one turn is already made: 24 / 3 = 8 turns empty the stock, and the
    // ninth tap below recycles the waste.
    for (int turn = 1; turn < kStockCards / 3; ++turn) {
        tap(stockPoint());
    }
    EXPECT_EQ(hand()->getCloseAreaSize(), 0);
    tap(stockPoint());
    EXPECT_EQ(hand()->getCloseAreaSize(), kStockCards);
    undoToTheDeal();
    EXPECT_EQ(storedLayout(), kDealLayout);
}

// In this deal the ace of hearts at index 2 of pile 5 is the one ace lying face down on a pile.
// The ace of spades is face up on pile 0, and the aces of diamonds and clubs are in the stock.
TEST_F(GameLayerTest, MagicWandTakesTheDeepestFaceDownAceAndUndoPutsItBackFaceDown) {
    dealFixed(false);
    const int wands = GameData::getInstance()->getMagicNum();
    // The default of -1 tells a missing key from a stored count of 0.
    const auto storedWands = [] { return engine::UserDefault::getInstance()->getIntegerForKey("key_game_magic", -1); };
    ASSERT_EQ(storedWands(), wands);
    engine::NotificationCenter::getInstance()->postNotification(kMsgGameUseMagic);
    EXPECT_EQ(m_layer->getState(), MAGIC_STATE);
    EXPECT_FALSE(m_harness->touchBegan(cardPoint(0, 0)));
    EXPECT_EQ(GameData::getInstance()->getMagicNum(), wands - 1);  // shown as spent at once
    EXPECT_EQ(storedWands(), wands) << "a game killed while the wand flies would lose it";
    m_harness->stepSeconds(2.0f);
    EXPECT_EQ(storedWands(), wands - 1);
    ASSERT_EQ(foundation(0).size(), 1);
    EXPECT_TRUE(same(foundation(0)[0], Card(1, 1, true)));
    EXPECT_EQ(pile(5).size(), 5);
    // Unlike an ordinary move, the record holds the card's index, 2, because the ace came from the
    // middle of the pile and undo must slip it back there. No card turns up, since the 10 of
    // diamonds is still the open top of pile 5.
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

// Plays four moves, rebuilds the process state from the store as a restart would, and checks that
// the resumed game matches and can still be undone to the deal.
TEST_F(GameLayerTest, GameEndedMidwayResumesExactlyAndStillUndoesToTheDeal) {
    dealFixed(false);
    tap(cardPoint(0, 0));
    tap(cardPoint(1, 1));
    tap(stockPoint());
    tap(stockPoint());
    // Lets the clock run on, so that a play time worth resuming has been stored.
    m_harness->stepSeconds(3.0f);
    GameData* data = GameData::getInstance();
    const std::string layout = storedLayout();
    const int steps = data->getStep();
    const int gold = data->getGameGold();
    // The stored time is what a restart can bring back, so it is kept for the comparison instead
    // of the running clock.
    const int storedTime = engine::UserDefault::getInstance()->getIntegerForKey("key_play_time", -1);
    const std::vector<UndoInfo> history = UndoManager::getInstance()->getUndoInfos();
    ASSERT_EQ(history.size(), 4u);
    EXPECT_GE(storedTime, 2);

    // A new launch: the scene and the process state go, the store stays.
    m_layer = nullptr;
    m_harness.reset();
    // The stored history is read before reset() and written back after it, so that the manager
    // starts empty while the store keeps what the ended game left.
    const std::string undos = engine::UserDefault::getInstance()->getStringForKey("key_play_undos", "");
    UndoManager::getInstance()->reset();
    engine::UserDefault::getInstance()->setStringForKey("key_play_undos", undos);
    data->init();
    startHarness();
    // Has to follow the restored store and come before buildLayer(): the game type found here,
    // ENTER_REGAIN, makes the new layer resume without a notification.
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
    // Of the four moves only the ace scored (1 + 0 + 0 + 0), so the gold at the deal was one less
    // than the gold now.
    m_goldAtDeal = gold - 1;
    undoToTheDeal();
    EXPECT_EQ(storedLayout(), kDealLayout);
    EXPECT_EQ(data->getGameGold(), m_goldAtDeal);
}

TEST_F(GameLayerTest, ClockStartsWithTheFirstMoveAndStopsWhileADialogShows) {
    dealFixed(false);
    GameData* data = GameData::getInstance();
    m_harness->stepSeconds(2.0f);
    // Two seconds pass without a move, and the clock has not started.
    EXPECT_EQ(data->getTime(), 0);

    tap(stockPoint());
    m_harness->stepSeconds(2.0f);
    const int running = data->getTime();
    EXPECT_GE(running, 2);

    // Gives open() a dialog to build for this id; TearDown() unregisters it.
    uitest::registerTestDialog(DIALOG_SETTING);
    ASSERT_NE(LayerHandler::getInstance()->open(DIALOG_SETTING), nullptr);
    m_harness->stepSeconds(3.0f);
    EXPECT_EQ(data->getTime(), running);
    LayerHandler::getInstance()->closeAll();
    m_harness->stepSeconds(3.0f);
    const int resumed = data->getTime();
    // Three seconds were stepped but 2 are required, which leaves room for a clock that counts
    // whole seconds.
    EXPECT_GE(resumed, running + 2);

    // Paused until the next game is started.
    engine::NotificationCenter::getInstance()->postNotification(kMsgSetGamePause);
    m_harness->stepSeconds(3.0f);
    EXPECT_EQ(data->getTime(), resumed);
    EXPECT_TRUE(m_layer->isPaused());
    // The regain deals a new game, and the layer must be running again at once, before a frame is
    // stepped.
    engine::NotificationCenter::getInstance()->postNotification(kMsgGameRegain);
    EXPECT_FALSE(m_layer->isPaused());
}

TEST_F(GameLayerTest, IdleHintMarksTheSourceAfter600FramesWithoutPlayAndAMoveRestartsTheCount) {
    dealFixed(false);
    GameData::getInstance()->setIsAutoTip(true);
    // The first hint of this deal is the ace of spades on pile 0, to a foundation.
    const auto marked = [&] {
        // A pile may have no tip node yet, which counts as unmarked.
        const engine::Node* tip = place()->getQueueByIndex(0)->getTip();
        return tip != nullptr && tip->isVisible();
    };
    // 400 and 400 frames come to more than 600, but the stock tap between them restarts the count,
    // so no mark is due after the second 400. Turning a stock card leaves the ace on pile 0, so
    // the expected hint stays the same.
    m_harness->stepFrames(400);
    tap(stockPoint());
    m_harness->stepFrames(400);
    EXPECT_FALSE(marked());
    // Brings the count since the tap to over 650 frames, past the 600 needed.
    m_harness->stepFrames(250);
    EXPECT_TRUE(marked());
    EXPECT_EQ(m_layer->getMoveQueue(), nullptr);  // a mark, no ghost
    tap(stockPoint());  // a move takes the mark away
    EXPECT_FALSE(marked());
}

TEST_F(GameLayerTest, GesturesThatFindNoDestinationLeaveTableStepsAndHistoryAlone) {
    dealFixed(false);
    tap(cardPoint(0, 0));  // the ace of spades onto foundation 0
    ASSERT_EQ(foundation(0).size(), 1);
    struct Gesture {
        const char* name;
        // An ASSERT_ that fails inside one of these functions returns from that function, not from
        // the test, so the comparisons after it still run.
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
             // The finger ends where it began but went 300 points away in between, so this is not
             // a tap. A tap on the same point would send the 7 of hearts to the 8 of spades on
             // pile 2.
             ASSERT_TRUE(m_harness->touchBegan(seven));
             m_harness->touchMoved(far);
             m_harness->touchMoved(seven);
             m_harness->touchEnded(seven);
             m_harness->stepSeconds(0.3f);
         }},
        {"touch that slides off the stock", [&] {
             // Released at the point itself, this touch would turn a card; released 400 points
             // below, it must not.
             ASSERT_TRUE(m_harness->touchBegan(stockPoint()));
             m_harness->touchMoved(stockPoint() + Vec2(0.0f, -400.0f));
             m_harness->touchEnded(stockPoint() + Vec2(0.0f, -400.0f));
             m_harness->stepSeconds(0.3f);
         }},
    };
    const long created = CardNode::getCreatedCount();
    for (const Gesture& gesture : gestures) {
        // The values are read anew for each gesture, so a change made by one is not reported again
        // for the next.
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
        // No lifted cards may stay in flight after the gesture is over.
        EXPECT_EQ(m_layer->getMoveQueue(), nullptr) << gesture.name;
    }
    EXPECT_EQ(CardNode::getCreatedCount(), created);
}

TEST_F(GameLayerTest, UndoWithAnEmptyHistoryMovesNothingAndCountsNoStep) {
    dealFixed(false);
    // The deal has already played sounds, so silence is checked as an unchanged count.
    const int sounds = static_cast<int>(m_audio->playedPaths().size());
    postUndo();
    EXPECT_EQ(GameData::getInstance()->getStep(), 0);
    EXPECT_EQ(static_cast<int>(m_audio->playedPaths().size()), sounds);
    EXPECT_EQ(storedLayout(), kDealLayout);
    EXPECT_EQ(m_layer->getState(), NORMAL_STATE);
}

TEST_F(GameLayerTest, MagicWandWithNothingToTakeShowsItsErrorToastAndSpendsNothing) {
    // Every foundation complete; or each ace face up under a face-up two, so no needed card
    // lies face down, in the stock or the waste, or on top of a pile.
    std::vector<std::vector<Card>> complete(13);
    // Indexes follow layoutOf(): 0 to 3 are the foundations, 4 to 10 the piles, 11 the waste and
    // 12 the stock.
    for (int suit = 0; suit < 4; ++suit) {
        for (int value = 1; value <= 13; ++value) {
            complete[static_cast<std::size_t>(suit)].emplace_back(suit, value, true);
        }
    }
    std::vector<std::vector<Card>> buried(13);
    for (int suit = 0; suit < 4; ++suit) {
        // The ace of spades lies under the 2 of hearts, and so on round to the ace of clubs under
        // the 2 of spades, (3 + 1) % 4 = 0.
        buried[static_cast<std::size_t>(4 + suit)] = {Card(suit, 1, true), Card((suit + 1) % 4, 2, true)};
        for (int value = 3; value <= 13; ++value) {
            // Threes go to index 4 + 3 + 1 = 8, fours to 9 and fives to 10, the last three piles;
            // sixes to kings, 32 cards, go to the stock. With the 8 cards of the first four piles
            // that makes 52, and the waste stays empty.
            buried[static_cast<std::size_t>(value <= 5 ? 4 + value + 1 : 12)].emplace_back(suit, value, false);
        }
    }
    // Turns up the top card of the last three piles, as on a dealt table.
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
        // Shows that the built text was dealt as it stands, so the toast below belongs to the
        // intended table.
        ASSERT_EQ(storedLayout(), c.layout) << c.toast;
        const int wands = GameData::getInstance()->getMagicNum();
        engine::NotificationCenter::getInstance()->postNotification(kMsgGameUseMagic);
        // Looked for before any time is stepped, while the toast is up.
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
    // dealFixed() has already stepped a second, which covers the deal; this half second covers the
    // rest of the delay.
    m_harness->stepSeconds(0.5f);
    EXPECT_TRUE(LayerHandler::getInstance()->isOpen(DIALOG_GUIDE));
    EXPECT_FALSE(UDManager::getInstance()->getIsFirstOpen());
    // TearDown() unregisters the settings dialog but not this one.
    LayerHandler::unregisterDialog(DIALOG_GUIDE);
}

TEST_F(GameLayerTest, ClosingTheGuideStartsTheConsentFlowOnlyOnce) {
    GDPRSdk::getInstance()->setIsGdprShown(false);
    buildLayer();
    // Has to exist before the notification is posted, since the answer is counted from the log
    // lines it captures.
    engine::LogCapture log;
    engine::NotificationCenter::getInstance()->postNotification(kMsgGuideLayerClose);
    EXPECT_TRUE(GDPRSdk::getInstance()->getIsGdprShown());
    const auto answers = [&] {
        return std::count_if(log.lines().begin(), log.lines().end(),
                             [](const std::string& line) { return line.rfind("Korrath AdLevel: ", 0) == 0; });
    };
    EXPECT_EQ(answers(), 1);
    // The consent now counts as shown, so closing the guide a second time must add no answer.
    engine::NotificationCenter::getInstance()->postNotification(kMsgGuideLayerClose);
    EXPECT_EQ(answers(), 1);
}

TEST_F(GameLayerTest, ReplayKeepsTheDrawModeAndANewGameTakesItFromTheSetting) {
    dealFixed(true);
    ASSERT_TRUE(hand()->getIsThreeCardGame());
    // Changes the setting in the middle of a draw-three game: the replay must ignore it, and the
    // new game after it must follow it.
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

// A kill while an undo flies must find the record still stored with the table it fits; the
// landing stores the shorter history together with the table it leaves.
TEST_F(GameLayerTest, AnUndoStoresItsShorterHistoryOnlyWithTheTableItLeaves) {
    dealFixed(false);
    tap(cardPoint(0, 0));  // the ace to foundation 0
    tap(stockPoint());     // a stock turn
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const auto storedUndos = [store] { return store->getStringForKey("key_play_undos", ""); };
    // Checks the stored table, the deal and the stored history against each other, as they would
    // be found after a kill at this moment.
    const auto consistent = [&] {
        std::string error;
        const bool ok = SavedGameCheck::check(storedLayout(), kDealLayout, UndoManager::parseString(storedUndos(), false), error);
        return ok ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << error;
    };
    ASSERT_EQ(UndoManager::getInstance()->getUndoInfos().size(), 2u);
    ASSERT_TRUE(consistent());
    for (int undo = 1; undo <= 2; ++undo) {
        SCOPED_TRACE(undo);
        const std::string undos = storedUndos();
        const std::string layout = storedLayout();
        engine::NotificationCenter::getInstance()->postNotification(kMsgGameUndo);
        // Stops in mid-flight; the 0.4 seconds further down bring the cards to their landing.
        m_harness->stepSeconds(0.05f);
        ASSERT_EQ(m_layer->getState(), UNDO_STATE);
        EXPECT_EQ(storedUndos(), undos) << "the record was dropped from the store before its table";
        EXPECT_EQ(storedLayout(), layout);
        m_harness->stepSeconds(0.4f);
        ASSERT_EQ(m_layer->getState(), NORMAL_STATE);
        EXPECT_NE(storedUndos(), undos);
        EXPECT_TRUE(consistent());
    }
    EXPECT_EQ(storedUndos(), "");
    ASSERT_NE(m_layer->getMenu()->getUndoButton(), nullptr);
    EXPECT_FALSE(m_layer->getMenu()->getUndoButton()->isEnabled()) << "nothing left to undo";
}

}  // namespace
