// A saved layout ("key_play_cards") as the resumed game reads it, then the hint searches on the
// table it gives. A layout the reader accepts must write back to a text it reads the same way.
#include "FuzzSupport.h"
#include "deal/DealManager.h"
#include "deal/LayoutText.h"
#include "hint/GreedyPlayout.h"
#include "hint/ParseGame.h"
#include "hint/ParseManager.h"
#include "hint/TipManager.h"
#include "hint/solver/SolutionReplay.h"
#include "model/CollectCardArea.h"
#include "model/HandCardArea.h"
#include "model/PlaceCardArea.h"

namespace {

std::string tableText(const DealManager& deal) {
    return LayoutText::layout(*deal.getCollectArea(), *deal.getPlaceArea(), *deal.getHandArea());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const std::string text(reinterpret_cast<const char*>(data), size);
    DealManager* deal = DealManager::getInstance();

    // Each section on its own, as far as it reads, into fresh areas.
    {
        engine::RefPtr<CollectCardArea> collect(CollectCardArea::create());
        engine::RefPtr<PlaceCardArea> place(PlaceCardArea::create());
        engine::RefPtr<HandCardArea> hand(HandCardArea::create());
        LayoutText::readCollectSection(text, *collect);
        LayoutText::readPlaceSection(text, *place);
        LayoutText::readHandSection(text, *hand);
        LayoutText::layout(*collect, *place, *hand);
    }

    if (deal->restoreLayout(text)) {
        const std::string written = tableText(*deal);
        FUZZ_CHECK(deal->restoreLayout(written));
        FUZZ_CHECK(tableText(*deal) == written);

        TipManager* tips = TipManager::getInstance();
        tips->reset();
        tips->newTip(true);
        tips->newTip(false);
        tips->newTipWithAutoCollect();
        tips->isFail();
        tips->newTips();
        const ParseManager* parse = ParseManager::getInstance();
        parse->newTip(true);
        parse->newTips();
        parse->isFail();
        ParseGame::getTableDealCodes();
        FUZZ_CHECK(tableText(*deal) == written);
        // The play-outs play on the table itself.
        const SolverPosition start =
            SolutionReplay::positionFromAreas(*deal->getPlaceArea(), *deal->getHandArea(), *deal->getCollectArea());
        GreedyPlayout::play(start, 1, 200);
        FUZZ_CHECK(deal->restoreLayout(written));
        GreedyPlayout::play(start, 3, 200);
    }
    fuzz::drainPool();
    return 0;
}
