/*
 * Checks that a deal keeps its 52 card codes on the way through a deal file, whether the codec or
 * the game's own DealManager reads it back. The fixture swaps the scramble decoder into the shared
 * FileUtils before each test and puts the former hook back after it, so the tests can write files
 * as the game expects them. Other tests give the decoder the accepted forms directly as bytes,
 * then broken ones, which must end in an empty result and a reason.
 */
#include "deal/pool/DealFileCodec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "deal/DealManager.h"
#include "deal/pool/DealShuffle.h"
#include "deal/support/RecordingHost.h"
#include "engine/core/FileUtils.h"
#include "support/TestEnv.h"
#include "util/Base64.h"
#include "util/DataDecodeFunc.h"
#include "util/DataKeys.h"

namespace {

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

/// The deal the deal manager's deck holds, back in deal-file order.
std::vector<std::string> deckCodes() {
    // The deck holds the deal backwards: the first code of the file is the last card of the deck,
    // so the walk starts at the end.
    const std::vector<Card>& deck = DealManager::getInstance()->getDeckCards();
    std::vector<std::string> codes;
    for (auto card = deck.rbegin(); card != deck.rend(); ++card) {
        codes.push_back(DealManager::getCardString(*card));
    }
    return codes;
}

class DealFileCodecTest : public ::testing::Test {
protected:
    void SetUp() override {
        dealtest::freshStore();
        // FileUtils is shared by the whole test program. The old hook and key have to be read
        // before setDecodeHook replaces them, or TearDown would have nothing to restore.
        engine::FileUtils* files = engine::FileUtils::getInstance();
        m_oldHook = files->getDecodeHook();
        m_oldKey = files->getDecodeKey();
        files->setDecodeHook(DataDecodeFunc, kDataScrambleKey);
    }
    void TearDown() override { engine::FileUtils::getInstance()->setDecodeHook(m_oldHook, m_oldKey); }

    // Seed 11 and index 3 are fixed, so each test starts from the same deal although the fixture
    // object is built anew.
    const std::vector<std::string> m_deal = DealShuffle::dealCodes(11, 3);
    const std::string m_dir = testenv::freshDir("codec");

private:
    engine::FileUtils::DecodeHook m_oldHook = nullptr;
    unsigned char m_oldKey = 0;
};

}  // namespace

TEST_F(DealFileCodecTest, AnEncodedFileIsOneScrambledBase64LineThatTheGameReadsBack) {
    const std::string path = m_dir + "game_1_1.json";
    ASSERT_TRUE(DealFileCodec::writeFile(path, m_deal));
    std::string bytes;
    ASSERT_TRUE(DealFileCodec::readBytes(path, bytes));
    // This has to be checked before decoding: the hook passes plain Base64 through, so an
    // unscrambled file would still satisfy the checks below.
    ASSERT_TRUE(DataIsScrambled(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));

    // The hook decodes in place and reports the new size through length; the resize then cuts off
    // what is left of the old bytes.
    std::size_t length = bytes.size();
    DataDecodeFunc(path, reinterpret_cast<unsigned char*>(bytes.data()), length, kDataScrambleKey);
    bytes.resize(length);
    EXPECT_EQ(bytes.find('\n'), std::string::npos);
    EXPECT_EQ(wirkParseData(bytes), DealFileCodec::jsonText(m_deal));

    ASSERT_TRUE(DealManager::getInstance()->parseJson(path));
    EXPECT_EQ(deckCodes(), m_deal);
}

TEST_F(DealFileCodecTest, EveryFormOfADealDecodesToTheSameCards) {
    const std::string json = DealFileCodec::jsonText(m_deal);
    const struct {
        const char* form;
        std::string bytes;
    } cases[] = {
        {"scrambled Base64", DealFileCodec::encode(m_deal)},
        {"plain Base64", wirkSaveData(json)},
        {"plain Base64 with a line break", wirkSaveData(json) + "\n"},
        {"plain JSON", json},
        {"plain JSON with spaces around", "\n  " + json + "\n"},
    };
    for (const auto& test : cases) {
        std::vector<std::string> codes;
        std::string error;
        EXPECT_TRUE(DealFileCodec::decode(test.bytes, codes, &error)) << test.form << ": " << error;
        EXPECT_EQ(codes, m_deal) << test.form;
    }
    // The game's own reader takes the plain Base64 form as well (the decode hook passes it).
    const std::string path = m_dir + "plain.json";
    writeBytes(path, wirkSaveData(json));
    ASSERT_TRUE(DealManager::getInstance()->parseJson(path));
    EXPECT_EQ(deckCodes(), m_deal);
}

TEST_F(DealFileCodecTest, MalformedDealsAreRejectedWithAReason) {
    std::vector<std::string> shortDeal = m_deal;
    shortDeal.pop_back();
    std::vector<std::string> twice = m_deal;
    // There are still 52 codes and each is valid alone, so only a check for repeated cards can
    // refuse this deal.
    twice[51] = twice[0];
    std::vector<std::string> badCode = m_deal;
    badCode[7] = "4K";
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"51 cards", DealFileCodec::encode(shortDeal)},
        {"a card twice", DealFileCodec::encode(twice)},
        {"a suit 4", DealFileCodec::encode(badCode)},
        {"an object", "{\"cards\":[]}"},
        {"numbers", "[1,2,3]"},
        {"not JSON", wirkSaveData("[\"01\",")},
        {"empty", ""},
    };
    for (const auto& test : cases) {
        // The output starts out full, so the check for an empty one proves that a failed decode
        // clears it.
        std::vector<std::string> codes = m_deal;
        std::string error;
        EXPECT_FALSE(DealFileCodec::decode(test.bytes, codes, &error)) << test.what;
        EXPECT_TRUE(codes.empty()) << test.what;
        EXPECT_FALSE(error.empty()) << test.what;
    }
    std::vector<std::string> codes;
    EXPECT_FALSE(DealFileCodec::readFile(m_dir + "missing.json", codes));
}
