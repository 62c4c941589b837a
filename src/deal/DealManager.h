#pragma once

#include <string>
#include <vector>

#include "deal/EnterGameType.h"
#include "engine/core/Ref.h"
#include "model/Card.h"
#include "model/CollectCardArea.h"
#include "model/HandCardArea.h"
#include "model/PlaceCardArea.h"

/// Turns a request to start a game of some kind into filled model areas: it builds and shuffles
/// a deck or loads a numbered deal file, deals the tableau and the stock, restores the saved
/// game, and records every new deal as "key_play_cards_new" so that it can be replayed. It owns
/// the three model areas for the life of the process; the play controller builds its views from
/// them and the hint search reads them.
///
/// Deal-file order, shared by the deal files and the cards string: position 0 is pile 0;
/// 1-2 pile 1; 3-5 pile 2; 6-9 pile 3; 10-14 pile 4; 15-20 pile 5; 21-27 pile 6 (each pile bottom
/// to top); 28-51 the stock bottom to top, so position 51 is the first card turned.
///
/// Card forms:
///   card code  two characters, suit digit "0".."3" then value "1".."9", "0" (10), "J", "Q", "K";
///   card hex   suit * 16 + value (0x01..0x0D, 0x11..0x1D, 0x21..0x2D, 0x31..0x3D).
///
/// Index of this class:
///   [SECTION] Starting games        start and the five kinds of deal
///   [SECTION] Deck and dealing      the deck, the shuffle, the deal, the cards string
///   [SECTION] Saved game            "key_play_cards" and "key_play_cards_new" (see LayoutText)
///   [SECTION] Deal files            pools, recent lists, front deals
///   [SECTION] Card forms
///
/// Created on first use (running init, which resumes the saved game unless this is the app's
/// first start), never destroyed. Main thread only.
class DealManager {
public:
    static DealManager* getInstance();

    /// Creates the model areas; unless UDManager::getIsFirstOpen(), resumes the saved game
    /// (game type ENTER_REGAIN). Always true.
    bool init();

    virtual EnterGameType getGameType() const { return m_gameType; }
    virtual void setGameType(EnterGameType type) { m_gameType = type; }
    /// The areas stay valid until init or a setter replaces them.
    virtual HandCardArea* getHandArea() const { return m_handArea.get(); }
    /// Retains the area; null is ignored (with a log line).
    virtual void setHandArea(HandCardArea* area);
    virtual CollectCardArea* getCollectArea() const { return m_collectArea.get(); }
    virtual void setCollectArea(CollectCardArea* area);
    virtual PlaceCardArea* getPlaceArea() const { return m_placeArea.get(); }
    virtual void setPlaceArea(PlaceCardArea* area);
    /// Numbering of the developer deal editor's files; not used in play.
    virtual int getExportFileId() const { return m_exportFileId; }
    virtual void setExportFileId(int id) { m_exportFileId = id; }

    // [SECTION] Starting games
    /// Starts a game of the given kind: analytics (except for ENTER_REGAIN and ENTER_REPLAY),
    /// empty areas, then the deal of that kind. ENTER_NEW resolves to ENTER_RANDOM or
    /// ENTER_WINNING; a fixed deal that cannot be loaded falls back to ENTER_RANDOM.
    void start(EnterGameType type);
    /// Empties the three model areas.
    void reset();
    /// A shuffled deck: draw id -1, deal, cards string, saveNewGame.
    void startRandomGame();
    /// Fixed deal number id of the given kind (-1: getFixedGameID picks one). When the file
    /// cannot be loaded: start(ENTER_RANDOM); should that ask for a fixed deal again and fail
    /// again, a shuffled deck is dealt instead.
    void startFixedGame(EnterGameType type, int id);
    /// Restores "key_play_cards"; a random deal when there is none (resetting the per-game
    /// values and the undo history) or when it cannot be read (resetting the undo history,
    /// whose moves belong to the lost game).
    void startRegainGame();
    /// Restores "key_play_cards_new" (the current deal as dealt); the random deal when that fails.
    void startReplayGame();

    // [SECTION] Deck and dealing
    /// The deck: 52 face-down cards, suit 0 ace to king, then suits 1, 2, 3.
    void init52Cards();
    void shuffle() { shuffleRandom(); }
    /// n swaps for a deck of n: each position i in turn with a uniformly drawn position of the
    /// whole deck. Logs and does nothing on an empty deck.
    void shuffleRandom();
    void shuffleLose() { shuffleRandom(); }
    void shuffleWin() {}
    /// Pile i takes i + 1 cards from the end of the deck, the first taken at the bottom.
    void initPlaceCardArea();
    /// The rest of the deck, reversed, becomes the stock (the deck's front card is turned
    /// first); the waste is emptied, and so is the deck.
    void initHandCardArea();
    void initCollectCardArea() {}
    void initEachArea();
    /// Turns every tableau pile's top card face up (the tableau view does it in play).
    void openPlaceLastCards();
    /// The deck's card codes from the last card to the first joined by ",", which is deal-file
    /// order. Logs and leaves the cards string empty unless the deck holds 52 cards.
    void toCardsString();
    /// The last shuffled deal in deal-file order; fixed deals do not change it.
    const std::string& getCardsString() const { return m_cardsString; }
    /// The deck being dealt: 52 cards after building or loading, empty after dealing.
    const std::vector<Card>& getDeckCards() const { return m_cards; }

    // [SECTION] Saved game
    /// "key_play_cards_new" = the layout text (LayoutText) of the model areas.
    void saveNewGame();
    /// Empties "key_play_cards" and "key_play_cards_new" (after a win).
    void clearSave();
    /// Rebuilds the areas from "key_play_cards_new" (fromNew) or "key_play_cards". False when
    /// a section cannot be read or the areas then do not hold the 52 cards, each once; the
    /// areas are emptied then.
    bool initEachAreaBack(bool fromNew);
    /// The same for a layout text given directly.
    bool restoreLayout(const std::string& text);
    /// One section of the text stored under key into its area; true on success.
    bool initPlaceCardAreaBack(const char* key);
    bool initCollectCardAreaBack(const char* key);
    bool initHandCardAreaBack(const char* key);

    // [SECTION] Deal files
    /// Draws a deal number of the type's pool avoiding its recent list, and records it there;
    /// -1 (logged) for a type without a pool.
    int getFixedGameID(EnterGameType type);
    /// The deal file of this type and number; "" for types without deal files.
    std::string getFilePath(EnterGameType type, int id) const;
    /// Loads a deal file (Base64 of a JSON array of 52 card codes, read through the decode hook)
    /// into the deck, string 51 at its front. False for a missing or malformed file, a count
    /// other than 52, a bad card code or a card given twice.
    bool parseJson(const std::string& path);
    /// Rebuilds the front deal list from the remote value "first_deal_id" ("12-40-7-9").
    void loadDealRemoteConfig();
    /// The front deal for the player's next game, or -1 (GameData::getIsFixedIdFrontGame off,
    /// or the list used up).
    int getFrontFixedId();
    const std::vector<int>& getFrontDealIds() const { return m_frontDealIds; }
    /// The game in progress is draw one and fewer than 51 winnable draw-one games are finished.
    bool isSimpleFixed() const;

    // [SECTION] Card forms
    /// The card code of a valid card; "" (and a log line) for a suit outside 0..3 or a value
    /// outside 1..13.
    static std::string getCardString(const Card& card);
    /// A face-down card from a card code; INVALID_CARD (and a log line) for a code that is too
    /// short or names a suit or value out of range. Characters after the second are ignored.
    static Card parseCard(const std::string& code);

    static int getCardHex(const Card& card) { return card.color * 16 + card.value; }
    static CardColor getCardColor(int hex) { return hex / 16; }
    static int getCardValue(int hex) { return hex % 16; }

    static bool isValidColor(CardColor color) { return color >= 0 && color <= 3; }
    static bool isValidValue(int value) { return value >= 1 && value <= 13; }

private:
    DealManager() = default;
    virtual ~DealManager() = default;  // never called: the singleton lives until the process ends

    /// The areas hold each of the 52 cards exactly once.
    bool holdsFullDeck() const;

    EnterGameType m_gameType = ENTER_NONE;
    engine::RefPtr<HandCardArea> m_handArea;
    engine::RefPtr<CollectCardArea> m_collectArea;
    engine::RefPtr<PlaceCardArea> m_placeArea;
    int m_exportFileId = 1;
    std::vector<Card> m_cards;
    std::vector<int> m_frontDealIds;
    std::string m_cardsString;
    /// Set while a failed fixed deal falls back to start(ENTER_RANDOM), to end the repetition.
    bool m_isInFixedFallback = false;
};
