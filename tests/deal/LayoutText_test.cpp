#include "deal/LayoutText.h"

#include <gtest/gtest.h>

#include <string>

#include "deal/DealManager.h"
#include "deal/support/RecordingHost.h"
#include "deal/support/TablePlay.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

namespace {

using dealtest::Table;

// Three fresh areas to read into.
struct Areas {
    engine::AutoreleasePool pool;
    engine::RefPtr<CollectCardArea> collect = CollectCardArea::create();
    engine::RefPtr<PlaceCardArea> place = PlaceCardArea::create();
    engine::RefPtr<HandCardArea> hand = HandCardArea::create();

    bool readAll(const std::string& text) {
        const bool p = LayoutText::readPlaceSection(text, *place);
        const bool c = LayoutText::readCollectSection(text, *collect);
        const bool h = LayoutText::readHandSection(text, *hand);
        return p && c && h;
    }
    std::string text() const { return LayoutText::layout(*collect, *place, *hand); }
};

}  // namespace

TEST(LayoutText, TheDocumentedExampleReadsBackAndIsWrittenTheSame) {
    const std::string text = "{collect}///{/collect}{place}2-1-1//////{/place}{hand}/0-13-0{/hand}";
    Areas areas;
    ASSERT_TRUE(areas.readAll(text));
    ASSERT_EQ(areas.place->getQueue(0).size(), 1);
    EXPECT_EQ(areas.place->getQueue(0)[0], Card(2, 1, true));
    EXPECT_TRUE(areas.place->getQueue(0)[0].open);
    EXPECT_TRUE(areas.hand->getOpenQueue().isEmpty());
    ASSERT_EQ(areas.hand->getCloseQueue().size(), 1);
    EXPECT_EQ(areas.hand->getCloseQueue()[0], Card(0, 13, false));
    EXPECT_FALSE(areas.hand->getCloseQueue()[0].open);
    EXPECT_EQ(areas.collect->getCardsNum(), 0);
    EXPECT_EQ(areas.text(), text);
}

TEST(LayoutText, LayoutsWithEmptyQueuesRoundTrip) {
    struct Case {
        const char* name;
        Table table;
        const char* fragment;  // must appear in the written text
    };
    const Case cases[] = {
        {"everything empty", Table{}, "{collect}///{/collect}{place}//////{/place}{hand}/{/hand}"},
        {"one empty pile between two others",
         Table{{{"", "", "", ""}}, {{"#3K 1Q", "", "#05 #26 0J", "", "", "", "1K"}}, "", ""},
         "{place}3-13-0,1-12-1//0-5-0,2-6-0,0-11-1////1-13-1{/place}"},
        {"foundations filled, waste and stock",
         Table{{{"01 02 03", "", "31", "21 22"}}, {{"", "", "", "", "", "", ""}}, "14 15", "#18 +19"},
         "{collect}0-1-1,0-2-1,0-3-1//3-1-1/2-1-1,2-2-1{/collect}"},
        {"waste first in the hand section", Table{{{"", "", "", ""}}, {{"", "", "", "", "", "", ""}}, "0Q", "0K"},
         "{hand}0-12-1/0-13-0{/hand}"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        dealtest::setTable(test.table);
        const std::string text = dealtest::layoutText();
        EXPECT_NE(text.find(test.fragment), std::string::npos) << text;
        Areas areas;
        ASSERT_TRUE(areas.readAll(text));
        EXPECT_EQ(areas.text(), text);
    }
}

TEST(LayoutText, TheFirstHandPieceIsAlwaysTheWaste) {
    Areas areas;
    ASSERT_TRUE(LayoutText::readHandSection("{hand}0-1-1/0-2-0{/hand}", *areas.hand));
    EXPECT_EQ(areas.hand->getOpenQueLastCard(), Card(0, 1, true));
    EXPECT_EQ(areas.hand->getCloseQueLastCard(), Card(0, 2, false));
    ASSERT_TRUE(LayoutText::readHandSection("{hand}0-2-0/0-1-1{/hand}", *areas.hand));
    EXPECT_EQ(areas.hand->getOpenQueLastCard(), Card(0, 2, false));
    EXPECT_EQ(areas.hand->getCloseQueLastCard(), Card(0, 1, true));
}

TEST(LayoutText, TokensAreReadLeniently) {
    Areas areas;
    // Empty tokens are skipped; any open part other than 0 is face up.
    ASSERT_TRUE(LayoutText::readPlaceSection("{place}2-1-1,,0-5-5,//////{/place}", *areas.place));
    const CardQueue pile = areas.place->getQueue(0);
    ASSERT_EQ(pile.size(), 2);
    EXPECT_EQ(pile[1], Card(0, 5, true));
    EXPECT_TRUE(pile[1].open);
    // The section is found wherever it lies in the text.
    EXPECT_TRUE(LayoutText::readCollectSection("junk{collect}0-1-1///{/collect}more", *areas.collect));
    EXPECT_EQ(areas.collect->getLastCard(0), Card(0, 1, true));
}

TEST(LayoutText, MalformedSectionsFailWithTheirLogLine) {
    enum Reader { kPlace, kCollect, kHand };
    struct Case {
        Reader reader;
        const char* text;
        const char* logLine;
    };
    const Case cases[] = {
        {kPlace, "{place}/////{/place}", "Korrath Error: the parse place data is error 1"},
        {kPlace, "{place}////////{/place}", "Korrath Error: the parse place data is error 1"},
        {kCollect, "{collect}//{/collect}", "Korrath Error: the parse collect data is error 1"},
        {kCollect, "{collect}{/collect}", "Korrath Error: the parse collect data is error 1"},
        {kHand, "{hand}//{/hand}", "Korrath Error: the parse hand data is error 1"},
        {kHand, "{hand}{/hand}", "Korrath Error: the parse hand data is error 1"},
        {kPlace, "{place}1-1//////{/place}", "Korrath Error: the parse place data is error 2"},
        {kPlace, "{place}1-1-1-1//////{/place}", "Korrath Error: the parse place data is error 2"},
        {kPlace, "{place}1-1-z//////{/place}", "Korrath Error: the parse place data is error 2"},
        // The suit and the value are read before the face-up part.
        {kPlace, "{place}4-1-z//////{/place}", "Korrath Error: the parse place data is error 3"},
        {kHand, "{hand}/1-14-z{/hand}", "Korrath Error: the parse hand data is error 4"},
        {kHand, "{hand}/0-5{/hand}", "Korrath Error: the parse hand data is error 2"},
        {kPlace, "{place}4-1-1//////{/place}", "Korrath Error: the parse place data is error 3"},
        {kPlace, "{place}-1-1-1//////{/place}", "Korrath Error: the parse place data is error 2"},
        {kCollect, "{collect}x-1-1///{/collect}", "Korrath Error: the parse collect data is error 3"},
        {kPlace, "{place}1-0-1//////{/place}", "Korrath Error: the parse place data is error 4"},
        {kPlace, "{place}1-14-1//////{/place}", "Korrath Error: the parse place data is error 4"},
        {kHand, "{hand}1--1/{/hand}", "Korrath Error: the parse hand data is error 4"},
        {kCollect, "{collect}0-1-1,2-Q-1///{/collect}", "Korrath Error: the parse collect data is error 4"},
        {kPlace, "{place}//////", "Korrath Error: the saved layout has no place section"},
        {kPlace, "//////{/place}", "Korrath Error: the saved layout has no place section"},
        {kPlace, "{/place}//////{place}", "Korrath Error: the saved layout has no place section"},
        {kCollect, "", "Korrath Error: the saved layout has no collect section"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        Areas areas;
        engine::LogCapture log;
        bool ok = true;
        switch (test.reader) {
            case kPlace:
                ok = LayoutText::readPlaceSection(test.text, *areas.place);
                break;
            case kCollect:
                ok = LayoutText::readCollectSection(test.text, *areas.collect);
                break;
            case kHand:
                ok = LayoutText::readHandSection(test.text, *areas.hand);
                break;
        }
        EXPECT_FALSE(ok);
        EXPECT_TRUE(log.contains(test.logLine));
    }
}

TEST(LayoutText, EveryPositionOfRandomPlayRoundTripsThroughTheSavedGameReader) {
    dealtest::ScopedHost host;
    dealtest::freshStore();
    DealManager& deal = dealtest::deal();
    int positions = 0;
    for (unsigned game = 0; game < 120; ++game) {
        const bool three = game % 2 == 1;
        engine::Random::seed(1000 + game);
        deal.reset();
        deal.startRandomGame();
        // The deal as dealt comes back through the store.
        ASSERT_TRUE(deal.initEachAreaBack(true));
        deal.openPlaceLastCards();
        dealtest::RandomPlayer player(game, three);
        for (int move = 0; move < 150 && player.step(); ++move) {
            const std::string text = dealtest::layoutText();
            ASSERT_TRUE(deal.restoreLayout(text)) << "game " << game << " move " << move << "\n" << text;
            ASSERT_EQ(dealtest::layoutText(), text) << "game " << game << " move " << move;
            // Each queue is written as CardQueue::convertToString writes it.
            std::string piles;
            for (int i = 0; i < 7; ++i) {
                piles += (i > 0 ? "/" : "") + deal.getPlaceArea()->getQueue(i).convertToString();
            }
            ASSERT_EQ(LayoutText::placeSection(*deal.getPlaceArea()), "{place}" + piles + "{/place}");
            ++positions;
        }
    }
    EXPECT_GT(positions, 10000);
}
