#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"
#include "model/Card.h"
#include "model/CardArea.h"

namespace engine {
class Sprite;
}

/// The visual card: a plain node (it draws nothing itself) with the card sprite as its child,
/// centred on the node, and the three face elements (rank, small suit, big suit or court
/// picture) as children of the card sprite. Shows one Card face up or face down from the theme
/// atlases ("card_%d_0.png" backs, "card_%d_1.png" faces and their elements), with theme 1 as
/// the fallback for a missing back or face frame.
///
/// Lifetime: a card node is handed between CardNodePool and the pile views and normally lives
/// until the process ends; piles never destroy one. It observes kMsgThemeCardFace and
/// kMsgThemeCardBack from construction to destruction.
///
/// The table geometry (card size and column gap, points) is class-wide: setCardScaleAndSize()
/// fixes it once the "cards" sheet is loaded, before any card is laid out.
class CardNode : public engine::Node {
public:
    /// Tag of the shake action on the card sprite.
    static constexpr int kShakeActionTag = 11;

    static CardNode* create();
    static CardNode* create(const Card& card);
    static CardNode* create(CardNode* other);
    /// With a face theme and a back theme forced (theme previews); 0 or less: the current theme.
    static CardNode* create(const Card& card, int faceOverride, int backOverride);

    CardNode();
    ~CardNode() override;

    bool init() override;
    virtual bool init(const Card& card);
    virtual bool init(CardNode* other);
    virtual Card getCardData() const { return m_card; }
    virtual void setCardData(const Card& card) { m_card = card; }
    bool init(const Card& card, int faceOverride, int backOverride);

    /// Re-use for another card: stores it (and the overrides), stops a shake, puts the card sprite
    /// back at the origin and draws the side the open flag names.
    void initCard(const Card& card);
    void initCard(CardNode* other);
    void initCard(const Card& card, int faceOverride, int backOverride);
    /// Draw the face or the back now; resetPos puts the card sprite back at the node's origin.
    void initCardFace(bool resetPos);
    void initCardBack(bool resetPos);

    /// Turn face up or down; nothing when that side is already up. Animated: the sprite's x scale
    /// folds to 0 and back, 0.1 s per half to open, 0.05 s to close; the flag changes at once.
    void open(bool animated);
    void close(bool animated);
    /// Reveals a card taken out of the middle of a pile of that area (booster, collection).
    void openByMiddle(CardArea area);

    /// The refusal shake on the card sprite (0.3 s, tagged kShakeActionTag).
    void shake();
    void stopShake();
    bool isShake() const;

    /// True when the world point lies in the card rectangle (getCardSize(), centred on the node).
    bool isContainPos(const engine::Vec2& worldPoint) const;
    /// The world point in this node's coordinates.
    engine::Vec2 getTouchOffset(const engine::Vec2& worldPoint) const;

    /// Tint and opacity of the card sprite and the three elements.
    void setCardColor(const engine::Color3B& color);
    void setCardOpacity(float opacity);
    /// The card sprite's opacity, 0..255; 255 when there is none.
    float getCardOpacity() const;
    /// Fades the card sprite and elements out over `duration` seconds, then hides the node.
    void runCardFadeOut(float duration);

    /// Back to neutral for re-use (CardNodePool::get): visible, no actions, unrotated, z 0,
    /// scale 1; the card sprite at the origin, scale 1, visible; everything white and opaque.
    void reset();

    /// Null until the first draw. Valid while this node lives.
    engine::Sprite* getCardSprite() const { return m_cardSprite; }
    engine::Sprite* getElementValue() const { return m_elementValue; }
    engine::Sprite* getElementColorSmall() const { return m_elementColorSmall; }
    engine::Sprite* getElementColorBig() const { return m_elementColorBig; }
    int getFaceOverride() const { return m_faceOverride; }
    int getBackOverride() const { return m_backOverride; }

    /// Reads the card size from theme 1's back frame ("card_1_0.png" less 16 in height, scale
    /// 1.0) and the column gap from the Director's win width: (width - 7 card widths) / 8. Keeps
    /// the previous values (logged) when the frame is missing.
    static void setCardScaleAndSize();
    /// Points; 92 x 130 with the built sheets.
    static const engine::Size& getCardSize() { return s_cardSize; }
    /// Points between tableau columns (and at both margins).
    static float getCardGap() { return s_cardGap; }
    /// Card nodes constructed since the process started (the pool keeps this flat during play).
    static long getCreatedCount() { return s_createdCount; }

    /// Frame names, with the theme fallback of the drawing (theme 1 when t's frame is missing).
    static std::string backFrameName(int theme);
    static std::string faceFrameName(int theme);

private:
    void ensureCardSprite();
    engine::Sprite* ensureElement(engine::Sprite*& element);
    void layoutFaceElements(int theme);
    void runFlip(float halfDuration, bool toFace);
    void showFrameOn(engine::Sprite* sprite, const std::string& name);

    static engine::Size s_cardSize;
    static float s_cardGap;
    static long s_createdCount;

    Card m_card;
    engine::Sprite* m_cardSprite = nullptr;         // child of this node
    engine::Sprite* m_elementValue = nullptr;       // children of the card sprite
    engine::Sprite* m_elementColorSmall = nullptr;
    engine::Sprite* m_elementColorBig = nullptr;
    int m_faceOverride = 0;
    int m_backOverride = 0;
};
