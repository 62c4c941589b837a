// Deal files and the deal codec: the bytes of a deal file as the game loads it (DealManager::
// parseJson through the decode hook) and as the pool tools read it (DealFileCodec::decode), a
// pool manifest, and a pool's recent-deal list from the store. The first byte picks the reader.
#include <array>
#include <set>

#include "FuzzSupport.h"
#include "deal/DealManager.h"
#include "deal/pool/DealFileCodec.h"
#include "deal/pool/DealPoolInfo.h"
#include "deal/pool/PoolManifest.h"
#include "engine/core/UserDefault.h"

namespace {

// The deck must hold 52 valid cards with 52 different hex codes. The size check alone would pass a
// deck with one card twice: 52 cards, but only 51 codes in the set.
void checkDeck(const std::vector<Card>& cards) {
    FUZZ_CHECK(cards.size() == 52);
    std::set<int> seen;
    for (const Card& card : cards) {
        FUZZ_CHECK(DealManager::isValidColor(card.color) && DealManager::isValidValue(card.value));
        seen.insert(DealManager::getCardHex(card));
    }
    FUZZ_CHECK(seen.size() == 52);
}

void dealFile(const std::string& bytes) {
    DealManager* deal = DealManager::getInstance();
    // parseJson takes a resource name, so the bytes are stored under that name first. Refusing
    // them is a normal outcome; only an accepted file must give a full deck.
    fuzz::writeScratchFile("data/deal_one/game_1_7.json", bytes);
    if (deal->parseJson("data/deal_one/game_1_7.json")) {
        checkDeck(deal->getDeckCards());
    }
    std::vector<std::string> codes;
    std::string error;
    if (DealFileCodec::decode(bytes, codes, &error)) {
        FUZZ_CHECK(codes.size() == 52);
        std::vector<std::string> again;
        // Compares codes, not text: encode may write other bytes than the input had, but they must
        // decode to the same codes in the same order.
        FUZZ_CHECK(DealFileCodec::decode(DealFileCodec::encode(codes), again) && again == codes);
        // What the pool tools accept, the game loads.
        fuzz::writeScratchFile("data/deal_one/game_1_8.json", DealFileCodec::encode(codes));
        FUZZ_CHECK(deal->parseJson("data/deal_one/game_1_8.json"));
        checkDeck(deal->getDeckCards());
    } else {
        // A refused file must not leave a half-filled list behind.
        FUZZ_CHECK(codes.empty());
    }
}

void manifest(const std::string& text) {
    PoolManifest parsed;
    std::string error;
    if (PoolManifest::parse(text, parsed, &error)) {
        PoolManifest again;
        FUZZ_CHECK(PoolManifest::parse(parsed.toText("fuzz"), again, &error));
        FUZZ_CHECK(again.entries.size() == parsed.entries.size());
        for (const PoolManifestEntry& entry : parsed.entries) {
            // Any non-null result is enough here, so two entries sharing a number would still
            // pass.
            FUZZ_CHECK(parsed.find(entry.number) != nullptr);
        }
    } else {
        FUZZ_CHECK(parsed.entries.empty());
    }
}

void recentList(const std::string& text, unsigned char pick) {
    static constexpr std::array<EnterGameType, 4> kTypes{ENTER_WINNING, ENTER_DAILY, ENTER_DAILY_2, ENTER_DAILY_3};
    static constexpr std::array<const char*, 5> kKeys{"key_lately_draws_s", "key_lately_draws", "key_lately_draws_3",
                                                      "key_lately_daily_1", "key_lately_daily_2"};
    // The text goes under every key, so the game type picked below needs no matching choice of
    // key.
    for (const char* key : kKeys) {
        engine::UserDefault::getInstance()->setStringForKey(key, text);
    }
    DealManager* deal = DealManager::getInstance();
    const EnterGameType type = kTypes[pick % kTypes.size()];
    const int id = deal->getFixedGameID(type);
    FUZZ_CHECK(id >= 1);
    FUZZ_CHECK(!deal->getFilePath(type, id).empty());
    for (const DealPoolInfo& pool : DealPoolInfo::all()) {
        const int number = pool.numberOfFileName(text);
        // -1 means the text names no deal of this pool; otherwise the number runs from 1 to count,
        // so 0 and count + 1 both fail.
        FUZZ_CHECK(number == -1 || (number >= 1 && number <= pool.count));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    if (size == 0) {
        return 0;
    }
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0: dealFile(bytes); break;
        case 1: manifest(bytes); break;
        // The remainder picks the reader, the quotient (0 to 85) the game type: byte 5 gives
        // remainder 2 and pick 1, so ENTER_DAILY.
        default: recentList(bytes, data[0] / 3); break;
    }
    return 0;
}
