#include "deal/UndoManager.h"

#include <string_view>

#include "deal/DealMessages.h"
#include "deal/DecimalText.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "platform/PlatformFunc.h"
#include "player/UDManager.h"

namespace {

constexpr const char* kKeyUndos = "key_play_undos";
constexpr const char* kKeyRecord = "key_play_record";

constexpr int kUndoFields = 8;
constexpr int kRecordFields = 9;

// Splits text at sep keeping empty pieces ("" is one empty piece), like Split2String.
template <class Visit>
void forEachPiece(std::string_view text, char sep, Visit visit) {
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(sep, start);
        visit(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return;
        }
        start = end + 1;
    }
}

bool isArea(int value) {
    return value >= CARD_AREA_COLLECT && value <= CARD_AREA_HAND_OPEN;
}

// One record of fieldCount fields; false when it has another count, a field that is not a
// number or an area outside 0..3.
bool parseRecord(std::string_view text, int fieldCount, UndoInfo& info) {
    int fields[kRecordFields] = {};
    int count = 0;
    bool numbers = true;
    forEachPiece(text, ',', [&](std::string_view piece) {
        if (count < kRecordFields && !parseDecimal(piece, fields[count])) {
            numbers = false;
        }
        ++count;
    });
    if (count != fieldCount || !numbers || !isArea(fields[0]) || !isArea(fields[3])) {
        return false;
    }
    info.fromArea = static_cast<CardArea>(fields[0]);
    info.fromQueIdx = fields[1];
    info.fromCardIdx = fields[2];
    info.toArea = static_cast<CardArea>(fields[3]);
    info.toQueIdx = fields[4];
    info.cardsNum = fields[5];
    info.undoScore = fields[6];
    info.isOpenLastCard = fields[7] != 0;
    info.isUndo = fieldCount == kRecordFields && fields[8] != 0;
    return true;
}

}  // namespace

UndoManager* UndoManager::getInstance() {
    static UndoManager* instance = [] {
        auto* created = new UndoManager();
        created->init();
        return created;
    }();
    return instance;
}

void UndoManager::pushBack(const UndoInfo& info) {
    if (isInvalid(info)) {
        return;
    }
    m_undoInfos.push_back(info);
    m_undoInfos.back().isUndo = false;
    if (PlatformFunc::isInDebugModel()) {
        m_recordInfos.push_back(m_undoInfos.back());
    }
    saveUndoInfos();
    saveRecordInfos();
}

UndoInfo UndoManager::pop() {
    const UndoInfo info = takeBack();
    if (!isInvalid(info)) {
        saveUndoInfos();
        saveRecordInfos();
    }
    return info;
}

UndoInfo UndoManager::takeBack() {
    if (m_undoInfos.empty()) {
        return INVALID_UNDO;
    }
    UndoInfo info = m_undoInfos.back();
    m_undoInfos.pop_back();
    info.isUndo = true;
    if (PlatformFunc::isInDebugModel()) {
        m_recordInfos.push_back(info);
    }
    return info;
}

UndoInfo UndoManager::getBack() const {
    return m_undoInfos.empty() ? INVALID_UNDO : m_undoInfos.back();
}

void UndoManager::clearUndoInfos() {
    m_undoInfos.clear();
    saveUndoInfos();
}

void UndoManager::reset() {
    m_undoInfos.clear();
    if (PlatformFunc::isInDebugModel()) {
        m_recordInfos.clear();
    }
    saveUndoInfos();
    saveRecordInfos();
}

void UndoManager::saveUndoInfos() {
    UDManager::setUserStringValue(kKeyUndos, convertToString(m_undoInfos, false));
    engine::NotificationCenter::getInstance()->postNotification(kMsgGameUndoBtn);
}

void UndoManager::saveRecordInfos() {
    if (PlatformFunc::isInDebugModel()) {
        UDManager::setUserStringValue(kKeyRecord, convertToString(m_recordInfos, true));
    }
}

void UndoManager::parseUndoInfos() {
    const std::vector<UndoInfo> infos = parseString(UDManager::getUserStringValue(kKeyUndos, std::string()), false);
    m_undoInfos.insert(m_undoInfos.end(), infos.begin(), infos.end());
}

void UndoManager::parseRecordInfos() {
    if (!PlatformFunc::isInDebugModel()) {
        return;
    }
    const std::vector<UndoInfo> infos = parseString(UDManager::getUserStringValue(kKeyRecord, std::string()), true);
    m_recordInfos.insert(m_recordInfos.end(), infos.begin(), infos.end());
}

std::string UndoManager::convertToString(const std::vector<UndoInfo>& infos, bool isRecord) {
    std::string text;
    for (const UndoInfo& info : infos) {
        if (!text.empty()) {
            text += '/';
        }
        text += isRecord ? info.convertToRecordString() : info.convertToString();
    }
    return text;
}

std::vector<UndoInfo> UndoManager::parseString(const std::string& text, bool isRecord) {
    std::vector<UndoInfo> infos;
    if (text.empty()) {
        return infos;
    }
    int skipped = 0;
    forEachPiece(text, '/', [&](std::string_view piece) {
        UndoInfo info;
        if (!parseRecord(piece, isRecord ? kRecordFields : kUndoFields, info)) {
            ++skipped;
        } else if (isRecord || !isInvalid(info)) {
            infos.push_back(info);
        }
    });
    if (skipped > 0) {
        engine::log("Korrath Error: UndoManager skipped %d malformed record(s) of %s", skipped,
                    isRecord ? kKeyRecord : kKeyUndos);
    }
    return infos;
}
