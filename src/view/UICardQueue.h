#pragma once

#include <vector>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"
#include "model/CardArea.h"
#include "model/CardQueue.h"

namespace engine {
class Scale9Sprite;
}
class CardNode;

/// A visual pile: the card nodes of one pile, children of this node, kept in step with the
/// pile's cards (queData). Index 0 is the bottom card, in the data and in the node list, which
/// always have the same length. Every table pile and the moving stack derive from it.
///
/// Nodes come from CardNodePool and go back to it when cards leave the pile (also when the pile
/// is destroyed without removeSelf), so a pile never deletes a card node. Pointers returned by
/// getCards/getLastCard stay valid while the card is in this pile.
///
/// Positions returned as "W" are world points; W and H below are CardNode::getCardSize().
class UICardQueue : public engine::Node {
public:
    static UICardQueue* create(const CardQueue& queue);

    UICardQueue() = default;
    ~UICardQueue() override;

    using engine::Node::init;
    /// Copies the cards, prepares the tip and creates the nodes (initCards).
    virtual bool init(const CardQueue& queue);
    /// Called after every change of the content; the base does nothing.
    virtual void onChangeCard() {}
    /// Only the top node visible.
    virtual void showOnlyOne();
    virtual CardQueue getQueData() const { return m_queData; }
    virtual void setQueData(const CardQueue& queue) { m_queData = queue; }
    virtual CardArea getArea() const { return m_area; }
    virtual void setArea(CardArea area) { m_area = area; }

    /// One pool node per card of queData, bottom first, on the pile origin, z = index.
    void initCards();
    /// Gives the nodes back, then initTip() and initCards() again.
    void initView();
    /// Creates the hint frame ("card_img_light_hint.png") once; nothing when the frame is missing.
    void initTip();

    int size() const { return static_cast<int>(m_cards.size()); }
    bool isEmpty() const { return m_cards.empty(); }
    /// True when every node shows a face-up card (an empty pile too).
    bool isAllCardsOpen() const;
    const std::vector<CardNode*>& getCards() const { return m_cards; }
    CardNode* getLastCard() const { return m_cards.empty() ? nullptr : m_cards.back(); }
    CardNode* getFirstCard() const { return m_cards.empty() ? nullptr : m_cards.front(); }

    /// The top card, removed (its node back to the pool); INVALID_CARD when empty.
    Card removeLastCard();
    /// Up to n cards from the top, returned top card first.
    CardQueue removeLastCards(int n);
    /// The cards from index i up, returned bottom first; nothing for i at or above size().
    CardQueue removeCardsAfterIdx(int i);
    void removeAllCards();
    /// Every node back to the pool, then this pile leaves its parent.
    void removeSelf();

    void setVisibleAllCards(bool visible);
    /// z-order of node k becomes k; then posts kMsgRefreshCardQueue.
    void resetZorder();
    /// Index of the first node showing a card equal to it; -1 when none or for INVALID_CARD.
    int getCardIdx(const Card& card) const;
    engine::Vec2 getCardBgPosW() const;
    /// Node i; an index at or above the top gives the top node; (0, 0) for a negative index or
    /// an empty pile.
    engine::Vec2 getCardPosW(int i) const;
    /// The node showing the card; (0, 0) when absent.
    engine::Vec2 getCardPosW(const Card& card) const;
    /// Where a card inserted at n lies among face-down cards: (0, -0.15 H n); (0, 0) unless
    /// 0 <= n < size().
    engine::Vec2 getInsertCardPosW(int n) const;
    /// Each listed card's first node runs CardNode::openByMiddle(area); the data marks them open.
    void openCardsByMiddle(const CardQueue& queue, CardArea area);

    /// Hint frame around the whole one-card pile, blinking five times (0.5 s in, 0.5 s out).
    void addTip();
    /// Hint frame from card i to the top; nothing for an index outside the pile.
    void addTip(int i);
    void runTipAction();
    void removeTip();
    /// Null until initTip succeeds.
    engine::Scale9Sprite* getTip() const { return m_tip; }
    const engine::Size& getTipBaseSize() const { return m_tipBaseSize; }

    /// The shadow under a lifted stack ("classic_game_card_shadow.png", opacity 204), hidden.
    void initShadow();
    /// Stretches the shadow under all cards and shows it; needs at least one card.
    void showShadow();
    engine::Scale9Sprite* getShadow() const { return m_shadow; }

    void stopShake();
    bool isShake() const;

    static constexpr int kTipZOrder = 100;

protected:
    /// A pool node showing the card, added as child with z = index (not yet in m_cards).
    CardNode* takeNode(const Card& card, const engine::Vec2& position, int zOrder);
    void giveBackAllNodes();
    /// Removes card i and its node (back to the pool), without onChangeCard; INVALID_CARD for
    /// an index outside the pile.
    Card dropCardByMiddle(int i);
    /// Removes each listed card wherever it lies, with its node; missing cards are skipped.
    /// Without onChangeCard.
    void dropCardsByMiddle(const CardQueue& queue);

    CardQueue m_queData;
    std::vector<CardNode*> m_cards;  // children of this pile
    CardArea m_area = CARD_AREA_COLLECT;
    engine::Scale9Sprite* m_tip = nullptr;     // child, or null
    engine::Size m_tipBaseSize;
    engine::Scale9Sprite* m_shadow = nullptr;  // child, or null

private:
    void runBlink();
};
