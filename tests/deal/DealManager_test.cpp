#include "deal/DealManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "deal/UndoManager.h"
#include "deal/support/RecordingHost.h"
#include "deal/support/TablePlay.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/UserDefault.h"
#include "player/GameData.h"
#include "player/UDManager.h"
#include "support/TestEnv.h"
#include "util/Base64.h"
#include "util/DataDecodeFunc.h"
#include "util/DataKeys.h"
#include "util/StringHelper.h"

namespace {

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

// The codes of the 52 cards in init52Cards order: suit 0 ace to king, then suits 1, 2, 3.
std::vector<std::string> orderedCodes() {
    std::vector<std::string> codes;
    for (CardColor suit = 0; suit < 4; ++suit) {
        for (int value = 1; value <= 13; ++value) {
            codes.push_back(DealManager::getCardString(Card(suit, value, false)));
        }
    }
    return codes;
}

std::string jsonArray(const std::vector<std::string>& codes) {
    std::string json = "[";
    for (const std::string& code : codes) {
        json += (json.size() > 1 ? ",\"" : "\"") + code + "\"";
    }
    return json + "]";
}

std::vector<std::string> codesOf(const CardQueue& queue) {
    std::vector<std::string> codes;
    for (const Card& card : queue.getCards()) {
        codes.push_back(DealManager::getCardString(card));
    }
    return codes;
}

// Seeds the generator so that its next draw from [1, n] is value.
void seedSoNextDrawIs(int n, int value) {
    for (std::uint32_t seed = 0;; ++seed) {
        engine::Random::seed(seed);
        if (engine::Random::range(1, n) == value) {
            engine::Random::seed(seed);
            return;
        }
    }
}

// Deal files are written into a fresh resource root; the old root and search paths come back
// afterwards. Every test starts from an empty settings store and an empty undo history.
class DealManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dealtest::freshStore();
        UndoManager::getInstance()->reset();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        m_oldRoot = files->getResourceRoot();
        m_oldPaths = files->getSearchPaths();
        m_oldHook = files->getDecodeHook();
        m_oldKey = files->getDecodeKey();
        m_root = testenv::freshDir("deals");
        files->setResourceRoot(m_root);
        files->setSearchPaths({});
        deal.loadDealRemoteConfig();  // empties the front list kept from an earlier test
        engine::Random::seed(7);
    }
    void TearDown() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(m_oldRoot);
        files->setSearchPaths(m_oldPaths);
        files->setDecodeHook(m_oldHook, m_oldKey);
    }

    void writeFile(const std::string& path, const std::string& bytes) const {
        const std::filesystem::path full = m_root + path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << bytes;
    }
    // A deal file as the game ships it: the Base64 text of the JSON array.
    void writeDeal(const std::string& path, const std::vector<std::string>& codes) const {
        writeFile(path, wirkSaveData(jsonArray(codes)));
    }
    void setGameCounts(int fixedOne, int randomOne) {
        store()->setIntegerForKey("key_grade_game_count", fixedOne);
        store()->setIntegerForKey("key_grade_game_count_r", randomOne);
        GameData::getInstance()->init();
    }

    DealManager& deal = dealtest::deal();
    dealtest::ScopedHost host;
    std::string m_root;

private:
    std::string m_oldRoot;
    std::vector<std::string> m_oldPaths;
    engine::FileUtils::DecodeHook m_oldHook = nullptr;
    unsigned char m_oldKey = 0;
};

}  // namespace

// [SECTION] Card forms

TEST(DealManager, CardCodesRoundTripForAllFiftyTwoCards) {
    for (CardColor suit = 0; suit < 4; ++suit) {
        for (int value = 1; value <= 13; ++value) {
            const Card card(suit, value, true);
            const std::string code = DealManager::getCardString(card);
            ASSERT_EQ(code.size(), 2u);
            const Card parsed = DealManager::parseCard(code);
            EXPECT_EQ(parsed, card) << code;
            EXPECT_FALSE(parsed.open) << code;
        }
    }
}

TEST(DealManager, CardCodesUseZeroForTenAndLettersForCourtCards) {
    struct Case {
        Card card;
        const char* code;
    };
    const Case cases[] = {
        {Card(0, 1, false), "01"},  {Card(2, 10, false), "20"}, {Card(1, 10, true), "10"}, {Card(3, 13, false), "3K"},
        {Card(1, 12, false), "1Q"}, {Card(0, 11, false), "0J"}, {Card(2, 9, false), "29"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(DealManager::getCardString(test.card), test.code);
        EXPECT_EQ(DealManager::parseCard(test.code), test.card) << test.code;
    }
}

TEST(DealManager, MalformedOrOutOfRangeCodesGiveTheInvalidCard) {
    const char* const codes[] = {"4K", "9A", "", "3", "x1", "-1", " 1", "3A", "3j", "3 ", "0\n", "3k"};
    for (const char* code : codes) {
        engine::LogCapture log;
        const Card card = DealManager::parseCard(code);
        EXPECT_EQ(card.color, INVALID_CARD.color) << '"' << code << '"';
        EXPECT_EQ(card.value, INVALID_CARD.value) << '"' << code << '"';
        EXPECT_FALSE(card.open);
        EXPECT_EQ(log.lines().size(), 1u) << '"' << code << '"';
    }
}

TEST(DealManager, ParseCardReadsOnlyTheFirstTwoCharacters) {
    EXPECT_EQ(DealManager::parseCard("2Q,"), Card(2, 12, false));
}

TEST(DealManager, InvalidCardsHaveNoCode) {
    const Card cards[] = {INVALID_CARD, Card(4, 1, true), Card(-1, 1, false), Card(0, 14, true), Card(2, -3, true)};
    for (const Card& card : cards) {
        engine::LogCapture log;
        EXPECT_EQ(DealManager::getCardString(card), "") << card.convertToString();
        EXPECT_FALSE(log.lines().empty());
    }
}

TEST(DealManager, CardHexIsSuitTimesSixteenPlusValue) {
    EXPECT_EQ(DealManager::getCardHex(Card(0, 1, false)), 0x01);
    EXPECT_EQ(DealManager::getCardHex(Card(1, 13, true)), 0x1D);
    EXPECT_EQ(DealManager::getCardHex(Card(3, 10, false)), 0x3A);
    for (CardColor suit = 0; suit < 4; ++suit) {
        for (int value = 1; value <= 13; ++value) {
            const int hex = DealManager::getCardHex(Card(suit, value, false));
            EXPECT_EQ(DealManager::getCardColor(hex), suit);
            EXPECT_EQ(DealManager::getCardValue(hex), value);
        }
    }
}

TEST(DealManager, ValidSuitsAreZeroToThreeAndValuesOneToThirteen) {
    struct Case {
        int number;
        bool color;
        bool value;
    };
    const Case cases[] = {{-1, false, false}, {0, true, false},  {1, true, true},   {3, true, true},
                          {4, false, true},   {13, false, true}, {14, false, false}};
    for (const Case& test : cases) {
        EXPECT_EQ(DealManager::isValidColor(test.number), test.color) << test.number;
        EXPECT_EQ(DealManager::isValidValue(test.number), test.value) << test.number;
    }
}

// [SECTION] Deck and dealing

TEST_F(DealManagerTest, TheDeckIsBuiltSuitBySuitAceToKingFaceDown) {
    deal.init52Cards();
    const std::vector<Card>& deck = deal.getDeckCards();
    ASSERT_EQ(deck.size(), 52u);
    for (std::size_t i = 0; i < deck.size(); ++i) {
        EXPECT_EQ(deck[i], Card(static_cast<CardColor>(i / 13), static_cast<int>(i % 13) + 1, false)) << i;
        EXPECT_FALSE(deck[i].open);
    }
}

TEST_F(DealManagerTest, ADealFileFillsThePilesInOrderAndTheStockFromBottomToTop) {
    const std::vector<std::string> codes = orderedCodes();
    writeDeal("data/deal_one/game_1_3.json", codes);
    ASSERT_TRUE(deal.parseJson("data/deal_one/game_1_3.json"));
    deal.initEachArea();
    EXPECT_TRUE(deal.getDeckCards().empty());

    int position = 0;
    for (int pile = 0; pile < 7; ++pile) {
        const std::vector<std::string> expected(codes.begin() + position, codes.begin() + position + pile + 1);
        EXPECT_EQ(codesOf(deal.getPlaceArea()->getQueue(pile)), expected) << "pile " << pile;
        position += pile + 1;
    }
    ASSERT_EQ(position, 28);
    const CardQueue stock = deal.getHandArea()->getCloseQueue();
    EXPECT_EQ(codesOf(stock), std::vector<std::string>(codes.begin() + 28, codes.end()));
    EXPECT_EQ(DealManager::getCardString(deal.getHandArea()->getCloseQueLastCard()), codes[51]);
    EXPECT_TRUE(deal.getHandArea()->getOpenQueue().isEmpty());
    EXPECT_EQ(deal.getCollectArea()->getCardsNum(), 0);
    EXPECT_FALSE(deal.getPlaceArea()->getQueue(6).getLastCard().open);
}

TEST_F(DealManagerTest, AScrambledDealFileIsReadThroughTheDecodeHook) {
    std::string bytes = wirkSaveData(jsonArray(orderedCodes()));
    for (char& byte : bytes) {
        byte = static_cast<char>(static_cast<unsigned char>(byte) ^ kDataScrambleKey);
    }
    writeFile("data/deal_three/game_3_9.json", bytes + kDataScrambleTag);
    engine::FileUtils::getInstance()->setDecodeHook(nullptr, 0);
    EXPECT_FALSE(deal.parseJson("data/deal_three/game_3_9.json"));
    engine::FileUtils::getInstance()->setDecodeHook(DataDecodeFunc, kDataScrambleKey);
    EXPECT_TRUE(deal.parseJson("data/deal_three/game_3_9.json"));
}

TEST_F(DealManagerTest, MalformedDealFilesAreRejected) {
    std::vector<std::string> shortDeck = orderedCodes();
    shortDeck.pop_back();
    std::vector<std::string> longDeck = orderedCodes();
    longDeck.push_back("01");
    std::vector<std::string> badSuit = orderedCodes();
    badSuit[10] = "4K";
    std::vector<std::string> twice = orderedCodes();
    twice[51] = twice[0];
    struct Case {
        const char* name;
        std::string bytes;  // "" for no file at all
    };
    const Case cases[] = {
        {"missing file", ""},
        {"51 codes", wirkSaveData(jsonArray(shortDeck))},
        {"53 codes", wirkSaveData(jsonArray(longDeck))},
        {"a code with suit 4", wirkSaveData(jsonArray(badSuit))},
        {"a card twice", wirkSaveData(jsonArray(twice))},
        {"an object", wirkSaveData("{\"cards\":[]}")},
        {"a number among the codes", wirkSaveData("[1," + jsonArray(shortDeck).substr(1))},
        {"not JSON", wirkSaveData("not json")},
        {"plain JSON without Base64", jsonArray(orderedCodes())},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string path = std::string("data/deal_one/bad_") + std::to_string(&test - cases) + ".json";
        if (!test.bytes.empty()) {
            writeFile(path, test.bytes);
        }
        EXPECT_FALSE(deal.parseJson(path));
    }
}

TEST_F(DealManagerTest, TheStockOfARandomDealIsTheFrontOfTheShuffledDeckTurnedFrontFirst) {
    deal.init52Cards();
    deal.shuffleRandom();
    const std::vector<Card> deck = deal.getDeckCards();
    deal.initEachArea();
    const CardQueue stock = deal.getHandArea()->getCloseQueue();
    ASSERT_EQ(stock.size(), 24);
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(stock[23 - i], deck[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_EQ(deal.getPlaceArea()->getQueue(0)[0], deck[51]);
    EXPECT_EQ(deal.getPlaceArea()->getQueue(1)[0], deck[50]);
    EXPECT_EQ(deal.getPlaceArea()->getQueue(1)[1], deck[49]);
}

TEST_F(DealManagerTest, TheCardsStringOfARandomDealRedealtAsADealFileGivesTheSameLayout) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        engine::Random::seed(seed);
        deal.startRandomGame();
        const std::string layout = dealtest::layoutText();
        const std::vector<std::string> codes = Split2String(deal.getCardsString(), ",");
        ASSERT_EQ(codes.size(), 52u);
        writeDeal("data/deal_one/game_1_1.json", codes);
        deal.reset();
        ASSERT_TRUE(deal.parseJson("data/deal_one/game_1_1.json"));
        deal.initEachArea();
        EXPECT_EQ(dealtest::layoutText(), layout) << "seed " << seed;
    }
}

TEST_F(DealManagerTest, TheDeckOperationsOnlyLogWhenThereIsNoFullDeck) {
    deal.startRandomGame();
    ASSERT_TRUE(deal.getDeckCards().empty());
    engine::LogCapture log;
    deal.shuffleRandom();
    EXPECT_TRUE(log.contains("Korrath Error: mCards size is 0 by DealManager::shuffleRandom"));
    deal.toCardsString();
    EXPECT_TRUE(log.contains("QQQ ERROR toCardsString the cards num != 52"));
    EXPECT_EQ(deal.getCardsString(), "");
}

// [SECTION] Starting games

TEST_F(DealManagerTest, ARandomDealIsRecordedFaceDownAsTheNewGame) {
    GameData::getInstance()->setFrontRandomCount(-1);
    GameData::getInstance()->setDrawGameID(12);
    deal.start(ENTER_RANDOM);
    EXPECT_EQ(deal.getGameType(), ENTER_RANDOM);
    EXPECT_EQ(GameData::getInstance()->getGameMode(), ENTER_RANDOM);
    EXPECT_EQ(GameData::getInstance()->getDrawGameID(), -1);
    EXPECT_EQ(store()->getStringForKey("key_play_cards_new"), dealtest::layoutText());
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(deal.getPlaceArea()->getAllOpenCards(i).empty()) << "pile " << i;
    }
    EXPECT_TRUE(deal.getHandArea()->getCloseQueue().getAllOpenCards().empty());
    EXPECT_EQ(Split2String(deal.getCardsString(), ",").size(), 52u);
}

TEST_F(DealManagerTest, OnlyTheFirstTenStartsAreNumberedForAnalytics) {
    GameData::getInstance()->setFrontRandomCount(-1);
    for (int i = 0; i < 12; ++i) {
        deal.start(ENTER_RANDOM);
    }
    deal.start(ENTER_REPLAY);
    deal.start(ENTER_REGAIN);
    EXPECT_EQ(host->count("e_game_open"), 12);
    EXPECT_EQ(host->count("e_first_start"), 12);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(host->count("e_game_time_" + std::to_string(i)), 1) << i;
    }
    EXPECT_EQ(host->count("e_game_time_11"), 0);
    EXPECT_EQ(UDManager::getInstance()->getFirstTenCount(), 10);
    UDManager::getInstance()->setIsFirstRound(false);
    deal.start(ENTER_RANDOM);
    EXPECT_EQ(host->count("e_first_start"), 12);
}

TEST_F(DealManagerTest, NewDealsAreFixedUpToFiftyWinnableGamesAndHalfRandomAfter) {
    for (int id = 1; id <= 52; ++id) {
        writeDeal("data/deal_simple/game_1_" + std::to_string(id) + ".json", orderedCodes());
    }
    setGameCounts(50, 0);
    for (int i = 0; i < 30; ++i) {
        deal.start(ENTER_NEW);
        ASSERT_EQ(deal.getGameType(), ENTER_WINNING) << i;
        EXPECT_EQ(GameData::getInstance()->getGameMode(), ENTER_NEW);
        EXPECT_GE(GameData::getInstance()->getDrawGameID(), 1);
    }

    // From 51 games on the draw-one pool applies (no files here): count its draws.
    setGameCounts(51, 0);
    GameData::getInstance()->setFrontRandomCount(-1);
    int fixedRequests = 0;
    for (int i = 0; i < 200; ++i) {
        const std::string before = store()->getStringForKey("key_lately_draws");
        deal.start(ENTER_NEW);
        fixedRequests += store()->getStringForKey("key_lately_draws") != before ? 1 : 0;
    }
    EXPECT_GT(fixedRequests, 70);
    EXPECT_LT(fixedRequests, 130);
}

TEST_F(DealManagerTest, AWinningRequestPlaysTheFrontDealOfThePlayersGameNumber) {
    host->remote["first_deal_id"] = "12-40-7-9";
    setGameCounts(0, 2);
    writeDeal("data/deal_simple/game_1_7.json", orderedCodes());
    deal.start(ENTER_WINNING);
    EXPECT_EQ(deal.getGameType(), ENTER_WINNING);
    EXPECT_EQ(GameData::getInstance()->getDrawGameID(), 7);
    EXPECT_EQ(deal.getFrontDealIds(), (std::vector<int>{12, 40, 7, 9}));
    EXPECT_EQ(store()->getStringForKey("key_lately_draws_s"), "") << "front deals never enter the recent list";
    EXPECT_EQ(host->count("game_fixed_play_3"), 1);
    EXPECT_EQ(dealtest::layoutText(), store()->getStringForKey("key_play_cards_new"));
    EXPECT_EQ(deal.getPlaceArea()->getQueue(0)[0], Card(0, 1, false));
}

TEST_F(DealManagerTest, TheFrontListIsNotUsedWhenExhaustedOrSwitchedOff) {
    host->remote["first_deal_id"] = "10-20-30";
    setGameCounts(0, 3);
    EXPECT_EQ(deal.getFrontFixedId(), -1);
    setGameCounts(0, 1);
    EXPECT_EQ(deal.getFrontFixedId(), 20);
    GameData::getInstance()->setIsFixedIdFrontGame(false);
    EXPECT_EQ(deal.getFrontFixedId(), -1);

    host->remote["first_deal_id"] = "5-x-8";
    deal.loadDealRemoteConfig();
    EXPECT_EQ(deal.getFrontDealIds(), (std::vector<int>{5, -1, 8})) << "a bad piece keeps its place as 'choose'";
}

TEST_F(DealManagerTest, MissingDealFilesEndTheRandomFallbackWithAShuffledDeck) {
    ASSERT_TRUE(GameData::getInstance()->isUseFixedByRandom());
    const EnterGameType kinds[] = {ENTER_WINNING, ENTER_RANDOM, ENTER_NEW, ENTER_DAILY, ENTER_DAILY_2, ENTER_DAILY_3};
    for (const EnterGameType kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        deal.start(kind);
        EXPECT_EQ(deal.getGameType(), ENTER_RANDOM);
        EXPECT_EQ(GameData::getInstance()->getGameMode(), ENTER_RANDOM);
        EXPECT_EQ(GameData::getInstance()->getDrawGameID(), -1);
        EXPECT_EQ(deal.getPlaceArea()->getCardsNum() + deal.getHandArea()->getCardsNum(), 52);
        EXPECT_TRUE(deal.restoreLayout(store()->getStringForKey("key_play_cards_new")));
    }
}

TEST_F(DealManagerTest, DailyDealsSetTheirModeAndDrawAndLoadFromTheirPool) {
    struct Case {
        EnterGameType type;
        const char* prefix;
        bool three;
    };
    const Case cases[] = {{ENTER_DAILY, "data/daily_simple/daily_simple_", false},
                          {ENTER_DAILY_2, "data/daily_difficult/daily_difficult_", false},
                          {ENTER_DAILY_3, "data/deal_three/game_3_", true}};
    std::vector<std::string> codes = orderedCodes();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.prefix);
        std::rotate(codes.begin(), codes.begin() + 1, codes.end());
        writeDeal(test.prefix + std::string("77.json"), codes);
        GameData::getInstance()->setIsThreeCardCurGame(!test.three);
        // start draws the deal number after its analytics, which draw nothing.
        seedSoNextDrawIs(test.type == ENTER_DAILY_3 ? 751 : 200, 77);
        deal.start(test.type);
        EXPECT_EQ(deal.getGameType(), test.type);
        EXPECT_EQ(GameData::getInstance()->getGameMode(), test.type);
        EXPECT_EQ(GameData::getInstance()->getIsThreeCardCurGame(), test.three);
        EXPECT_EQ(GameData::getInstance()->getDrawGameID(), 77);
        EXPECT_EQ(DealManager::getCardString(deal.getPlaceArea()->getQueue(0)[0]), codes[0]);
    }
}

// [SECTION] Saved game

TEST_F(DealManagerTest, ResumingWithoutASavedGameDealsAFreshRandomGame) {
    store()->setIntegerForKey("key_play_time", 55);
    store()->setIntegerForKey("key_play_step", 9);
    GameData::getInstance()->init();
    UndoManager::getInstance()->pushBack({CARD_AREA_HAND_CLOSE, 0, -1, CARD_AREA_HAND_OPEN, 0, 1, 0, false});
    deal.start(ENTER_REGAIN);
    EXPECT_EQ(deal.getGameType(), ENTER_REGAIN);
    EXPECT_EQ(deal.getPlaceArea()->getCardsNum() + deal.getHandArea()->getCardsNum(), 52);
    EXPECT_EQ(GameData::getInstance()->getTime(), 0);
    EXPECT_EQ(GameData::getInstance()->getStep(), 0);
    EXPECT_TRUE(UndoManager::getInstance()->getUndoInfos().empty());
    EXPECT_EQ(store()->getStringForKey("key_play_undos"), "");
}

TEST_F(DealManagerTest, ResumingRestoresTheSavedLayoutAndKeepsTheGameValues) {
    engine::Random::seed(3);
    deal.startRandomGame();
    deal.openPlaceLastCards();
    dealtest::RandomPlayer player(5, false);
    for (int i = 0; i < 30; ++i) {
        player.step();
    }
    const std::string layout = dealtest::layoutText();
    store()->setStringForKey("key_play_cards", layout);
    const std::string dealt = store()->getStringForKey("key_play_cards_new");
    UndoManager::getInstance()->pushBack({CARD_AREA_HAND_CLOSE, 0, -1, CARD_AREA_HAND_OPEN, 0, 1, 0, false});
    store()->setIntegerForKey("key_play_time", 55);
    GameData::getInstance()->init();

    deal.start(ENTER_REGAIN);
    EXPECT_EQ(dealtest::layoutText(), layout);
    EXPECT_EQ(store()->getStringForKey("key_play_cards_new"), dealt);
    EXPECT_EQ(UndoManager::getInstance()->getUndoInfos().size(), 1u);
    EXPECT_EQ(GameData::getInstance()->getTime(), 55);

    deal.start(ENTER_REPLAY);
    EXPECT_EQ(dealtest::layoutText(), dealt);
    EXPECT_EQ(deal.getGameType(), ENTER_REPLAY);
}

TEST_F(DealManagerTest, AnUnreadableSavedGameGivesARandomDealWithoutTheOldUndoHistory) {
    engine::Random::seed(4);
    deal.startRandomGame();
    const std::string good = dealtest::layoutText();
    deal.getPlaceArea()->initQueueCards(0, {deal.getPlaceArea()->getQueue(1)[0]});
    const std::string duplicate = dealtest::layoutText();  // pile 1's bottom card twice
    std::string sixPiles = good;
    sixPiles.erase(sixPiles.find("/", sixPiles.find("{place}")), 1);
    struct Case {
        const char* name;
        std::string text;
        const char* logLine;
    };
    const Case cases[] = {
        {"six piles", sixPiles, "Korrath Error: the parse place data is error 1"},
        {"a value of 0", "{collect}1-0-1///{/collect}" + good.substr(good.find("{place}")),
         "Korrath Error: the parse collect data is error 4"},
        {"no hand cards", good.substr(0, good.find("{hand}")) + "{hand}/{/hand}",
         "Korrath Error: the saved layout does not hold the 52 cards once each"},
        {"a card twice", duplicate, "Korrath Error: the saved layout does not hold the 52 cards once each"},
        {"no hand section", good.substr(0, good.find("{hand}")), "Korrath Error: the saved layout has no hand section"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        store()->setStringForKey("key_play_cards", test.text);
        store()->setIntegerForKey("key_play_time", 40);
        GameData::getInstance()->init();
        UndoManager::getInstance()->pushBack({CARD_AREA_PLACE, 2, -1, CARD_AREA_PLACE, 5, 3, 0, true});
        engine::LogCapture log;
        EXPECT_FALSE(deal.initEachAreaBack(false));
        EXPECT_EQ(deal.getPlaceArea()->getCardsNum() + deal.getCollectArea()->getCardsNum() +
                      deal.getHandArea()->getCardsNum(),
                  0);
        EXPECT_TRUE(log.contains(test.logLine));

        deal.start(ENTER_REGAIN);
        EXPECT_EQ(deal.getPlaceArea()->getCardsNum() + deal.getHandArea()->getCardsNum(), 52);
        EXPECT_EQ(store()->getStringForKey("key_play_cards_new"), dealtest::layoutText());
        EXPECT_TRUE(UndoManager::getInstance()->getUndoInfos().empty());
        EXPECT_EQ(GameData::getInstance()->getTime(), 40) << "the per-game values stay";
    }
}

TEST_F(DealManagerTest, ReplayWithoutARecordedDealGivesARandomDeal) {
    deal.clearSave();
    EXPECT_EQ(store()->getStringForKey("key_play_cards"), "");
    EXPECT_EQ(store()->getStringForKey("key_play_cards_new"), "");
    deal.start(ENTER_REPLAY);
    EXPECT_EQ(deal.getPlaceArea()->getCardsNum() + deal.getHandArea()->getCardsNum(), 52);
    EXPECT_EQ(store()->getStringForKey("key_play_cards_new"), dealtest::layoutText());
}

TEST_F(DealManagerTest, InitResumesTheSavedGameUnlessTheAppStartsForTheFirstTime) {
    engine::Random::seed(8);
    deal.startRandomGame();
    const std::string layout = dealtest::layoutText();
    store()->setStringForKey("key_play_cards", layout);
    deal.reset();
    deal.init();
    EXPECT_EQ(deal.getPlaceArea()->getCardsNum(), 0) << "first start: nothing resumed";

    UDManager::getInstance()->setIsFirstOpen(false);
    engine::LogCapture log;
    deal.init();
    EXPECT_EQ(deal.getGameType(), ENTER_REGAIN);
    EXPECT_TRUE(log.contains("Korrath DealManager::start gametype = 4"));
    EXPECT_EQ(dealtest::layoutText(), layout);
}

// [SECTION] Deal files and recent lists

TEST_F(DealManagerTest, DealPathsFollowTheTypeAndThePlayersProgress) {
    struct Case {
        EnterGameType type;
        int fixedOneGames;
        bool three;
        const char* path;
    };
    const Case cases[] = {
        {ENTER_WINNING, 50, false, "data/deal_simple/game_1_9.json"},
        {ENTER_WINNING, 51, false, "data/deal_one/game_1_9.json"},
        {ENTER_WINNING, 0, true, "data/deal_three/game_3_9.json"},
        {ENTER_DAILY, 80, false, "data/daily_simple/daily_simple_9.json"},
        {ENTER_DAILY_2, 0, false, "data/daily_difficult/daily_difficult_9.json"},
        {ENTER_DAILY_3, 0, false, "data/deal_three/game_3_9.json"},
        {ENTER_RANDOM, 0, false, ""},
        {ENTER_NEW, 0, false, ""},
        {ENTER_REGAIN, 0, false, ""},
    };
    for (const Case& test : cases) {
        setGameCounts(test.fixedOneGames, 0);
        GameData::getInstance()->setIsThreeCardCurGame(test.three);
        EXPECT_EQ(deal.getFilePath(test.type, 9), test.path);
        EXPECT_EQ(deal.isSimpleFixed(), !test.three && test.fixedOneGames <= 50);
    }
}

TEST_F(DealManagerTest, ARecentDrawMovesUpPastTheRecentRunThatFollowsIt) {
    struct Case {
        const char* recent;
        int drawn;
        int chosen;
        const char* list;
    };
    const Case cases[] = {
        {"7/3/4", 3, 5, "5/7/3/4"}, {"", 17, 17, "17"},         {"9/10/12", 9, 11, "11/9/10/12"},
        {"8", 3, 3, "3/8"},         {"7//x/3/", 3, 4, "4/7/3"},  // empty and non-number pieces are dropped
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.recent);
        store()->setStringForKey("key_lately_draws_s", test.recent);
        seedSoNextDrawIs(52, test.drawn);
        EXPECT_EQ(deal.getFixedGameID(ENTER_WINNING), test.chosen);
        EXPECT_EQ(store()->getStringForKey("key_lately_draws_s"), test.list);
    }
}

TEST_F(DealManagerTest, AWalkPastThePoolEndDrawsAgain) {
    store()->setStringForKey("key_lately_draws_s", "52");
    seedSoNextDrawIs(52, 52);
    engine::Random::range(1, 52);
    const int second = engine::Random::range(1, 52);
    seedSoNextDrawIs(52, 52);
    EXPECT_EQ(deal.getFixedGameID(ENTER_WINNING), second);
    EXPECT_EQ(store()->getStringForKey("key_lately_draws_s"), std::to_string(second) + "/52");
}

TEST_F(DealManagerTest, TheRecentListKeepsAHundredNumbers) {
    setGameCounts(51, 0);
    std::vector<std::string> old;
    for (int i = 0; i < 100; ++i) {
        old.push_back(std::to_string(1000 + i));
    }
    store()->setStringForKey("key_lately_draws", StringVectorAppend(old, "/"));
    seedSoNextDrawIs(1428, 5);
    ASSERT_EQ(deal.getFixedGameID(ENTER_WINNING), 5);
    const std::vector<std::string> list = Split2String(store()->getStringForKey("key_lately_draws"), "/");
    ASSERT_EQ(list.size(), 100u);
    EXPECT_EQ(list.front(), "5");
    EXPECT_EQ(list[1], "1000");
    EXPECT_EQ(list.back(), "1098") << "the oldest number is dropped";
}

TEST_F(DealManagerTest, EachPoolHasItsOwnRecentList) {
    struct Case {
        EnterGameType type;
        bool three;
        const char* key;
        int size;
    };
    const Case cases[] = {{ENTER_WINNING, true, "key_lately_draws_3", 751},
                          {ENTER_DAILY, false, "key_lately_daily_1", 200},
                          {ENTER_DAILY_2, false, "key_lately_daily_2", 200},
                          {ENTER_DAILY_3, false, "key_lately_draws_3", 751}};
    for (const Case& test : cases) {
        store()->setStringForKey(test.key, "");
        GameData::getInstance()->setIsThreeCardCurGame(test.three);
        seedSoNextDrawIs(test.size, test.size);
        EXPECT_EQ(deal.getFixedGameID(test.type), test.size) << test.key;
        EXPECT_EQ(store()->getStringForKey(test.key), std::to_string(test.size));
    }
    EXPECT_EQ(deal.getFixedGameID(ENTER_RANDOM), -1);
}
