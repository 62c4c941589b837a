#pragma once

#include <array>
#include <vector>

#include "model/Card.h"
#include "player/StoredProperty.h"

/// The four theme catalogues, the current choice in each, what the player owns and how locked
/// items are obtained.
///
///   card backs          1..24   owned through the bit set "key_game_card_back_lock" (bit n-1 for
///                               back n); backs 3 and 4 are always owned, 19..24 always count as
///                               owned; the others are bought for 1000 gold
///   card faces          1..6    owned card by card ("key_game_card_face_desc"); a face is complete
///                               with all 52 cards unlocked
///   table backgrounds   0..23   free; 0 is the player's own photo
///   background effects  0..2    free
///
/// Card faces: a card not yet unlocked in the current face is drawn with the last face, the most
/// recent face chosen while complete. Faces 1, 2 and 6 are free, 3 and 4 complete with the first
/// cup, 5 is bought a random card at a time (100, 200, 500, 800, then 1000 gold per card).
/// A card's index in a face is colour + 4 * (value - 1), 0..51.
///
/// Stored card states: six face records joined by ",", each the 52 states (1 unlocked, 0 locked)
/// joined by "-", index 0 first. Missing faces read as their initial states, missing cards as
/// locked, any state but 1 as locked.
///
/// Out-of-range identifiers are ignored by the setters and get neutral answers from the queries
/// (not locked, type 0, no cards). Every change is stored at once.
///
/// A plain singleton: created and initialised on first use, never destroyed; the current
/// choices are read by initThemeID. `init` reads the store again (tests). Main thread only.
class ThemesManager {
public:
    static constexpr int kCardBackCount = 24;
    static constexpr int kCardFaceCount = 6;
    static constexpr int kCardTableMax = 23;
    static constexpr int kCardEffectMax = 2;
    static constexpr int kCardsPerFace = 52;
    /// Price of a locked card back, in gold.
    static constexpr int kCardBackPrice = 1000;

    static ThemesManager* getInstance();

    /// Reads the lock bit sets (adding backs 3 and 4 in memory), the unlock counter and the card
    /// states; fills the unlock types. Always true.
    bool init();
    /// Reads the five current choices. Without a stored back or table, the remote value
    /// "front_random_count" picks the defaults (2: back 1, table 3; 3: back 2, table 2; 4: back 2,
    /// table 4; else both 1). A stored value outside its catalogue reads as the default (logged).
    /// Nothing is written.
    void initThemeID();

    // [SECTION] Virtual accessors
    virtual int getCardBackID() const { return m_cardBackId.get(); }
    virtual int getCardFaceID() const { return m_cardFaceId.get(); }
    virtual int getCardTableID() const { return m_cardTableId.get(); }
    virtual int getCardEffectID() const { return m_cardEffectId.get(); }
    /// The face that stands in for the locked cards of the current face.
    virtual int getCardFaceLastID() const { return m_cardFaceLastId.get(); }
    virtual int getCardTableLockInfo() const { return m_cardTableLockInfo.get(); }
    virtual int getCardBackLockInfo() const { return m_cardBackLockInfo.get(); }
    virtual int getCardFaceLockInfo() const { return m_cardFaceLockInfo.get(); }
    /// Face cards unlocked one at a time so far (the price step of the next random card).
    virtual int getUnlockFaceNum() const { return m_unlockFaceNum.get(); }

    // [SECTION] Current choices
    void setCardBackID(int back);
    /// Makes `face` current. The last face becomes `face` when it is complete, else the face in
    /// use until now; choosing an incomplete face that is already current changes nothing.
    void setCardFaceID(int face);
    void setCardFaceLastID(int face);
    void setCardTableID(int table);
    void setCardEffectID(int effect);
    bool isCustomTable() const { return getCardTableID() == 0; }

    // [SECTION] Ownership bit sets
    bool isLockedCardBack(int back) const;
    /// The face and table bit sets are stored but decide nothing in the game.
    bool isLockedCardFace(int face) const;
    bool isLockedCardTable(int table) const;
    void setUnlockCardBack(int back);
    void setUnlockCardFace(int face);
    void setUnlockCardTable(int table);

    // [SECTION] Card faces
    /// Unlocked cards of the face; 0 for an unknown face.
    int getCardFaceDescNum(int face) const;
    /// The face's 52 states; empty for an unknown face.
    std::vector<int> getCardFaceDesc(int face) const;
    /// Unlocks all 52 cards (the unlock counter is not touched); false for an unknown face.
    bool unlockCardFaceDesc(int face);
    /// Unlocks one card and counts it; 0 for an unknown face or index or a card already unlocked,
    /// else 1.
    int unlockCardFaceDesc(int face, int cardIndex);
    /// Unlocks a locked card of the face chosen at random (engine::Random) and counts it; returns
    /// its index, or -1 for an unknown face or a face without locked cards.
    int unlockCardFaceRandom(int face);
    void addUnlockFaceNum();
    /// 0 free, 1 complete with 1 cup, 2 with 2 cups, 3 bought card by card; 0 for unknown ids.
    int getCardFaceUnlockType(int face) const;
    /// 0 always owned, 3 bought; 0 for unknown ids.
    int getCardBackUnlockType(int back) const;
    /// The face to draw that card with: the current face when the card is unlocked in it, else
    /// the last face; 6 for an unknown current face or card.
    int getUnlockCardFaceID(CardColor color, int value) const;
    /// colour + 4 * (value - 1); -1 for a colour outside 0..3 or a value outside 1..13.
    static int getCardFaceDescCardIndex(CardColor color, int value);
    /// The open card of an index; INVALID_CARD outside 0..51.
    static Card getCardFaceDescCardData(int cardIndex);
    /// Gold price of the next random face card: 100, 200, 500, 800 for the first four, then 1000.
    int getNeedGoldBuyFace() const;

    void parseCardFaceDesc();
    void saveCardFaceDesc();

private:
    using FaceStates = std::array<int, kCardsPerFace>;

    ThemesManager();
    virtual ~ThemesManager();  // never called: the singleton lives until the process ends

    static FaceStates initialStates(int faceType);
    static bool isFace(int face) { return face >= 1 && face <= kCardFaceCount; }
    const FaceStates& states(int face) const { return m_cardFaceDesc[static_cast<std::size_t>(face - 1)]; }
    FaceStates& states(int face) { return m_cardFaceDesc[static_cast<std::size_t>(face - 1)]; }
    /// Unlocks one locked card, stores the states and counts the unlock.
    void unlockCard(int face, int cardIndex);

    StoredProperty<int> m_cardBackId{"key_game_card_back", 1};
    StoredProperty<int> m_cardFaceId{"key_game_card_face", 6};
    StoredProperty<int> m_cardTableId{"key_game_card_table", 1};
    StoredProperty<int> m_cardEffectId{"key_game_card_effect", 0};
    StoredProperty<int> m_cardFaceLastId{"key_game_card_face_last", 6};
    StoredProperty<int> m_cardTableLockInfo{"key_game_card_table_lock", 255};
    StoredProperty<int> m_cardBackLockInfo{"key_game_card_back_lock", 15};
    StoredProperty<int> m_cardFaceLockInfo{"key_game_card_face_lock", 3};
    StoredProperty<int> m_unlockFaceNum{"key_game_unlock_num", 0};
    std::array<FaceStates, kCardFaceCount> m_cardFaceDesc{};
    std::array<int, kCardBackCount> m_cardBackUnlockTypes{};
    std::array<int, kCardFaceCount> m_cardFaceUnlockTypes{};
};
