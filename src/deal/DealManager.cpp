#include "deal/DealManager.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "deal/DecimalText.h"
#include "deal/LayoutText.h"
#include "deal/UndoManager.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "engine/core/Random.h"
#include "platform/PlatformFunc.h"
#include "player/GameData.h"
#include "player/UDManager.h"
#include "util/Base64.h"
#include "util/StringHelper.h"

namespace {

constexpr const char* kKeyPlayCards = "key_play_cards";
constexpr const char* kKeyPlayCardsNew = "key_play_cards_new";
constexpr const char* kRemoteFirstDealId = "first_deal_id";

constexpr int kDeckSize = 52;
constexpr int kFirstTenGames = 10;
constexpr int kRecentListLength = 100;
/// Up to this many finished winnable draw-one games, winning deals come from the simple pool.
constexpr int kSimpleGameCount = 50;

// The deck order of init52Cards, as card hexes (suit * 16 + value).
constexpr std::array<int, kDeckSize> kDeckHexes = {
    0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x11, 0x12, 0x13, 0x14, 0x15,
    0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A,
    0x2B, 0x2C, 0x2D, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D,
};

// One numbered pool of deal files.
// A deal's file is pathPrefix + its number + ".json" ("data/deal_one/game_1_%d.json").
struct DealPool {
    const char* pathPrefix;
    int size;               // deals are numbered 1..size
    const char* recentKey;  // the pool's recent list in the settings store
};

constexpr DealPool kSimplePool{"data/deal_simple/game_1_", 52, "key_lately_draws_s"};
constexpr DealPool kDrawOnePool{"data/deal_one/game_1_", 1428, "key_lately_draws"};
constexpr DealPool kDrawThreePool{"data/deal_three/game_3_", 751, "key_lately_draws_3"};
constexpr DealPool kDailySimplePool{"data/daily_simple/daily_simple_", 200, "key_lately_daily_1"};
constexpr DealPool kDailyDifficultPool{"data/daily_difficult/daily_difficult_", 200, "key_lately_daily_2"};

// The pool a deal of this type comes from; null for types without deal files.
const DealPool* poolFor(EnterGameType type) {
    GameData* data = GameData::getInstance();
    switch (type) {
        case ENTER_WINNING:
            if (data->getIsThreeCardCurGame()) {
                return &kDrawThreePool;
            }
            return data->getGameCount() <= kSimpleGameCount ? &kSimplePool : &kDrawOnePool;
        case ENTER_DAILY:
            return &kDailySimplePool;
        case ENTER_DAILY_2:
            return &kDailyDifficultPool;
        case ENTER_DAILY_3:
            return &kDrawThreePool;
        default:
            return nullptr;
    }
}

// Value characters of the card code, indexed by value; index 0 is unused.
constexpr char kValueChars[] = "?1234567890JQK";

int valueFromChar(char c) {
    switch (c) {
        case '0':
            return 10;
        case 'J':
            return 11;
        case 'Q':
            return 12;
        case 'K':
            return 13;
        default:
            return (c >= '1' && c <= '9') ? c - '0' : 0;
    }
}

// Marks each card of the queue in seen (indexed by card hex); false for a card seen before.
bool markCards(const CardQueue& queue, std::array<bool, 64>& seen) {
    for (int i = 0; i < queue.size(); ++i) {
        const Card card = queue[i];
        bool& slot = seen[static_cast<std::size_t>(DealManager::getCardHex(card))];
        if (slot) {
            return false;
        }
        slot = true;
    }
    return true;
}

}  // namespace

DealManager* DealManager::getInstance() {
    // Assigned before init runs, so that code reached from init finds the instance.
    static DealManager* instance = nullptr;
    if (instance == nullptr) {
        instance = new DealManager();
        instance->init();
    }
    return instance;
}

bool DealManager::init() {
    m_handArea = HandCardArea::create();
    m_collectArea = CollectCardArea::create();
    m_placeArea = PlaceCardArea::create();
    if (!UDManager::getInstance()->getIsFirstOpen()) {
        reset();
        m_gameType = ENTER_REGAIN;
        engine::log("Korrath DealManager::start gametype = %d", static_cast<int>(m_gameType));
        startRegainGame();
    }
    return true;
}

void DealManager::setHandArea(HandCardArea* area) {
    if (area == nullptr) {
        engine::log("Korrath Error: DealManager::setHandArea null area ignored");
        return;
    }
    m_handArea = area;
}

void DealManager::setCollectArea(CollectCardArea* area) {
    if (area == nullptr) {
        engine::log("Korrath Error: DealManager::setCollectArea null area ignored");
        return;
    }
    m_collectArea = area;
}

void DealManager::setPlaceArea(PlaceCardArea* area) {
    if (area == nullptr) {
        engine::log("Korrath Error: DealManager::setPlaceArea null area ignored");
        return;
    }
    m_placeArea = area;
}

// [SECTION] Starting games

void DealManager::start(EnterGameType type) {
    if (type != ENTER_REGAIN && type != ENTER_REPLAY) {
        UDManager* ud = UDManager::getInstance();
        PlatformFunc::logFBNullParamEvent("e_game_open");
        if (ud->getIsFirstRound()) {
            PlatformFunc::logFBNullParamEvent("e_first_start");
        }
        const int count = ud->getFirstTenCount();
        if (count < kFirstTenGames) {
            ud->setFirstTenCount(count + 1);
            char event[32];
            std::snprintf(event, sizeof(event), "e_game_time_%d", count + 1);
            PlatformFunc::logFBNullParamEvent(event);
        }
    }

    reset();
    m_gameType = type;
    engine::log("Korrath DealManager::start gametype = %d", static_cast<int>(type));

    GameData* data = GameData::getInstance();
    switch (type) {
        case ENTER_NEW:
            data->setGameMode(ENTER_NEW);
            if (data->getIsThreeCardCurGame() || data->getGameCount() > kSimpleGameCount) {
                if (engine::Random::range(1, 100) < 51) {
                    m_gameType = ENTER_RANDOM;
                    startRandomGame();
                    return;
                }
            }
            m_gameType = ENTER_WINNING;
            startFixedGame(ENTER_WINNING, -1);
            break;
        case ENTER_WINNING:
            data->setGameMode(ENTER_WINNING);
            startFixedGame(ENTER_WINNING, getFrontFixedId());
            break;
        case ENTER_RANDOM:
            data->setGameMode(ENTER_RANDOM);
            if (data->isUseFixedByRandom()) {
                m_gameType = ENTER_WINNING;
                startFixedGame(ENTER_WINNING, -1);
            } else {
                startRandomGame();
            }
            break;
        case ENTER_REGAIN:
            startRegainGame();
            break;
        case ENTER_REPLAY:
            startReplayGame();
            break;
        case ENTER_DAILY:
            data->setGameMode(ENTER_DAILY);
            data->setIsThreeCardCurGame(false);
            startFixedGame(ENTER_DAILY, -1);
            break;
        case ENTER_DAILY_2:
            data->setGameMode(ENTER_DAILY_2);
            data->setIsThreeCardCurGame(false);
            startFixedGame(ENTER_DAILY_2, -1);
            break;
        case ENTER_DAILY_3:
            data->setGameMode(ENTER_DAILY_3);
            data->setIsThreeCardCurGame(true);
            startFixedGame(ENTER_DAILY_3, -1);
            break;
        default:
            break;
    }
}

void DealManager::reset() {
    m_handArea->clear();
    m_collectArea->clear();
    m_placeArea->clear();
}

void DealManager::startRandomGame() {
    GameData::getInstance()->setDrawGameID(-1);
    init52Cards();
    shuffleRandom();
    toCardsString();
    initPlaceCardArea();
    initHandCardArea();
    saveNewGame();
}

void DealManager::startFixedGame(EnterGameType type, int id) {
    if (id == -1) {
        id = getFixedGameID(type);
    }
    const std::string path = getFilePath(type, id);
    if (parseJson(path)) {
        GameData* data = GameData::getInstance();
        data->setDrawGameID(id);
        initPlaceCardArea();
        initHandCardArea();
        saveNewGame();
        const int played = data->getGameCountAll();
        if (data->getIsFixedIdFrontGame() && played >= 0 && played <= 4) {
            char event[32];
            std::snprintf(event, sizeof(event), "game_fixed_play_%d", played + 1);
            PlatformFunc::logFBNullParamEvent(event);
        }
        return;
    }
    engine::log("Korrath Error: DealManager::startFixedGame cannot load deal %d of type %d from \"%s\"", id,
                static_cast<int>(type), path.c_str());
    if (m_isInFixedFallback) {
        // The random fallback asked for a fixed deal again and there is none either (missing
        // deal files while random requests are served with fixed deals): end with a shuffle.
        reset();
        m_gameType = ENTER_RANDOM;
        startRandomGame();
        return;
    }
    m_isInFixedFallback = true;
    start(ENTER_RANDOM);
    m_isInFixedFallback = false;
}

void DealManager::startRegainGame() {
    // A new deal in place of a lost one and the cleared history reach the store together.
    engine::UserDefault::Transaction commit;
    if (!UDManager::getUserStringValue(kKeyPlayCards, std::string()).empty()) {
        if (!initEachAreaBack(false)) {
            startRandomGame();
            // The stored moves belong to the layout that was lost; replaying them on the new
            // deal would move the wrong cards.
            UndoManager::getInstance()->reset();
        }
        return;
    }
    startRandomGame();
    GameData::getInstance()->reset(true);
    UndoManager::getInstance()->reset();
}

void DealManager::startReplayGame() {
    if (!initEachAreaBack(true)) {
        startRandomGame();
    }
}

// [SECTION] Deck and dealing

void DealManager::init52Cards() {
    m_cards.clear();
    m_cards.reserve(kDeckSize);
    for (const int hex : kDeckHexes) {
        m_cards.emplace_back(getCardColor(hex), getCardValue(hex), false);
    }
}

void DealManager::shuffleRandom() {
    if (m_cards.empty()) {
        engine::log("Korrath Error: mCards size is 0 by DealManager::shuffleRandom");
        return;
    }
    const int n = static_cast<int>(m_cards.size());
    for (int i = 0; i < n; ++i) {
        const int j = engine::Random::range(0, n - 1);
        std::swap(m_cards[static_cast<std::size_t>(i)], m_cards[static_cast<std::size_t>(j)]);
    }
}

void DealManager::initPlaceCardArea() {
    for (int pile = 0; pile < PlaceCardArea::kQueueCount; ++pile) {
        std::vector<Card> cards;
        for (int k = 0; k <= pile && !m_cards.empty(); ++k) {
            cards.push_back(m_cards.back());
            m_cards.pop_back();
        }
        m_placeArea->initQueueCards(pile, cards);
    }
}

void DealManager::initHandCardArea() {
    std::vector<Card> stock(m_cards.rbegin(), m_cards.rend());
    m_handArea->initQueueCards(stock, {});
    m_cards.clear();
}

void DealManager::initEachArea() {
    initPlaceCardArea();
    initHandCardArea();
}

void DealManager::openPlaceLastCards() {
    m_placeArea->openAllLastCard();
}

void DealManager::toCardsString() {
    m_cardsString.clear();
    if (m_cards.size() != static_cast<std::size_t>(kDeckSize)) {
        engine::log("QQQ ERROR toCardsString the cards num != 52");
        return;
    }
    for (auto card = m_cards.rbegin(); card != m_cards.rend(); ++card) {
        if (!m_cardsString.empty()) {
            m_cardsString += ',';
        }
        m_cardsString += getCardString(*card);
    }
}

// [SECTION] Saved game

void DealManager::saveNewGame() {
    UDManager::setUserStringValue(kKeyPlayCardsNew, LayoutText::layout(*m_collectArea, *m_placeArea, *m_handArea));
}

void DealManager::clearSave() {
    UDManager::setUserStringValue(kKeyPlayCards, std::string());
    UDManager::setUserStringValue(kKeyPlayCardsNew, std::string());
}

bool DealManager::initEachAreaBack(bool fromNew) {
    return restoreLayout(UDManager::getUserStringValue(fromNew ? kKeyPlayCardsNew : kKeyPlayCards, std::string()));
}

bool DealManager::restoreLayout(const std::string& text) {
    bool ok = !text.empty();
    if (ok) {
        // All three sections are read, even after a failure, so that each logs its own error.
        const bool place = LayoutText::readPlaceSection(text, *m_placeArea);
        const bool collect = LayoutText::readCollectSection(text, *m_collectArea);
        const bool hand = LayoutText::readHandSection(text, *m_handArea);
        ok = place && collect && hand;
    }
    if (ok && !holdsFullDeck()) {
        engine::log("Korrath Error: the saved layout does not hold the 52 cards once each");
        ok = false;
    }
    if (!ok) {
        reset();
    }
    return ok;
}

bool DealManager::holdsFullDeck() const {
    if (m_placeArea->getCardsNum() + m_collectArea->getCardsNum() + m_handArea->getCardsNum() != kDeckSize) {
        return false;
    }
    std::array<bool, 64> seen{};
    for (int i = 0; i < PlaceCardArea::kQueueCount; ++i) {
        if (!markCards(m_placeArea->getQueue(i), seen)) {
            return false;
        }
    }
    for (int i = 0; i < CollectCardArea::kQueueCount; ++i) {
        if (!markCards(m_collectArea->getQueue(i), seen)) {
            return false;
        }
    }
    return markCards(m_handArea->getOpenQueue(), seen) && markCards(m_handArea->getCloseQueue(), seen);
}

bool DealManager::initPlaceCardAreaBack(const char* key) {
    const std::string text = UDManager::getUserStringValue(key, std::string());
    return !text.empty() && LayoutText::readPlaceSection(text, *m_placeArea);
}

bool DealManager::initCollectCardAreaBack(const char* key) {
    const std::string text = UDManager::getUserStringValue(key, std::string());
    return !text.empty() && LayoutText::readCollectSection(text, *m_collectArea);
}

bool DealManager::initHandCardAreaBack(const char* key) {
    const std::string text = UDManager::getUserStringValue(key, std::string());
    return !text.empty() && LayoutText::readHandSection(text, *m_handArea);
}

// [SECTION] Deal files

int DealManager::getFixedGameID(EnterGameType type) {
    const DealPool* pool = poolFor(type);
    if (pool == nullptr) {
        engine::log("Korrath Error: DealManager::getFixedGameID no deal pool for game type %d", static_cast<int>(type));
        return -1;
    }
    int id = engine::Random::range(1, pool->size);

    // The recent list: numbers joined by "/", newest first. Pieces that are not numbers are
    // dropped from the walk and from the rewritten list.
    std::vector<std::string> pieces;
    std::vector<int> recent;
    const std::string stored = UDManager::getUserStringValue(pool->recentKey, std::string());
    if (!stored.empty()) {
        for (const std::string& piece : Split2String(stored, "/")) {
            int number = 0;
            if (piece.empty()) {
                continue;
            }
            if (!parseDecimal(piece, number)) {
                engine::log("Korrath Error: DealManager::getFixedGameID drops \"%s\" from %s", piece.c_str(),
                            pool->recentKey);
                continue;
            }
            pieces.push_back(piece);
            recent.push_back(number);
        }
    }
    // A recent number moves the draw up past the run of recent numbers that follows it.
    std::sort(recent.begin(), recent.end());
    for (const int number : recent) {
        if (number == id) {
            ++id;
        }
    }
    if (id < 1 || id > pool->size) {
        id = engine::Random::range(1, pool->size);
    }

    std::string list = Int2String(id);
    const std::size_t kept = std::min(pieces.size(), static_cast<std::size_t>(kRecentListLength - 1));
    for (std::size_t i = 0; i < kept; ++i) {
        list += '/';
        list += pieces[i];
    }
    UDManager::setUserStringValue(pool->recentKey, list);
    return id;
}

std::string DealManager::getFilePath(EnterGameType type, int id) const {
    const DealPool* pool = poolFor(type);
    if (pool == nullptr) {
        return std::string();
    }
    return pool->pathPrefix + Int2String(id) + ".json";
}

bool DealManager::parseJson(const std::string& path) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (path.empty() || !files->isFileExist(path)) {
        return false;
    }
    const std::string json = wirkParseData(files->getStringFromFile(path));
    rapidjson::Document document;
    document.Parse(json.data(), json.size());
    if (document.HasParseError() || !document.IsArray()) {
        return false;
    }
    std::vector<std::string> codes;
    for (const rapidjson::Value& element : document.GetArray()) {
        if (!element.IsString()) {
            return false;
        }
        codes.emplace_back(element.GetString(), element.GetStringLength());
    }
    if (codes.size() != static_cast<std::size_t>(kDeckSize)) {
        return false;
    }
    m_cards.clear();
    std::array<bool, 64> seen{};
    for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
        const Card card = parseCard(*code);
        if (card.isInvalidCard()) {
            return false;
        }
        bool& slot = seen[static_cast<std::size_t>(getCardHex(card))];
        if (slot) {
            engine::log("Korrath Error: DealManager::parseJson card %s twice in %s", code->c_str(), path.c_str());
            return false;
        }
        slot = true;
        m_cards.push_back(card);
    }
    return true;
}

void DealManager::loadDealRemoteConfig() {
    m_frontDealIds.clear();
    const std::string list = PlatformFunc::getStringRemoteConfig(kRemoteFirstDealId);
    for (const std::string& piece : Split2String(list, "-")) {
        if (piece.empty()) {
            continue;
        }
        int id = -1;
        if (!parseDecimal(piece, id)) {
            // Kept as "choose a deal" so that the later entries keep their game numbers.
            engine::log("Korrath Error: DealManager::loadDealRemoteConfig bad deal number \"%s\"", piece.c_str());
            id = -1;
        }
        m_frontDealIds.push_back(id);
    }
}

int DealManager::getFrontFixedId() {
    GameData* data = GameData::getInstance();
    if (!data->getIsFixedIdFrontGame()) {
        return -1;
    }
    if (m_frontDealIds.empty()) {
        loadDealRemoteConfig();
    }
    const int game = data->getGameCountAll();
    return game >= 0 && game < static_cast<int>(m_frontDealIds.size()) ? m_frontDealIds[static_cast<std::size_t>(game)]
                                                                       : -1;
}

bool DealManager::isSimpleFixed() const {
    const GameData* data = GameData::getInstance();
    return !data->getIsThreeCardCurGame() && data->getGameCount() <= kSimpleGameCount;
}

// [SECTION] Card forms

std::string DealManager::getCardString(const Card& card) {
    if (!isValidColor(card.color) || !isValidValue(card.value)) {
        engine::log("Korrath Error: DealManager::getCardString invalid card %d-%d", card.color, card.value);
        return std::string();
    }
    return std::string{static_cast<char>('0' + card.color), kValueChars[card.value]};
}

Card DealManager::parseCard(const std::string& code) {
    if (code.size() >= 2 && code[0] >= '0' && code[0] <= '9') {
        const CardColor color = code[0] - '0';
        const int value = valueFromChar(code[1]);
        if (isValidColor(color) && isValidValue(value)) {
            return Card(color, value, false);
        }
    }
    engine::log("Korrath Error: DealManager::parseCard bad card code \"%s\"", code.c_str());
    return INVALID_CARD;
}
