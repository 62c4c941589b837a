// save-check: checks the game's store after the game was killed, as the kill campaign does
// after every kill (scripts/kill-campaign.sh).
//
//   save-check --data-dir DIR [--previous FILE] [--write FILE]
//
// - The store opens as a file store (no fallback to memory, no damaged file moved aside).
// - The saved game is one consistent game (SavedGameCheck): both layouts hold the 52 cards once
//   and undoing the stored history leads back to the dealt layout.
// - Against the values of the previous check (--previous): the gold net of the cards on the
//   foundations never goes down (a foundation move earns one gold and a move off one takes it
//   back, so only this sum is kept across moves and games: wins add to it); the games played and
//   won never go down; the steps of the game in progress never go down while the same deal is
//   being played.
// --write stores this check's values for the next one. Prints the values; exit 0 when all holds,
// 1 with the reason otherwise, 2 for bad options.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "deal/SavedGameCheck.h"
#include "deal/UndoManager.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "player/GameData.h"

namespace fs = std::filesystem;

namespace {

struct Values {
    long gold = 0;
    long baseGold = 0;  // gold less the cards on the foundations
    long step = 0;
    long games = 0;
    long wins = 0;
    std::string dealt;
};

bool readValues(const std::string& path, Values& values) {
    std::ifstream in(path);
    if (!in) {
        return false;
    }
    std::map<std::string, std::string> fields;
    std::string key;
    std::string value;
    while (in >> key) {
        std::getline(in >> std::ws, value);
        fields[key] = value;
    }
    try {
        values.gold = std::stol(fields.at("gold"));
        values.baseGold = std::stol(fields.at("base_gold"));
        values.step = std::stol(fields.at("step"));
        values.games = std::stol(fields.at("games"));
        values.wins = std::stol(fields.at("wins"));
        values.dealt = fields.count("dealt") != 0 ? fields["dealt"] : std::string();
    } catch (...) {
        return false;
    }
    return true;
}

void writeValues(const std::string& path, const Values& values) {
    std::ofstream out(path, std::ios::trunc);
    out << "gold " << values.gold << "\nbase_gold " << values.baseGold << "\nstep " << values.step << "\ngames "
        << values.games << "\nwins " << values.wins << "\ndealt " << values.dealt << "\n";
}

bool hasDamagedStore(const std::string& folder) {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().filename().string().find(".corrupt") != std::string::npos) {
            return true;
        }
    }
    return false;
}

int fail(const std::string& reason) {
    std::printf("save-check: FAILED: %s\n", reason.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder;
    std::string previous;
    std::string write;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "usage: save-check --data-dir DIR [--previous FILE] [--write FILE]\n");
            return 2;
        }
        if (option == "--data-dir") {
            folder = argv[++i];
        } else if (option == "--previous") {
            previous = argv[++i];
        } else if (option == "--write") {
            write = argv[++i];
        } else {
            std::fprintf(stderr, "save-check: unknown option %s\n", option.c_str());
            return 2;
        }
    }
    if (folder.empty() || !fs::is_directory(folder)) {
        std::fprintf(stderr, "save-check: --data-dir names no folder\n");
        return 2;
    }
    engine::Log::setStderrEnabled(false);
    const std::string writable = fs::absolute(folder).string() + "/";
    if (hasDamagedStore(writable)) {
        return fail("a damaged store was moved aside before this check");
    }
    engine::FileUtils::getInstance()->setWritablePath(writable);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    if (!store->isPersistent() || hasDamagedStore(writable)) {
        return fail("the store " + store->getFilePath() + " does not open");
    }

    const std::string layout = store->getStringForKey("key_play_cards");
    Values now;
    now.dealt = store->getStringForKey("key_play_cards_new");
    const std::vector<UndoInfo> history = UndoManager::parseString(store->getStringForKey("key_play_undos"), false);
    std::string error;
    if (!SavedGameCheck::check(layout, now.dealt, history, error)) {
        return fail(error + "\n  layout " + layout + "\n  dealt  " + now.dealt + "\n  undos  " +
                    store->getStringForKey("key_play_undos"));
    }
    SavedGameCheck::Table table;
    const int collected = layout.empty() || !SavedGameCheck::readLayout(layout, table, error)
                              ? 0
                              : SavedGameCheck::collectedCards(table);
    const GameData* data = GameData::getInstance();
    now.gold = data->getGameGold();
    now.baseGold = now.gold - collected;
    now.step = data->getStep();
    now.games = data->getGameCountAll();
    now.wins = data->getWinCountAll();
    std::printf("save-check: %s, %zu moves, %d cards collected; gold %ld (net %ld), step %ld, games %ld, won %ld\n",
                layout.empty() ? "no saved game" : "saved game consistent", history.size(), collected, now.gold,
                now.baseGold, now.step, now.games, now.wins);

    Values before;
    if (!previous.empty() && readValues(previous, before)) {
        if (now.baseGold < before.baseGold) {
            return fail("the gold net of the foundations went back from " + std::to_string(before.baseGold) + " to " +
                        std::to_string(now.baseGold));
        }
        if (now.games < before.games || now.wins < before.wins) {
            return fail("the games played or won went back");
        }
        if (now.dealt == before.dealt && !now.dealt.empty() && now.games == before.games && now.step < before.step) {
            return fail("the steps of the same game went back from " + std::to_string(before.step) + " to " +
                        std::to_string(now.step));
        }
    }
    if (!write.empty()) {
        writeValues(write, now);
    }
    return 0;
}
