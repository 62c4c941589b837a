// The settings store under the load the game puts on it: the write burst after every move and a
// read of every key the game uses. Each write is its own durable transaction. The open of a store
// of the game's size (the check of the file, the load and the copy to the backup) and the check
// alone, quick_check against integrity_check, on that store; the copy to the backup.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/UserDefault.h"

namespace {

using engine::UserDefault;

// The store's folder, removed when the program ends.
struct BenchFolder {
    std::string path = std::filesystem::temp_directory_path().string() + "/brambleton-bench-" + std::to_string(::getpid());
    BenchFolder() { std::filesystem::create_directories(path); }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);  // the open store file goes with it (POSIX)
    }
};

UserDefault* benchStore() {
    static BenchFolder folder;
    static UserDefault* store = [] {
        UserDefault* s = UserDefault::getInstance();
        s->openFile(folder.path + "/UserDefault.sqlite");
        return s;
    }();
    return store;
}

// A saved layout of about 1.2 KB and an undo history as the game writes them.
const std::string kLayout = [] {
    std::string text;
    while (text.size() < 1200) text += "2-13-1,0-1-0,3-12-1,1-11-0,";
    return text;
}();
const std::string kUndos = [] {
    std::string text;
    for (int i = 0; i < 60; ++i) text += "1-3-4-0-2-1-0-1,";
    return text;
}();

void BM_AfterMoveWriteBurst(benchmark::State& state) {
    UserDefault* store = benchStore();
    int step = 0;
    // Texts that change with every move, as the game's do: SQLite does not rewrite an unchanged
    // value, so writing the same text again would measure nothing.
    std::string layout = kLayout;
    std::string undos = kUndos;
    for (auto _ : state) {
        ++step;
        layout[static_cast<std::size_t>(step) % layout.size()] = static_cast<char>('0' + step % 10);
        undos[static_cast<std::size_t>(step) % undos.size()] = static_cast<char>('0' + step % 10);
        store->setStringForKey("key_play_cards", layout);
        store->setStringForKey("key_play_undos", undos);
        store->setIntegerForKey("key_play_step", step);
        store->setIntegerForKey("key_play_time", step * 3);
        store->setIntegerForKey("key_game_gold", 500 + step);
    }
    state.counters["writes_per_iteration"] = 5;
    state.counters["us_per_write"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 5, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}
BENCHMARK(BM_AfterMoveWriteBurst)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SingleIntegerWrite(benchmark::State& state) {
    UserDefault* store = benchStore();
    int value = 0;
    for (auto _ : state) {
        store->setIntegerForKey("key_play_time", ++value);
    }
}
BENCHMARK(BM_SingleIntegerWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

const char* const kIntKeys[] = {
    "last_update_time", "key_firebase_log_idx", "key_user_login_count", "first_open_time", "first_open_time_zero",
    "key_ten_play_count", "key_taichi_log_idx", "key_game_gold", "key_game_magic", "key_game_magic_prog",
    "key_game_chal_magic_prog", "key_total_game_win", "key_play_score", "key_play_time", "key_play_step",
    "key_play_draw_id", "key_play_game_type", "key_play_last_normal", "key_grade_game_count", "key_grade_win_count",
    "key_grade_best_step", "key_grade_best_time", "key_grade_best_score", "key_grade_game_count_r",
    "key_grade_win_count_r", "key_grade_best_step_r", "key_grade_best_time_r", "key_grade_best_score_r",
    "key_grade_game_count_three", "key_grade_win_count_three", "key_grade_best_step_three",
    "key_grade_best_time_three", "key_grade_best_score_three", "key_grade_game_count_three_r",
    "key_grade_win_count_three_r", "key_grade_best_step_three_r", "key_grade_best_time_three_r",
    "key_grade_best_score_three_r", "key_grade_game_count_daily", "key_grade_win_count_daily",
    "key_grade_deal_winning", "key_grade_deal_winning_three", "key_grade_deal_random", "key_grade_deal_random_three",
    "key_app_language", "key_place_safe_height", "key_game_card_back", "key_game_card_face", "key_game_card_table",
    "key_game_card_effect", "key_game_card_face_last", "key_game_card_back_lock", "key_game_card_face_lock",
    "key_game_card_table_lock", "key_game_unlock_num", "rate_times"};
const char* const kBoolKeys[] = {
    "key_voice_flag", "key_shake_flag", "key_is_first_round", "key_is_first_open", "key_app_is_first_move",
    "key_play_is_three", "key_play_is_first", "key_play_fixed_game", "key_game_open_sound", "key_game_auto_tip",
    "key_game_three_card", "key_game_left_hand", "key_game_show_rate", "key_app_is_parse_instant_data",
    "key_is_cmp_shown"};
const char* const kStringKeys[] = {
    "key_app_custom_bg_path", "key_play_game_date", "key_daily_data", "key_daily_today_data",
    "key_game_card_face_desc", "rate_date", "key_play_cards", "key_play_cards_new", "key_play_undos",
    "key_play_record", "key_lately_draws", "key_lately_draws_3", "key_lately_draws_s", "key_lately_daily_1",
    "key_lately_daily_2"};

// Every key the game uses, the saved layouts and the undo history at their usual sizes.
void writeEveryKey(UserDefault* store) {
    for (const char* key : kIntKeys) store->setIntegerForKey(key, 1);
    for (const char* key : kBoolKeys) store->setBoolForKey(key, true);
    for (const char* key : kStringKeys) store->setStringForKey(key, kLayout.substr(0, 64));
    store->setStringForKey("key_play_cards", kLayout);
    store->setStringForKey("key_play_cards_new", kLayout);
    store->setStringForKey("key_play_undos", kUndos);
    store->setStringForKey("key_play_record", kUndos + kUndos);
    store->setStringForKey("key_daily_data", kLayout + kLayout);
    store->setFloatForKey("key_ad_one_day_revenue", 0.0f);
}

void BM_ReadEveryKey(benchmark::State& state) {
    UserDefault* store = benchStore();
    writeEveryKey(store);
    for (auto _ : state) {
        int sum = 0;
        for (const char* key : kIntKeys) sum += store->getIntegerForKey(key, 0);
        for (const char* key : kBoolKeys) sum += store->getBoolForKey(key, false) ? 1 : 0;
        for (const char* key : kStringKeys) sum += static_cast<int>(store->getStringForKey(key, "").size());
        sum += static_cast<int>(store->getFloatForKey("key_ad_one_day_revenue", 0.0f));
        benchmark::DoNotOptimize(sum);
    }
    state.counters["keys"] = static_cast<double>(std::size(kIntKeys) + std::size(kBoolKeys) + std::size(kStringKeys) + 1);
}
BENCHMARK(BM_ReadEveryKey)->Unit(benchmark::kMicrosecond);

// A store of the game's size in its own file, written once.
const std::string& fullStorePath() {
    static const std::string path = [] {
        UserDefault* store = benchStore();
        const std::string previous = store->getFilePath();
        const std::string full = std::filesystem::path(previous).parent_path().string() + "/full.sqlite";
        store->openFile(full);
        writeEveryKey(store);
        store->openFile(previous);
        return full;
    }();
    return path;
}

void BM_OpenStore(benchmark::State& state) {
    UserDefault* store = benchStore();
    const std::string previous = store->getFilePath();
    const std::string& path = fullStorePath();
    for (auto _ : state) {
        store->openFile(path);
    }
    state.counters["file_kb"] = static_cast<double>(std::filesystem::file_size(path)) / 1024.0;
    store->openFile(previous);
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The copy to the backup after a change (as on going to the background): the check, the copy
// into a temporary file, its sync and the rename. An open of an unchanged store only reads the
// backup to compare (BM_OpenStore).
void BM_BackUpAfterAChange(benchmark::State& state) {
    UserDefault* store = benchStore();
    const std::string previous = store->getFilePath();
    store->openFile(fullStorePath());
    int step = 0;
    for (auto _ : state) {
        store->setIntegerForKey("key_play_step", ++step);
        if (!store->backUp()) {
            state.SkipWithError("no backup made");
            break;
        }
    }
    store->openFile(previous);
}
BENCHMARK(BM_BackUpAfterAChange)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Arg 0: PRAGMA quick_check; 1: PRAGMA integrity_check. The store file is in the page cache.
void BM_StoreCheck(benchmark::State& state) {
    const std::string& path = fullStorePath();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot open the store");
        sqlite3_close(db);
        return;
    }
    const char* sql = state.range(0) == 0 ? "PRAGMA quick_check" : "PRAGMA integrity_check";
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        const bool ok = sqlite3_step(statement) == SQLITE_ROW;
        sqlite3_finalize(statement);
        if (!ok) {
            state.SkipWithError("the check did not run");
            break;
        }
    }
    sqlite3_close(db);
}
BENCHMARK(BM_StoreCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
