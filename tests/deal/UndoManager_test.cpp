#include "deal/UndoManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deal/DealMessages.h"
#include "deal/support/RecordingHost.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/UserDefault.h"

namespace {

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

const UndoInfo kFlip{CARD_AREA_HAND_CLOSE, 0, -1, CARD_AREA_HAND_OPEN, 0, 1, 0, false};
const UndoInfo kToFoundation{CARD_AREA_PLACE, 4, -1, CARD_AREA_COLLECT, 2, 1, 1, true};

// An empty history, move record and store, with the posts of "msg_game_undo_btn" counted.
class UndoManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dealtest::freshStore();
        host->debug = false;
        undo.reset();
        engine::NotificationCenter::getInstance()->addObserver(this, kMsgGameUndoBtn,
                                                               [this](engine::Ref*) { ++posts; });
        posts = 0;
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeObserver(this, kMsgGameUndoBtn);
        host->debug = true;  // the move record is emptied in debug mode only
        undo.reset();
    }

    // Debug mode on, with an empty move record.
    void enterDebugMode() {
        host->debug = true;
        undo.reset();
        posts = 0;
    }

    dealtest::ScopedHost host;
    UndoManager& undo = *UndoManager::getInstance();
    int posts = 0;
};

}  // namespace

TEST_F(UndoManagerTest, TheDocumentedExampleIsStoredAndReadBackExactly) {
    undo.pushBack(kFlip);
    undo.pushBack(kToFoundation);
    const std::string text = "2,0,-1,3,0,1,0,0/1,4,-1,0,2,1,1,1";
    EXPECT_EQ(store()->getStringForKey("key_play_undos"), text);
    EXPECT_EQ(posts, 2);

    const std::vector<UndoInfo> read = UndoManager::parseString(text, false);
    EXPECT_EQ(read, (std::vector<UndoInfo>{kFlip, kToFoundation}));
    EXPECT_EQ(UndoManager::convertToString(read, false), text);
}

TEST_F(UndoManagerTest, StoredRecordsWithTheWrongShapeAreSkipped) {
    struct Case {
        const char* text;
        std::vector<UndoInfo> records;
    };
    const UndoInfo threeCards{CARD_AREA_PLACE, 2, -1, CARD_AREA_PLACE, 5, 3, 0, true};
    const Case cases[] = {
        {"1,2,-1,1,5,3,0,1", {threeCards}},
        {"1,2,-1,1,5,0,0,1", {}},            // cardsNum 0
        {"1,2,-1,1,5", {}},                  // five fields
        {"1,2,-1,1,5,3,0,1,0", {}},          // nine fields
        {"1,2,x,1,5,3,0,1", {}},             // not a number
        {"1,2,-1,7,5,3,0,1", {}},            // no such area
        {"1,2,-1,1,5,3,0,5", {threeCards}},  // any non-zero open flag
        {"", {}},
        {"1,2,-1,1,5,3,0,1//2,0,-1,3,0,1,0,0/junk", {threeCards, kFlip}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(UndoManager::parseString(test.text, false), test.records) << test.text;
    }
}

TEST_F(UndoManagerTest, TheMoveRecordHasNineFieldsAndKeepsEmptyMoves) {
    UndoInfo undone = kFlip;
    undone.isUndo = true;
    UndoInfo empty = kToFoundation;
    empty.cardsNum = 0;
    const std::vector<UndoInfo> read =
        UndoManager::parseString("2,0,-1,3,0,1,0,0,1/1,4,-1,0,2,0,1,1,0/2,0,-1,3,0,1,0,0", true);
    EXPECT_EQ(read, (std::vector<UndoInfo>{undone, empty}));
    EXPECT_EQ(UndoManager::convertToString(read, true), "2,0,-1,3,0,1,0,0,1/1,4,-1,0,2,0,1,1,0");
}

TEST_F(UndoManagerTest, PoppingAnEmptyHistoryGivesTheInvalidRecordAndWritesNothing) {
    store()->setStringForKey("key_play_undos", "untouched");
    posts = 0;
    const UndoInfo popped = undo.pop();
    EXPECT_EQ(popped, INVALID_UNDO);
    EXPECT_TRUE(UndoManager::isInvalid(popped));
    EXPECT_EQ(undo.getBack(), INVALID_UNDO);
    EXPECT_EQ(store()->getStringForKey("key_play_undos"), "untouched");
    EXPECT_EQ(posts, 0);
}

TEST_F(UndoManagerTest, PushingAMoveOfNoCardsChangesNothing) {
    store()->setStringForKey("key_play_undos", "untouched");
    UndoInfo none = kFlip;
    none.cardsNum = 0;
    undo.pushBack(none);
    EXPECT_TRUE(undo.getUndoInfos().empty());
    EXPECT_EQ(store()->getStringForKey("key_play_undos"), "untouched");
    EXPECT_EQ(posts, 0);
}

TEST_F(UndoManagerTest, PopReturnsTheNewestMoveMarkedAsUndoneAndSaves) {
    undo.pushBack(kFlip);
    undo.pushBack(kToFoundation);
    EXPECT_EQ(undo.getBack(), kToFoundation);

    UndoInfo expected = kToFoundation;
    expected.isUndo = true;
    EXPECT_EQ(undo.pop(), expected);
    EXPECT_EQ(store()->getStringForKey("key_play_undos"), "2,0,-1,3,0,1,0,0");
    undo.pop();
    EXPECT_EQ(store()->getStringForKey("key_play_undos"), "");
    EXPECT_EQ(posts, 4);
    EXPECT_FALSE(store()->hasKey("key_play_record")) << "no move record outside debug mode";
}

TEST_F(UndoManagerTest, AResumedGameReadsItsHistoryBack) {
    undo.pushBack(kFlip);
    undo.pushBack(kToFoundation);
    const std::vector<UndoInfo> before = undo.getUndoInfos();
    const std::string stored = store()->getStringForKey("key_play_undos");
    undo.reset();
    store()->setStringForKey("key_play_undos", stored);
    undo.parseUndoInfos();
    EXPECT_EQ(undo.getUndoInfos(), before);
}

TEST_F(UndoManagerTest, DebugModeRecordsEveryMoveAndEveryUndo) {
    enterDebugMode();
    undo.pushBack(kFlip);
    undo.pushBack(kToFoundation);
    undo.pop();
    UndoInfo undone = kToFoundation;
    undone.isUndo = true;
    const std::vector<UndoInfo> record{kFlip, kToFoundation, undone};
    EXPECT_EQ(undo.getRecordInfos(), record);
    const std::string stored = store()->getStringForKey("key_play_record");
    EXPECT_EQ(stored, "2,0,-1,3,0,1,0,0,0/1,4,-1,0,2,1,1,1,0/1,4,-1,0,2,1,1,1,1");

    undo.reset();
    EXPECT_TRUE(undo.getRecordInfos().empty());
    EXPECT_EQ(store()->getStringForKey("key_play_record"), "");
    store()->setStringForKey("key_play_record", stored);
    undo.parseRecordInfos();
    EXPECT_EQ(undo.getRecordInfos(), record);
}

TEST_F(UndoManagerTest, WithoutDebugModeTheMoveRecordIsNeitherWrittenNorRead) {
    store()->setStringForKey("key_play_record", "2,0,-1,3,0,1,0,0,0");
    undo.pushBack(kFlip);
    undo.pop();
    undo.reset();
    undo.parseRecordInfos();
    EXPECT_TRUE(undo.getRecordInfos().empty());
    EXPECT_EQ(store()->getStringForKey("key_play_record"), "2,0,-1,3,0,1,0,0,0");
}

TEST_F(UndoManagerTest, TakingBackAMoveLeavesTheStoredListsUntilTheyAreSaved) {
    enterDebugMode();
    undo.pushBack(kFlip);
    undo.pushBack(kToFoundation);
    const std::string undos = store()->getStringForKey("key_play_undos");
    const std::string record = store()->getStringForKey("key_play_record");
    posts = 0;

    UndoInfo expected = kToFoundation;
    expected.isUndo = true;
    EXPECT_EQ(undo.takeBack(), expected);
    EXPECT_EQ(undo.getUndoInfos(), std::vector<UndoInfo>{kFlip});
    EXPECT_EQ(store()->getStringForKey("key_play_undos"), undos);
    EXPECT_EQ(store()->getStringForKey("key_play_record"), record);
    EXPECT_EQ(posts, 0) << "the menu reads the stored history, which has not changed";

    undo.saveUndoInfos();
    undo.saveRecordInfos();
    EXPECT_EQ(store()->getStringForKey("key_play_undos"), "2,0,-1,3,0,1,0,0");
    EXPECT_EQ(store()->getStringForKey("key_play_record"),
              "2,0,-1,3,0,1,0,0,0/1,4,-1,0,2,1,1,1,0/1,4,-1,0,2,1,1,1,1");
    undo.takeBack();
    EXPECT_TRUE(UndoManager::isInvalid(undo.takeBack())) << "an empty history gives the invalid record";
}

TEST_F(UndoManagerTest, ClearingTheUndoStackKeepsTheMoveRecord) {
    enterDebugMode();
    undo.pushBack(kFlip);
    undo.pushBack(kToFoundation);
    undo.clearUndoInfos();
    EXPECT_TRUE(undo.getUndoInfos().empty());
    EXPECT_EQ(store()->getStringForKey("key_play_undos"), "");
    EXPECT_EQ(undo.getRecordInfos(), (std::vector<UndoInfo>{kFlip, kToFoundation}));
    EXPECT_EQ(store()->getStringForKey("key_play_record"), "2,0,-1,3,0,1,0,0,0/1,4,-1,0,2,1,1,1,0");
}
