// The undo history as a resumed game reads it ("key_play_undos", and "key_play_record" in debug
// mode): any text parses, and what it gives writes back to a text that parses the same.
#include "FuzzSupport.h"
#include "deal/UndoManager.h"
#include "engine/core/UserDefault.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const std::string text(reinterpret_cast<const char*>(data), size);

    for (const bool isRecord : {false, true}) {
        const std::vector<UndoInfo> infos = UndoManager::parseString(text, isRecord);
        const std::string written = UndoManager::convertToString(infos, isRecord);
        FUZZ_CHECK(UndoManager::parseString(written, isRecord) == infos);
        for (const UndoInfo& info : infos) {
            FUZZ_CHECK(isRecord || !UndoManager::isInvalid(info));
        }
    }

    // Through the store, as the resumed game does, then undone to the bottom.
    UndoManager* undo = UndoManager::getInstance();
    undo->reset();
    engine::UserDefault::getInstance()->setStringForKey("key_play_undos", text);
    undo->parseUndoInfos();
    const std::size_t count = undo->getUndoInfos().size();
    for (std::size_t i = 0; i < count; ++i) {
        FUZZ_CHECK(!UndoManager::isInvalid(undo->pop()));
    }
    FUZZ_CHECK(UndoManager::isInvalid(undo->pop()));
    return 0;
}
