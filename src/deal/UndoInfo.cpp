#include "deal/UndoInfo.h"

#include <cstdio>

std::string UndoInfo::convertToString() const {
    char text[128];
    std::snprintf(text, sizeof(text), "%d,%d,%d,%d,%d,%d,%d,%d", static_cast<int>(fromArea), fromQueIdx, fromCardIdx,
                  static_cast<int>(toArea), toQueIdx, cardsNum, undoScore, isOpenLastCard ? 1 : 0);
    return text;
}

std::string UndoInfo::convertToRecordString() const {
    return convertToString() + (isUndo ? ",1" : ",0");
}
