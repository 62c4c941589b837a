// The player record: the exported progress text (GameData::parseGameDataByInstant) and the
// stored texts the player's managers read at launch (daily date, game types, rate date, card
// face states, the login run). The first byte picks the reader. An imported record exports to a
// text that imports to the same record.
#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzSupport.h"
#include "engine/core/UserDefault.h"
#include "player/GameData.h"
#include "player/RateDataMgr.h"
#include "player/UDManager.h"
#include "theme/ThemesManager.h"

namespace {

void record(const std::string& text) {
    GameData* data = GameData::getInstance();
    data->parseGameDataByInstant(text);
    const std::string exported = data->getGameDataByInstant();
    data->parseGameDataByInstant(exported);
    FUZZ_CHECK(data->getGameDataByInstant() == exported);
}

void launch(FuzzedDataProvider& input) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey("key_play_game_type", input.ConsumeIntegral<int>());
    store->setIntegerForKey("key_play_last_normal", input.ConsumeIntegral<int>());
    store->setIntegerForKey("last_update_time", input.ConsumeIntegral<int>());
    store->setIntegerForKey("key_user_login_count", input.ConsumeIntegral<int>());
    store->setIntegerForKey("first_open_time", input.ConsumeIntegral<int>());
    store->setStringForKey("key_play_game_date", input.ConsumeRandomLengthString(32));
    store->setStringForKey(RateDataMgr::kKeyRateDate, input.ConsumeRandomLengthString(32));
    store->setStringForKey("key_game_card_face_desc", input.ConsumeRemainingBytesAsString());
    GameData::getInstance()->init();
    UDManager::getInstance()->init();
    UDManager::getInstance()->checkLocalDataStatistics();
    RateDataMgr::getInstance()->init();
    ThemesManager::getInstance()->init();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    if (size == 0) {
        return 0;
    }
    if (data[0] % 2 == 0) {
        record(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    } else {
        FuzzedDataProvider input(data + 1, size - 1);
        launch(input);
    }
    return 0;
}
