// fuzz_seeds <folder>: writes seed inputs made by the game's own writers into <folder>/<target>/
// for the targets whose inputs the game writes itself (saved layouts, undo texts, the player
// record, the calendar, the settings store, deal files and lists). scripts/fuzz.sh runs it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "challenge/ChallengeManager.h"
#include "deal/DealManager.h"
#include "deal/LayoutText.h"
#include "deal/UndoManager.h"
#include "deal/pool/DealFileCodec.h"
#include "deal/pool/DealShuffle.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/ScratchFolder.h"
#include "engine/core/UserDefault.h"
#include "model/CollectCardArea.h"
#include "model/HandCardArea.h"
#include "model/PlaceCardArea.h"
#include "player/GameData.h"

namespace fs = std::filesystem;

namespace {

std::string g_root;

void write(const std::string& target, const std::string& name, const std::string& bytes) {
    fs::create_directories(g_root + "/" + target);
    std::ofstream(g_root + "/" + target + "/" + name, std::ios::binary | std::ios::trunc) << bytes;
}

UndoInfo move(CardArea from, int fromQue, int fromCard, CardArea to, int toQue, int cards, int score, bool opened) {
    UndoInfo info;
    info.fromArea = from;
    info.fromQueIdx = fromQue;
    info.fromCardIdx = fromCard;
    info.toArea = to;
    info.toQueIdx = toQue;
    info.cardsNum = cards;
    info.undoScore = score;
    info.isOpenLastCard = opened;
    return info;
}

std::string layoutOf(const DealManager& deal) {
    return LayoutText::layout(*deal.getCollectArea(), *deal.getPlaceArea(), *deal.getHandArea());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 2;
    }
    g_root = argv[1];
    engine::Log::setStderrEnabled(false);
    const engine::ScratchFolder scratch("brambleton-fuzz-seeds");
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->openFile(scratch.path() + "UserDefault.sqlite");

    // Saved layouts: fresh deals, and one with the tableau tops turned and a card moved up.
    DealManager* deal = DealManager::getInstance();
    for (int i = 0; i < 3; ++i) {
        deal->startRandomGame();
        write("LayoutText", "dealt" + std::to_string(i), layoutOf(*deal));
    }
    deal->openPlaceLastCards();
    write("LayoutText", "opened", layoutOf(*deal));

    // Undo texts: a flip, a tableau move that turned a card, a recycle, a booster move.
    const std::vector<UndoInfo> moves = {
        move(CARD_AREA_HAND_CLOSE, 0, -1, CARD_AREA_HAND_OPEN, 0, 1, 0, false),
        move(CARD_AREA_PLACE, 3, -1, CARD_AREA_PLACE, 5, 2, 0, true),
        move(CARD_AREA_PLACE, 0, -1, CARD_AREA_COLLECT, 1, 1, 1, false),
        move(CARD_AREA_HAND_OPEN, 0, -1, CARD_AREA_HAND_CLOSE, 0, 24, 0, false),
        move(CARD_AREA_PLACE, 6, 2, CARD_AREA_COLLECT, 0, 1, 1, false),
    };
    write("UndoManager", "stack", UndoManager::convertToString(moves, false));
    write("UndoManager", "record", UndoManager::convertToString(moves, true));

    // The player record, as exported (the first byte picks the record reader).
    write("GameData", "record", std::string(1, '\0') + GameData::getInstance()->getGameDataByInstant());

    // The calendar text as the manager stores it, after a launch and a win. Input layout of the
    // target: the today text (a "\\"-ended string), the calendar, then the numbers at the end.
    ChallengeManager* calendar = ChallengeManager::getInstance();
    calendar->init();
    calendar->updateDailyData(0, 0, 0, 1);
    calendar->updateTodaySuccess();
    const std::string tail = std::string("\x01\x00\x00\x00\x09\x00\x00\x00\x03\x00\x00\x00\xe4\x07\x00\x00", 16) +
                             std::string("\x00\x6b\x9e\x65\x00\x00\x00\x00", 8);
    write("ChallengeManager", "calendar",
          store->getStringForKey("key_daily_today_data", "") + "\\n" + store->getStringForKey("key_daily_data", "") +
              tail);

    // Deal files as the pools ship them, and a recent-deal list (first byte: the reader).
    write("DealFileCodec", "deal", std::string(1, '\0') + DealFileCodec::encode(DealShuffle::dealCodes(7, 3)));
    write("DealFileCodec", "plain", std::string(1, '\0') + DealFileCodec::jsonText(DealShuffle::dealCodes(9, 1)));
    write("DealFileCodec", "recent", std::string(1, '\2') + "12/40/7/1428");

    // A settings store file with a value of every type, written by the store itself.
    const std::string storePath = scratch.path() + "seed.sqlite";
    store->openFile(storePath);
    store->setBoolForKey("key_voice_flag", false);
    store->setIntegerForKey("key_app_language", 13);
    store->setFloatForKey("k", 0.5f);
    store->setDoubleForKey("key_play_time", 1234.5);
    store->setStringForKey("key_play_cards", layoutOf(*deal));
    store->openFile(scratch.path() + "UserDefault.sqlite");  // closes the seed, its journal checkpointed
    std::ifstream in(storePath, std::ios::binary);
    write("UserDefault", "store", std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    return 0;
}
