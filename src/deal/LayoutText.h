#pragma once

#include <string>

class CollectCardArea;
class HandCardArea;
class PlaceCardArea;

/// The text form of a table layout that the saved game keeps ("key_play_cards" and
/// "key_play_cards_new"): three sections, no spaces anywhere,
///   {collect}f0/f1/f2/f3{/collect}{place}p0/p1/p2/p3/p4/p5/p6{/place}{hand}waste/stock{/hand}
/// where each queue is empty or its card tokens "suit-value-open" joined by ",", bottom card
/// first (CardQueue::convertToString). Note the hand section: the waste comes first.
/// Example: {collect}///{/collect}{place}2-1-1//////{/place}{hand}/0-13-0{/hand}
///
/// The readers find their own section anywhere in the text. A missing tag fails quietly apart
/// from a log line; a wrong queue count or a bad token fails with the game's log line
/// "Korrath Error: the parse <section> data is error N": 1 queue count, 2 a token without
/// exactly three parts (or an open part that is not a number), 3 a suit that is not 0..3,
/// 4 a value that is not 1..13. Any open part other than 0 means face up. Each queue read
/// before a failure has already been stored in the area (the hand only after both of its
/// queues), so a caller that fails must empty the areas itself.
class LayoutText {
public:
    static std::string collectSection(const CollectCardArea& area);
    static std::string placeSection(const PlaceCardArea& area);
    static std::string handSection(const HandCardArea& area);
    /// collect + place + hand, the whole stored text.
    static std::string layout(const CollectCardArea& collect, const PlaceCardArea& place, const HandCardArea& hand);

    static bool readCollectSection(const std::string& text, CollectCardArea& area);
    static bool readPlaceSection(const std::string& text, PlaceCardArea& area);
    static bool readHandSection(const std::string& text, HandCardArea& area);
};
