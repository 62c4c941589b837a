/*
 * Checks which card backs, faces, tables and effects are chosen and owned, and how the unlocked
 * cards of a face are stored, priced and read back. SetUp() opens a new store and installs a
 * recording host before launch() reloads the shared manager, because the defaults depend on the
 * host's remote value. Tests either plant raw store values and launch again, or change things
 * through the manager and then inspect the store. Ownership of whole items is kept as bit masks,
 * while card states are one text under kDescKey, with six face records of 52 states.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/UserDefault.h"
#include "platform/PlatformFunc.h"
#include "platform/RecordingHost.h"
#include "support/TestEnv.h"
#include "theme/ThemesManager.h"
#include "util/StringHelper.h"

using engine::UserDefault;

namespace {

// The text under this key joins face records with "," and the card states inside a record with
// "-". A state of 1 means unlocked.
constexpr const char* kDescKey = "key_game_card_face_desc";

// A fresh store and a recording host for every test; launch() reads the store as a new launch
// does (init on creation, initThemeID when the table scene is entered).
class ThemesManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store()->openFile(testenv::freshDir("themes") + "s.sqlite"));
        m_host = std::make_shared<RecordingHost>();
        PlatformFunc::setHost(m_host);
        launch();
    }
    // The manager outlives the fixture, so it is launched once more on the default file. Otherwise
    // it would keep this test's choices and unlocks in memory.
    void TearDown() override {
        PlatformFunc::setHost(nullptr);
        store()->openFile(UserDefault::defaultFilePath());
        launch();
    }

    static UserDefault* store() { return UserDefault::getInstance(); }
    static ThemesManager* tm() { return ThemesManager::getInstance(); }
    // The singleton cannot be created anew within one process, so both steps are repeated on the
    // existing instance. Values planted in the store take effect only after this call.
    static void launch() {
        tm()->init();
        tm()->initThemeID();
    }

    // Builds one face's record with the same state for its 52 cards, such as "1-1-...-1" for a
    // complete face.
    static std::string faceRecord(int state) {
        return StringVectorAppend(std::vector<std::string>(52, Int2String(state)), "-");
    }
    // The result starts with face 1 at position 0, so {52, 52, 0, 0, 0, 52} means that faces 1, 2
    // and 6 are complete.
    static std::vector<int> unlockedFaceCounts() {
        std::vector<int> counts;
        for (int face = 1; face <= 6; ++face) {
            counts.push_back(tm()->getCardFaceDescNum(face));
        }
        return counts;
    }

    std::shared_ptr<RecordingHost> m_host;
};

}  // namespace

// [SECTION] Start-up

TEST_F(ThemesManagerTest, FreshInstallUsesTheDefaultsAndOwnsTheFreeItems) {
    EXPECT_EQ(tm()->getCardBackID(), 1);
    EXPECT_EQ(tm()->getCardFaceID(), 6);
    EXPECT_EQ(tm()->getCardTableID(), 1);
    EXPECT_EQ(tm()->getCardEffectID(), 0);
    EXPECT_EQ(tm()->getCardFaceLastID(), 6);
    EXPECT_EQ(tm()->getUnlockFaceNum(), 0);
    // Backs 5 to 18 are the ones that start locked, with unlock type 3. The ids on both sides of
    // that range report unlocked and type 0.
    for (int back = 1; back <= 24; ++back) {
        EXPECT_EQ(tm()->isLockedCardBack(back), back >= 5 && back <= 18) << back;
        EXPECT_EQ(tm()->getCardBackUnlockType(back), back >= 5 && back <= 18 ? 3 : 0) << back;
    }
    EXPECT_EQ(unlockedFaceCounts(), (std::vector<int>{52, 52, 0, 0, 0, 52}));
    const int faceTypes[] = {0, 0, 1, 1, 3, 0};
    for (int face = 1; face <= 6; ++face) {
        EXPECT_EQ(tm()->getCardFaceUnlockType(face), faceTypes[face - 1]) << face;
    }
    // Reading writes nothing.
    for (const char* key : {"key_game_card_back", "key_game_card_face", "key_game_card_table", "key_game_card_back_lock",
                            kDescKey}) {
        EXPECT_FALSE(store()->hasKey(key)) << key;
    }
}

TEST_F(ThemesManagerTest, RemoteValuePicksTheDefaultBackAndTableButStoredChoicesWin) {
    // Table 0 is a real choice, the custom table, so a missing table has to be marked with -1.
    // Backs start at 1, which leaves 0 free to mark a missing back.
    struct Case {
        const char* remote;  // "" for none
        int storedBack;      // 0: none stored
        int storedTable;     // -1: none stored
        int back, table;
    };
    // Back and table are resolved separately. With remote "3" and stored back 7, the back stays 7
    // while the table still takes the remote default 2. Remote values "1" and "5" give the same
    // defaults as no value.
    const Case cases[] = {
        {"", 0, -1, 1, 1},  {"2", 0, -1, 1, 3}, {"3", 0, -1, 2, 2}, {"4", 0, -1, 2, 4},
        {"5", 0, -1, 1, 1}, {"1", 0, -1, 1, 1}, {"3", 7, -1, 7, 2}, {"4", 0, 0, 2, 0},
        {"3", 25, 24, 2, 2},  // stored values outside the catalogues read as the defaults
    };
    for (const Case& c : cases) {
        // Clearing the store keeps a choice planted by the previous case from winning over this
        // case's remote value.
        store()->clear();
        m_host->remote["front_random_count"] = c.remote;
        if (c.storedBack != 0) {
            store()->setIntegerForKey("key_game_card_back", c.storedBack);
        }
        if (c.storedTable != -1) {
            store()->setIntegerForKey("key_game_card_table", c.storedTable);
        }
        launch();
        EXPECT_EQ(tm()->getCardBackID(), c.back) << c.remote << " " << c.storedBack;
        EXPECT_EQ(tm()->getCardTableID(), c.table) << c.remote << " " << c.storedTable;
        EXPECT_EQ(tm()->isCustomTable(), c.table == 0);
        EXPECT_EQ(tm()->getCardFaceID(), 6);
    }
}

// [SECTION] Ownership

TEST_F(ThemesManagerTest, BacksThreeAndFourAreAlwaysOwnedAndNineteenOnCountAsOwned) {
    store()->setIntegerForKey("key_game_card_back_lock", 1);
    launch();
    // A set bit means owned, and back n uses bit n - 1. The stored 1 covers back 1, and loading
    // adds 4 and 8 for backs 3 and 4; back 2 has no bit and so is locked.
    EXPECT_EQ(tm()->getCardBackLockInfo(), 1 | 4 | 8);
    EXPECT_EQ(store()->getIntegerForKey("key_game_card_back_lock", -1), 1);  // until the next change
    EXPECT_TRUE(tm()->isLockedCardBack(2));
    EXPECT_FALSE(tm()->isLockedCardBack(3));

    tm()->setUnlockCardBack(7);
    // Back 7 adds bit 6, which is 64. This write also saves the bits for backs 3 and 4 that had
    // been added only in memory.
    EXPECT_EQ(store()->getIntegerForKey("key_game_card_back_lock", -1), 1 | 4 | 8 | 64);
    EXPECT_FALSE(tm()->isLockedCardBack(7));

    store()->setIntegerForKey("key_game_card_back_lock", 0);
    launch();
    // With a stored mask of 0 these ids have no bit, yet they report unlocked. That covers backs
    // 19 to 24 as well as ids outside the catalogue.
    for (int back : {19, 20, 24, 0, -3, 25, 40}) {
        EXPECT_FALSE(tm()->isLockedCardBack(back)) << back;
    }
    EXPECT_TRUE(tm()->isLockedCardBack(5));
    EXPECT_TRUE(tm()->isLockedCardBack(18));

    // Ids outside the catalogue change no bit set.
    tm()->setUnlockCardBack(25);
    tm()->setUnlockCardFace(0);
    tm()->setUnlockCardTable(0);
    EXPECT_EQ(tm()->getCardBackLockInfo(), 4 | 8);
    // The value 3 is the bits of faces 1 and 2. Face 6 has no bit here, although its cards are
    // unlocked from the start. The table value 255 is the bits of tables 1 to 8.
    EXPECT_EQ(tm()->getCardFaceLockInfo(), 3);
    EXPECT_EQ(tm()->getCardTableLockInfo(), 255);
    tm()->setUnlockCardFace(5);
    tm()->setUnlockCardTable(23);
    EXPECT_EQ(store()->getIntegerForKey("key_game_card_face_lock", -1), 3 | 16);
    EXPECT_EQ(store()->getIntegerForKey("key_game_card_table_lock", -1), 255 | (1 << 22));
}

TEST_F(ThemesManagerTest, SettersIgnoreIdsOutsideTheirCatalogues) {
    tm()->setCardBackID(9);
    tm()->setCardTableID(0);
    tm()->setCardEffectID(2);
    for (int back : {0, 25}) {
        tm()->setCardBackID(back);
    }
    for (int table : {-1, 24}) {
        tm()->setCardTableID(table);
    }
    for (int effect : {-1, 3}) {
        tm()->setCardEffectID(effect);
    }
    for (int face : {0, 7}) {
        tm()->setCardFaceID(face);
        tm()->setCardFaceLastID(face);
    }
    EXPECT_EQ(tm()->getCardBackID(), 9);
    EXPECT_EQ(tm()->getCardTableID(), 0);
    EXPECT_EQ(tm()->getCardEffectID(), 2);
    EXPECT_EQ(tm()->getCardFaceID(), 6);
    EXPECT_EQ(tm()->getCardFaceLastID(), 6);
    // Launching again shows that the accepted values reached the store and that the rejected ones
    // did not overwrite them.
    launch();
    EXPECT_EQ(tm()->getCardBackID(), 9);
    EXPECT_EQ(tm()->getCardTableID(), 0);
    EXPECT_EQ(tm()->getCardEffectID(), 2);
}

// [SECTION] Card faces

TEST_F(ThemesManagerTest, ChoosingAnIncompleteFaceKeepsTheLastCompleteFaceForItsLockedCards) {
    // An index is (value - 1) * 4 + colour, so steps of four stay in colour 0. Indices 0 to 36 are
    // the values 1 to 10, which leaves value 11 as the first locked card for the checks below.
    for (int index = 0; index < 10; ++index) {
        ASSERT_EQ(tm()->unlockCardFaceDesc(5, index * 4), 1);  // the aces to fives of colour 0
    }
    struct Step {
        int choose;
        int face, last;
    };
    // The rows build on each other. The last face changes only when the chosen face is complete,
    // so choosing 3 after 2 leaves 2 as the fallback.
    const Step steps[] = {
        {5, 5, 6},  // incomplete: 6 stays the last face
        {5, 5, 6},  // already current: nothing
        {2, 2, 2},  // complete: both
        {3, 3, 2},  // no card unlocked
        {0, 3, 2},  // ignored
        {6, 6, 6},
    };
    for (const Step& s : steps) {
        tm()->setCardFaceID(s.choose);
        EXPECT_EQ(tm()->getCardFaceID(), s.face) << s.choose;
        EXPECT_EQ(tm()->getCardFaceLastID(), s.last) << s.choose;
    }
    tm()->setCardFaceID(5);
    EXPECT_EQ(store()->getIntegerForKey("key_game_card_face", -1), 5);
    EXPECT_EQ(store()->getIntegerForKey("key_game_card_face_last", -1), 6);
    // The face is picked for a single card: the current face if that card is unlocked in it,
    // otherwise the last complete face. A colour or value that does not exist also gets the last
    // complete face.
    EXPECT_EQ(tm()->getUnlockCardFaceID(0, 1), 5);   // unlocked in face 5
    EXPECT_EQ(tm()->getUnlockCardFaceID(0, 10), 5);
    EXPECT_EQ(tm()->getUnlockCardFaceID(0, 11), 6);  // still locked
    EXPECT_EQ(tm()->getUnlockCardFaceID(3, 13), 6);
    EXPECT_EQ(tm()->getUnlockCardFaceID(4, 1), 6);   // no such card
    EXPECT_EQ(tm()->getUnlockCardFaceID(0, 0), 6);
}

TEST_F(ThemesManagerTest, RandomFaceCardsCostMoreForTheFirstFourAndThenAThousand) {
    // A fixed seed makes the draws repeatable. The checks do not depend on which cards come up.
    engine::Random::seed(7);
    const int prices[] = {100, 200, 500, 800, 1000, 1000, 1000};
    std::set<int> unlocked;
    for (int price : prices) {
        // The price follows the number of cards unlocked so far, so it is read before the draw:
        // 100 at zero cards, 800 at three and 1000 from four on.
        EXPECT_EQ(tm()->getNeedGoldBuyFace(), price) << unlocked.size();
        const int index = tm()->unlockCardFaceRandom(5);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 52);
        EXPECT_TRUE(unlocked.insert(index).second) << index;
    }
    EXPECT_EQ(tm()->getCardFaceDescNum(5), 7);
    EXPECT_EQ(store()->getIntegerForKey("key_game_unlock_num", -1), 7);

    // Every draw takes a card that was still locked, until none is left.
    while (unlocked.size() < 52) {
        // A repeated card makes insert() report false and ends the test, so the loop cannot run on
        // without adding a card. It makes the 45 draws left after the first seven.
        ASSERT_TRUE(unlocked.insert(tm()->unlockCardFaceRandom(5)).second);
    }
    // The text is kept before the failing draws, to show that a draw returning -1 leaves the
    // stored card states untouched.
    const std::string desc = store()->getStringForKey(kDescKey, "");
    EXPECT_EQ(tm()->unlockCardFaceRandom(5), -1);
    EXPECT_EQ(tm()->unlockCardFaceRandom(6), -1);  // free: nothing locked
    EXPECT_EQ(tm()->unlockCardFaceRandom(0), -1);
    EXPECT_EQ(store()->getStringForKey(kDescKey, ""), desc);
    EXPECT_EQ(tm()->getUnlockFaceNum(), 52);
    EXPECT_EQ(tm()->getNeedGoldBuyFace(), 1000);
}

TEST_F(ThemesManagerTest, SingleCardUnlocksCountOnlyNewCardsOfKnownFaces) {
    struct Case {
        int face, index, result;
    };
    // The result is 1 when a locked card becomes unlocked and 0 otherwise. The repeated {5, 0} and
    // face 6, which is already complete, give 0 just as unknown faces and indices do.
    const Case cases[] = {{5, 0, 1}, {5, 0, 0}, {5, 51, 1}, {5, 52, 0}, {5, -1, 0}, {0, 3, 0}, {7, 3, 0}, {6, 3, 0}};
    int expectedCount = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(tm()->unlockCardFaceDesc(c.face, c.index), c.result) << c.face << " " << c.index;
        expectedCount += c.result;
        EXPECT_EQ(tm()->getUnlockFaceNum(), expectedCount);
    }
    // A whole face (a cup face completing) does not move the counter.
    EXPECT_TRUE(tm()->unlockCardFaceDesc(3));
    EXPECT_FALSE(tm()->unlockCardFaceDesc(7));
    EXPECT_EQ(tm()->getCardFaceDescNum(3), 52);
    // Face 3 gained 52 cards, but the counter stays at the two single unlocks. Since the counter
    // sets the price of the next card, completing a whole face does not make that card dearer.
    EXPECT_EQ(tm()->getUnlockFaceNum(), 2);
    EXPECT_TRUE(tm()->getCardFaceDesc(0).empty());
    EXPECT_EQ(tm()->getCardFaceDesc(3), std::vector<int>(52, 1));
}

// Going from index to card and back for the 52 indices shows that no two of them share a card.
// Colour 2 with value 13 gives 12 * 4 + 2 = 50.
TEST_F(ThemesManagerTest, CardIndicesMapBothWays) {
    for (int index = 0; index < 52; ++index) {
        const Card card = ThemesManager::getCardFaceDescCardData(index);
        EXPECT_TRUE(card.open);
        EXPECT_EQ(ThemesManager::getCardFaceDescCardIndex(card.color, card.value), index);
    }
    EXPECT_EQ(ThemesManager::getCardFaceDescCardIndex(2, 13), 50);
    EXPECT_TRUE(ThemesManager::getCardFaceDescCardData(52).isInvalidCard());
    EXPECT_TRUE(ThemesManager::getCardFaceDescCardData(-1).isInvalidCard());
    EXPECT_EQ(ThemesManager::getCardFaceDescCardIndex(-1, 1), -1);
    EXPECT_EQ(ThemesManager::getCardFaceDescCardIndex(0, 14), -1);
}

TEST_F(ThemesManagerTest, CardStatesAreStoredAsSixRecordsAndReadBack) {
    tm()->unlockCardFaceDesc(5, 0);
    tm()->unlockCardFaceDesc(5, 2);
    std::vector<std::string> face5(52, "0");
    face5[0] = face5[2] = "1";
    const std::string expected = faceRecord(1) + "," + faceRecord(1) + "," + faceRecord(0) + "," + faceRecord(0) +
                                 "," + StringVectorAppend(face5, "-") + "," + faceRecord(1);
    // Nothing was saved explicitly before this check, so the single unlocks themselves write the
    // full text, including the faces that did not change.
    EXPECT_EQ(store()->getStringForKey(kDescKey, ""), expected);
    launch();
    EXPECT_EQ(unlockedFaceCounts(), (std::vector<int>{52, 52, 0, 0, 2, 52}));
    tm()->saveCardFaceDesc();
    EXPECT_EQ(store()->getStringForKey(kDescKey, ""), expected);
}

TEST_F(ThemesManagerTest, MalformedCardStatesFallBackToInitialFacesAndLockedCards) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<int> counts;  // unlocked cards of faces 1..6
    };
    // A missing or empty record keeps the face's initial state, while a record that is present
    // replaces it, and cards it lacks or cannot read are locked. So "garbage" is a record for face
    // 1 and takes it from 52 to 0, and "2-1-x-1--1" unlocks the three cards marked 1.
    const Case cases[] = {
        {"two records", faceRecord(0) + "," + faceRecord(1), {0, 52, 0, 0, 0, 52}},
        {"short record", "1-1-1," + faceRecord(1), {3, 52, 0, 0, 0, 52}},
        {"empty record keeps the initial face", "," + faceRecord(0) + ",,,,", {52, 0, 0, 0, 0, 52}},
        {"values other than 0 and 1 are locked", "2-1-x-1--1", {3, 52, 0, 0, 0, 52}},
        {"garbage", "garbage", {0, 52, 0, 0, 0, 52}},
        {"extra records and cards are ignored",
         faceRecord(1) + "-1-1," + faceRecord(1) + "," + faceRecord(1) + "," + faceRecord(1) + "," + faceRecord(1) +
             "," + faceRecord(1) + "," + faceRecord(0),
         {52, 52, 52, 52, 52, 52}},
    };
    for (const Case& c : cases) {
        // The capture is created inside the loop, so a message logged for an earlier case cannot
        // satisfy the check for this one.
        engine::LogCapture log;
        store()->setStringForKey(kDescKey, c.text);
        launch();
        EXPECT_EQ(unlockedFaceCounts(), c.counts) << c.name;
        EXPECT_TRUE(log.contains("parseCardFaceDesc")) << c.name;
        // What is written next is the full form and reads back the same.
        tm()->saveCardFaceDesc();
        EXPECT_EQ(Split2String(store()->getStringForKey(kDescKey, ""), ",").size(), 6u) << c.name;
        // The repaired text must give the same counts on the next launch, otherwise a player's
        // unlocked cards would change again after being saved.
        launch();
        EXPECT_EQ(unlockedFaceCounts(), c.counts) << c.name;
    }
}
