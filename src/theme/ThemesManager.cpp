#include "theme/ThemesManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/UserDefault.h"
#include "platform/PlatformFunc.h"
#include "util/StringHelper.h"

namespace {

constexpr const char* kCardFaceDescKey = "key_game_card_face_desc";
constexpr unsigned kAlwaysOwnedBacks = (1u << 2) | (1u << 3);  // backs 3 and 4
constexpr int kFirstFreeCountedBack = 19;                     // 19..24 always count as owned

// Unlock types: 0 free, 1 one cup, 2 two cups, 3 bought.
constexpr std::array<int, ThemesManager::kCardFaceCount> kFaceUnlockTypes = {0, 0, 1, 1, 3, 0};

bool bitIsSet(int bits, int id) { return (static_cast<unsigned>(bits) >> (id - 1) & 1u) != 0; }

int withBit(int bits, int id) { return static_cast<int>(static_cast<unsigned>(bits) | (1u << (id - 1))); }

/// The stored value of a choice, or `fallback` when none is stored or it lies outside low..high.
void loadChoice(StoredProperty<int>& choice, int fallback, int low, int high) {
    choice.load(fallback);
    if (choice.get() < low || choice.get() > high) {
        engine::log("Korrath Error: stored %s %d is out of range, read as %d by ThemesManager::initThemeID",
                    choice.key().c_str(), choice.get(), fallback);
        choice.setInMemory(fallback);
    }
}

}  // namespace

ThemesManager* ThemesManager::getInstance() {
    static ThemesManager* instance = [] {
        auto* created = new ThemesManager();
        created->init();
        return created;
    }();
    return instance;
}

ThemesManager::ThemesManager() = default;

ThemesManager::~ThemesManager() = default;

bool ThemesManager::init() {
    m_cardBackLockInfo.load(15);
    m_cardFaceLockInfo.load(3);
    m_cardTableLockInfo.load(255);
    const unsigned backs = static_cast<unsigned>(m_cardBackLockInfo.get());
    if ((backs & kAlwaysOwnedBacks) != kAlwaysOwnedBacks) {
        // Held in memory only; stored with the next change of the back bit set.
        m_cardBackLockInfo.setInMemory(static_cast<int>(backs | kAlwaysOwnedBacks));
    }

    for (int back = 1; back <= kCardBackCount; ++back) {
        const bool bought = back >= 5 && back < kFirstFreeCountedBack;
        m_cardBackUnlockTypes[static_cast<std::size_t>(back - 1)] = bought ? 3 : 0;
    }
    m_cardFaceUnlockTypes = kFaceUnlockTypes;

    m_unlockFaceNum.load(0);

    // The choices keep their defaults until initThemeID reads them.
    m_cardBackId.setInMemory(1);
    m_cardFaceId.setInMemory(6);
    m_cardTableId.setInMemory(1);
    m_cardEffectId.setInMemory(0);
    m_cardFaceLastId.setInMemory(6);

    parseCardFaceDesc();
    return true;
}

void ThemesManager::initThemeID() {
    int defaultBack = 1;
    int defaultTable = 1;
    switch (PlatformFunc::getIntRemoteConfig("front_random_count")) {
        case 2: defaultBack = 1; defaultTable = 3; break;
        case 3: defaultBack = 2; defaultTable = 2; break;
        case 4: defaultBack = 2; defaultTable = 4; break;
        default: break;
    }
    loadChoice(m_cardBackId, defaultBack, 1, kCardBackCount);
    loadChoice(m_cardFaceId, 6, 1, kCardFaceCount);
    loadChoice(m_cardTableId, defaultTable, 0, kCardTableMax);
    loadChoice(m_cardEffectId, 0, 0, kCardEffectMax);
    loadChoice(m_cardFaceLastId, 6, 1, kCardFaceCount);
}

// [SECTION] Current choices

void ThemesManager::setCardBackID(int back) {
    if (back < 1 || back > kCardBackCount) {
        engine::log("Korrath Error: card back %d is out of range by ThemesManager::setCardBackID", back);
        return;
    }
    m_cardBackId.set(back);
}

void ThemesManager::setCardFaceID(int face) {
    if (!isFace(face)) {
        engine::log("Korrath Error: card face %d is out of range by ThemesManager::setCardFaceID", face);
        return;
    }
    const bool complete = getCardFaceDescNum(face) == kCardsPerFace;
    const int current = getCardFaceID();
    if (!complete && face == current) {
        return;
    }
    const int last = complete ? face : current;
    if (isFace(last)) {
        m_cardFaceLastId.set(last);
    }
    m_cardFaceId.set(face);
}

void ThemesManager::setCardFaceLastID(int face) {
    if (!isFace(face)) {
        engine::log("Korrath Error: card face %d is out of range by ThemesManager::setCardFaceLastID", face);
        return;
    }
    m_cardFaceLastId.set(face);
}

void ThemesManager::setCardTableID(int table) {
    if (table < 0 || table > kCardTableMax) {
        engine::log("Korrath Error: card table %d is out of range by ThemesManager::setCardTableID", table);
        return;
    }
    m_cardTableId.set(table);
}

void ThemesManager::setCardEffectID(int effect) {
    if (effect < 0 || effect > kCardEffectMax) {
        engine::log("Korrath Error: card effect %d is out of range by ThemesManager::setCardEffectID", effect);
        return;
    }
    m_cardEffectId.set(effect);
}

// [SECTION] Ownership bit sets

bool ThemesManager::isLockedCardBack(int back) const {
    if (back < 1 || back >= kFirstFreeCountedBack) {
        return false;
    }
    return !bitIsSet(getCardBackLockInfo(), back);
}

bool ThemesManager::isLockedCardFace(int face) const {
    return isFace(face) && !bitIsSet(getCardFaceLockInfo(), face);
}

bool ThemesManager::isLockedCardTable(int table) const {
    return table >= 1 && table <= kCardTableMax && !bitIsSet(getCardTableLockInfo(), table);
}

void ThemesManager::setUnlockCardBack(int back) {
    if (back < 1 || back > kCardBackCount) {
        engine::log("Korrath Error: card back %d is out of range by ThemesManager::setUnlockCardBack", back);
        return;
    }
    m_cardBackLockInfo.set(withBit(getCardBackLockInfo(), back));
}

void ThemesManager::setUnlockCardFace(int face) {
    if (!isFace(face)) {
        engine::log("Korrath Error: card face %d is out of range by ThemesManager::setUnlockCardFace", face);
        return;
    }
    m_cardFaceLockInfo.set(withBit(getCardFaceLockInfo(), face));
}

void ThemesManager::setUnlockCardTable(int table) {
    if (table < 1 || table > kCardTableMax) {
        engine::log("Korrath Error: card table %d is out of range by ThemesManager::setUnlockCardTable", table);
        return;
    }
    m_cardTableLockInfo.set(withBit(getCardTableLockInfo(), table));
}

// [SECTION] Card faces

ThemesManager::FaceStates ThemesManager::initialStates(int faceType) {
    FaceStates initial{};
    initial.fill(faceType == 0 ? 1 : 0);
    return initial;
}

int ThemesManager::getCardFaceDescNum(int face) const {
    if (!isFace(face)) {
        return 0;
    }
    int unlocked = 0;
    for (int state : states(face)) {
        unlocked += state == 1 ? 1 : 0;
    }
    return unlocked;
}

std::vector<int> ThemesManager::getCardFaceDesc(int face) const {
    if (!isFace(face)) {
        return {};
    }
    return std::vector<int>(states(face).begin(), states(face).end());
}

bool ThemesManager::unlockCardFaceDesc(int face) {
    if (!isFace(face)) {
        engine::log("Korrath Error: card face %d is out of range by ThemesManager::unlockCardFaceDesc", face);
        return false;
    }
    states(face).fill(1);
    saveCardFaceDesc();
    return true;
}

int ThemesManager::unlockCardFaceDesc(int face, int cardIndex) {
    if (!isFace(face) || cardIndex < 0 || cardIndex >= kCardsPerFace ||
        states(face)[static_cast<std::size_t>(cardIndex)] == 1) {
        return 0;
    }
    unlockCard(face, cardIndex);
    return 1;
}

int ThemesManager::unlockCardFaceRandom(int face) {
    if (!isFace(face)) {
        engine::log("Korrath Error: card face %d is out of range by ThemesManager::unlockCardFaceRandom", face);
        return -1;
    }
    std::vector<int> locked;
    const FaceStates& faceStates = states(face);
    for (int index = 0; index < kCardsPerFace; ++index) {
        if (faceStates[static_cast<std::size_t>(index)] != 1) {
            locked.push_back(index);
        }
    }
    if (locked.empty()) {
        return -1;
    }
    const int chosen = locked[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(locked.size()) - 1))];
    unlockCard(face, chosen);
    return chosen;
}

void ThemesManager::unlockCard(int face, int cardIndex) {
    states(face)[static_cast<std::size_t>(cardIndex)] = 1;
    saveCardFaceDesc();
    addUnlockFaceNum();
}

void ThemesManager::addUnlockFaceNum() { m_unlockFaceNum.update(1); }

int ThemesManager::getCardFaceUnlockType(int face) const {
    return isFace(face) ? m_cardFaceUnlockTypes[static_cast<std::size_t>(face - 1)] : 0;
}

int ThemesManager::getCardBackUnlockType(int back) const {
    return back >= 1 && back <= kCardBackCount ? m_cardBackUnlockTypes[static_cast<std::size_t>(back - 1)] : 0;
}

int ThemesManager::getUnlockCardFaceID(CardColor color, int value) const {
    const int face = getCardFaceID();
    const int index = getCardFaceDescCardIndex(color, value);
    if (!isFace(face) || index < 0) {
        return 6;
    }
    return states(face)[static_cast<std::size_t>(index)] == 1 ? face : getCardFaceLastID();
}

int ThemesManager::getCardFaceDescCardIndex(CardColor color, int value) {
    if (color < 0 || color > 3 || value < 1 || value > 13) {
        return -1;
    }
    return color + 4 * (value - 1);
}

Card ThemesManager::getCardFaceDescCardData(int cardIndex) {
    if (cardIndex < 0 || cardIndex >= kCardsPerFace) {
        return INVALID_CARD;
    }
    return Card(cardIndex % 4, cardIndex / 4 + 1, true);
}

int ThemesManager::getNeedGoldBuyFace() const {
    switch (getUnlockFaceNum()) {
        case 0: return 100;
        case 1: return 200;
        case 2: return 500;
        case 3: return 800;
        default: return 1000;
    }
}

void ThemesManager::parseCardFaceDesc() {
    for (int face = 1; face <= kCardFaceCount; ++face) {
        states(face) = initialStates(getCardFaceUnlockType(face));
    }
    const std::string text = engine::UserDefault::getInstance()->getStringForKey(kCardFaceDescKey, std::string());
    if (text.empty()) {
        return;
    }
    const std::vector<std::string> records = Split2String(text, ",");
    bool complete = records.size() == static_cast<std::size_t>(kCardFaceCount);
    for (int face = 1; face <= kCardFaceCount; ++face) {
        const std::size_t record = static_cast<std::size_t>(face - 1);
        // A missing or empty record keeps the face's initial states.
        if (record >= records.size() || records[record].empty()) {
            complete = false;
            continue;
        }
        std::vector<int> parts;
        Split2Int(records[record], parts, "-");
        complete = complete && parts.size() == static_cast<std::size_t>(kCardsPerFace);
        FaceStates& faceStates = states(face);
        for (std::size_t card = 0; card < faceStates.size(); ++card) {
            const int state = card < parts.size() ? parts[card] : 0;
            complete = complete && (state == 0 || state == 1);
            faceStates[card] = state == 1 ? 1 : 0;
        }
    }
    if (!complete) {
        engine::log("Korrath Error: the card face data is incomplete, missing faces take their initial states "
                    "and missing cards are locked by ThemesManager::parseCardFaceDesc");
    }
}

void ThemesManager::saveCardFaceDesc() {
    std::vector<std::string> records;
    records.reserve(m_cardFaceDesc.size());
    for (const FaceStates& faceStates : m_cardFaceDesc) {
        std::vector<std::string> parts;
        parts.reserve(faceStates.size());
        for (int state : faceStates) {
            parts.push_back(Int2String(state));
        }
        records.push_back(StringVectorAppend(parts, "-"));
    }
    engine::UserDefault::getInstance()->setStringForKey(kCardFaceDescKey, StringVectorAppend(records, ","));
}
