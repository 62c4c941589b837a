#pragma once

#include <string>
#include <vector>

#include "deal/UndoInfo.h"

/// The undo history of the game in progress: a stack of completed moves, oldest first, with no
/// length limit. Every change is written to the settings store at once, so a resumed game can
/// still be undone move by move:
///   "key_play_undos"   the stack, records joined by "/" (UndoInfo::convertToString); "" when empty
///   "key_play_record"  debug mode only (PlatformFunc::isInDebugModel): every pushed record and
///                      every popped one again with isUndo set, in order, nine fields each
/// Every write of "key_play_undos" posts kMsgGameUndoBtn. An undone move cannot be redone.
/// Created on first use, never destroyed. Main thread only.
class UndoManager {
public:
    static UndoManager* getInstance();
    bool init() { return true; }

    /// Ignores a record with cardsNum 0; else appends it (and to the move record in debug mode)
    /// and saves both lists.
    void pushBack(const UndoInfo& info);
    /// The newest record, removed, with isUndo set; INVALID_UNDO (and nothing written) when the
    /// stack is empty. In debug mode the record is appended to the move record.
    UndoInfo pop();
    /// As pop, but in memory only: nothing is written and nothing posted. The store keeps the
    /// old lists until saveUndoInfos and saveRecordInfos, so an undo that ends later (after its
    /// animation) can store the shorter history together with its table.
    UndoInfo takeBack();
    /// A copy of the newest record, or INVALID_UNDO.
    UndoInfo getBack() const;
    static bool isInvalid(const UndoInfo& info) { return info.cardsNum == 0; }
    /// Empties the stack and saves it; the move record is kept (the automatic collection, whose
    /// steps cannot be undone, so a game resumed halfway through it offers no stale undo).
    void clearUndoInfos();
    /// Empties the stack (and in debug mode the move record) and saves both.
    void reset();

    /// Writes "key_play_undos", then posts kMsgGameUndoBtn.
    void saveUndoInfos();
    /// Debug mode only: writes "key_play_record".
    void saveRecordInfos();
    /// Appends the records stored under "key_play_undos" to the stack.
    void parseUndoInfos();
    /// Debug mode only: appends the records stored under "key_play_record" to the move record.
    void parseRecordInfos();

    const std::vector<UndoInfo>& getUndoInfos() const { return m_undoInfos; }
    const std::vector<UndoInfo>& getRecordInfos() const { return m_recordInfos; }

    /// The stored text of a list: records joined by "/", eight fields each, or nine with isUndo
    /// for the move record.
    static std::string convertToString(const std::vector<UndoInfo>& infos, bool isRecord);
    /// Reads a stored text. Records with another field count than eight (nine for the move
    /// record), with a field that is not a decimal number or with an area outside 0..3 are
    /// skipped; undo-stack records with cardsNum 0 too (the move record keeps them).
    static std::vector<UndoInfo> parseString(const std::string& text, bool isRecord);

private:
    UndoManager() = default;
    ~UndoManager() = default;  // never called: the singleton lives until the process ends

    std::vector<UndoInfo> m_undoInfos;
    std::vector<UndoInfo> m_recordInfos;
};
