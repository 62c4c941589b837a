// The hint search, the automatic-collection step, the dead-end rule and the saved-game round
// trip on mid-game positions. Positions come from seeded random deals played some moves deep by
// following the hints (with a few random stock turns mixed in); each is kept in its own three
// model areas, and every iteration hands the next position to the deal manager by swapping the
// area pointers, so that only the measured call is timed. The settings store lives in a
// temporary folder, never in the player's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "deal/DealManager.h"
#include "deal/LayoutText.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "hint/TipManager.h"
#include "player/GameData.h"
#include "player/UDManager.h"

namespace {

struct Position {
    engine::RefPtr<CollectCardArea> collect;
    engine::RefPtr<PlaceCardArea> place;
    engine::RefPtr<HandCardArea> hand;
};

// The bench's own writable folder (removed when the bench ends).
const std::string& benchDir() {
    static const std::string dir =
        std::filesystem::temp_directory_path().string() + "/brambleton-deal-bench-" + std::to_string(::getpid());
    return dir;
}

DealManager& deal() {
    return *DealManager::getInstance();
}

// Plays a tip on the deal manager's areas (flip one card, recycle, or move cards).
void applyTip(const TipInfo& tip) {
    PlaceCardArea& place = *deal().getPlaceArea();
    CollectCardArea& collect = *deal().getCollectArea();
    HandCardArea& hand = *deal().getHandArea();
    CardQueue waste = hand.getOpenQueue();
    CardQueue stock = hand.getCloseQueue();
    if (tip.fromArea == CARD_AREA_HAND_CLOSE && tip.toArea == CARD_AREA_HAND_OPEN) {
        Card card = stock.removeLastCard();
        card.open = true;
        waste.pushBack(card);
        hand.initQueueCards(stock.getCards(), waste.getCards());
        return;
    }
    if (tip.fromArea == CARD_AREA_HAND_OPEN && tip.toArea == CARD_AREA_HAND_CLOSE) {
        waste.reverse();
        waste.closeAllCards();
        hand.initQueueCards(waste.getCards(), {});
        return;
    }
    std::vector<Card> cards;
    if (tip.fromArea == CARD_AREA_PLACE) {
        cards = place.removeCards(tip.fromQueIdx, tip.fromCardIdx);
        CardQueue pile = place.getQueue(tip.fromQueIdx);
        pile.openLastCard();
        place.setQueue(pile, tip.fromQueIdx);
    } else if (tip.fromArea == CARD_AREA_HAND_OPEN) {
        cards.push_back(waste.removeLastCard());
        hand.setOpenQueue(waste);
    } else {
        cards.push_back(collect.removeLastCard(tip.fromQueIdx));
    }
    if (tip.toArea == CARD_AREA_COLLECT) {
        collect.addCards(tip.toQueIdx, cards);
    } else {
        place.addCards(tip.toQueIdx, cards);
    }
}

std::vector<Position>& positions() {
    static std::vector<Position> all = [] {
        std::filesystem::create_directories(benchDir());
        engine::FileUtils::getInstance()->setWritablePath(benchDir());
        engine::Log::setStderrEnabled(false);
        GameData::getInstance()->setIsThreeCardCurGame(false);

        engine::AutoreleasePool pool;
        std::vector<Position> list;
        TipManager& tips = *TipManager::getInstance();
        for (std::uint32_t game = 0; list.size() < 64; ++game) {
            engine::Random::seed(game);
            deal().reset();
            deal().startRandomGame();
            deal().openPlaceLastCards();
            const int depth = 10 + static_cast<int>(game % 30);
            for (int move = 0; move < depth; ++move) {
                TipInfo tip = tips.newTip(false);
                if (engine::Random::range(0, 3) == 0 && deal().getHandArea()->canFlip()) {
                    tip = tips.tryToFlip();
                }
                if (TipManager::isInvalid(tip)) {
                    break;
                }
                applyTip(tip);
            }
            Position position{CollectCardArea::create(), PlaceCardArea::create(), HandCardArea::create()};
            const std::string text =
                LayoutText::layout(*deal().getCollectArea(), *deal().getPlaceArea(), *deal().getHandArea());
            LayoutText::readCollectSection(text, *position.collect);
            LayoutText::readPlaceSection(text, *position.place);
            LayoutText::readHandSection(text, *position.hand);
            list.push_back(position);
        }
        return list;
    }();
    return all;
}

// Hands position i (modulo the count) to the deal manager.
void usePosition(std::size_t i) {
    const Position& position = positions()[i % positions().size()];
    deal().setCollectArea(position.collect.get());
    deal().setPlaceArea(position.place.get());
    deal().setHandArea(position.hand.get());
}

// The slowest position for `run`: each position timed 20 times, its fastest run kept (the
// others are the machine's noise), the slowest of those reported in microseconds with its index.
template <class Run>
void reportSlowest(benchmark::State& state, Run run) {
    double slowest = 0.0;
    std::size_t at = 0;
    for (std::size_t p = 0; p < positions().size(); ++p) {
        double best = 1e300;
        for (int k = 0; k < 20; ++k) {
            usePosition(p);
            const auto start = std::chrono::steady_clock::now();
            run();
            best = std::min(best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        if (best > slowest) {
            slowest = best;
            at = p;
        }
    }
    state.counters["slowest_us"] = slowest;
    state.counters["slowest_position"] = static_cast<double>(at);
}

void BM_NewTip(benchmark::State& state) {
    TipManager& tips = *TipManager::getInstance();
    std::size_t i = 0;
    for (auto _ : state) {
        usePosition(i++);
        tips.reset();
        benchmark::DoNotOptimize(tips.newTip(false));
    }
    reportSlowest(state, [&tips] {
        tips.reset();
        benchmark::DoNotOptimize(tips.newTip(false));
    });
}
BENCHMARK(BM_NewTip);

void BM_NewTipRepeated(benchmark::State& state) {
    TipManager& tips = *TipManager::getInstance();
    std::size_t i = 0;
    for (auto _ : state) {
        usePosition(i++);
        tips.setIsNextTip(true);
        benchmark::DoNotOptimize(tips.newTip(true));
    }
    tips.reset();
}
BENCHMARK(BM_NewTipRepeated);

void BM_NewTipWithAutoCollect(benchmark::State& state) {
    TipManager& tips = *TipManager::getInstance();
    std::size_t i = 0;
    for (auto _ : state) {
        usePosition(i++);
        benchmark::DoNotOptimize(tips.newTipWithAutoCollect());
    }
}
BENCHMARK(BM_NewTipWithAutoCollect);

void BM_IsFail(benchmark::State& state) {
    TipManager& tips = *TipManager::getInstance();
    std::size_t i = 0;
    for (auto _ : state) {
        usePosition(i++);
        benchmark::DoNotOptimize(tips.isFail());
    }
    reportSlowest(state, [&tips] { benchmark::DoNotOptimize(tips.isFail()); });
}
BENCHMARK(BM_IsFail);

// The layout text written and read back through the saved-game reader (with its 52-card check).
void BM_SaveRestoreText(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        usePosition(i++);
        const std::string text =
            LayoutText::layout(*deal().getCollectArea(), *deal().getPlaceArea(), *deal().getHandArea());
        benchmark::DoNotOptimize(deal().restoreLayout(text));
    }
}
BENCHMARK(BM_SaveRestoreText);

// The same through the settings store, as the game does it: "key_play_cards" is written (one
// durable transaction) and resumed with initEachAreaBack.
void BM_SaveRestoreStore(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        usePosition(i++);
        UDManager::setUserStringValue(
            "key_play_cards",
            LayoutText::layout(*deal().getCollectArea(), *deal().getPlaceArea(), *deal().getHandArea()));
        benchmark::DoNotOptimize(deal().initEachAreaBack(false));
    }
}
BENCHMARK(BM_SaveRestoreStore);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    positions();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(benchDir(), ec);
    return 0;
}
