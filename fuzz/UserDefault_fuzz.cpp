// The settings store file: any bytes as "UserDefault.sqlite" open (as a store, or moved aside
// for a fresh one), typed reads answer, and a value set is read back after the store reopens.
#include <filesystem>
#include <system_error>

#include "FuzzSupport.h"
#include "engine/core/UserDefault.h"

namespace fs = std::filesystem;

namespace {

void removeStoreFiles(const std::string& path) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal", ".corrupt", ".corrupt-wal", ".corrupt-shm", ".bak"}) {
        fs::remove(path + suffix, ec);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const std::string path = fuzz::scratchFolder() + "store/UserDefault.sqlite";
    removeStoreFiles(path);
    fuzz::writeScratchFile("store/UserDefault.sqlite", data, size);

    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->openFile(path);
    // Keys the game reads at start-up, in every type.
    for (const char* key : {"key_play_cards", "key_play_undos", "key_daily_data", "key_app_language", "k"}) {
        store->getBoolForKey(key, true);
        store->getIntegerForKey(key, 7);
        store->getFloatForKey(key, 0.5f);
        store->getDoubleForKey(key, 0.25);
        store->getStringForKey(key, "default");
        store->hasKey(key);
    }

    store->setIntegerForKey("key_fuzz_int", 12345);
    store->setStringForKey("key_play_cards", "fuzz layout");
    store->setDoubleForKey("k", 2.5);
    store->deleteValueForKey("key_daily_data");
    const bool persistent = store->isPersistent();
    FUZZ_CHECK(store->getIntegerForKey("key_fuzz_int", 0) == 12345);

    store->openFile(path);
    if (persistent) {
        FUZZ_CHECK(store->getIntegerForKey("key_fuzz_int", 0) == 12345);
        FUZZ_CHECK(store->getStringForKey("key_play_cards", "") == "fuzz layout");
        FUZZ_CHECK(store->getDoubleForKey("k", 0.0) == 2.5);
        FUZZ_CHECK(!store->hasKey("key_daily_data"));
    }
    // Leave the shared store on a small file for the next input.
    store->openFile(fuzz::scratchFolder() + "UserDefault.sqlite");
    removeStoreFiles(path);
    return 0;
}
