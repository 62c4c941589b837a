/*
 * Builds the stack that travels between piles and lays out its cards relative to the stack's own
 * origin. Creation gives a vertical column; the two horizontal layouts replace it for flights
 * between stock and waste. The route fields only carry data here, and no code in these methods
 * acts on them.
 */
#include "view/UIMoveCardQueue.h"

#include <algorithm>

#include "view/CardNode.h"

UIMoveCardQueue* UIMoveCardQueue::create(const CardQueue& queue, CardArea area, int preQueIdx) {
    return engine::createObject<UIMoveCardQueue>(queue, area, preQueIdx);
}

UIMoveCardQueue* UIMoveCardQueue::create(const CardQueue& queue, CardArea area, float gapYPercent, int preQueIdx) {
    return engine::createObject<UIMoveCardQueue>(queue, area, gapYPercent, preQueIdx);
}

bool UIMoveCardQueue::init(const CardQueue& queue, CardArea area, int preQueIdx) {
    return init(queue, area, 0.0f, preQueIdx);
}

bool UIMoveCardQueue::init(const CardQueue& queue, CardArea area, float gapYPercent, int preQueIdx) {
    if (!UICardQueue::init(queue)) {
        return false;
    }
    m_preCardIdx = -1;
    m_destArea = CARD_AREA_COLLECT;
    m_destQueIdx = 0;
    m_destCardIdx = -1;
    m_touchOffset = engine::Vec2::zero();
    m_undoScore = 0;
    m_preQueIdx = preQueIdx;
    setArea(area);
    m_gapYPercent = gapYPercent;
    // With height 140 and gap 0.25, the cards lie at y = 0, -35 and -70.
    const float step = CardNode::getCardSize().height * gapYPercent;
    for (std::size_t i = 0; i < m_cards.size(); ++i) {
        m_cards[i]->setPosition(engine::Vec2(0.0f, -step * static_cast<float>(i)));
    }
    return true;
}

void UIMoveCardQueue::setHorizontalPosOfCloseToOpen() {
    const int n = size();
    const float w = CardNode::getCardSize().width;
    for (int i = 0; i < n; ++i) {
        const int fromTop = std::min(n - 1 - i, 2);
        // The 0.38 must equal UIHandOpenCardQueue::kFanStep, so the cards land where the waste
        // places them.
        m_cards[static_cast<std::size_t>(i)]->setPosition(engine::Vec2(-static_cast<float>(fromTop) * 0.38f * w, 0.0f));
    }
}

void UIMoveCardQueue::setHorizontalPosOfOpenToClose() {
    const int n = size();
    const float w = CardNode::getCardSize().width;
    for (int i = 0; i < n; ++i) {
        // Without a limit on the distance, 4 cards of width 100 lie at -114, -76, -38 and 0.
        m_cards[static_cast<std::size_t>(i)]->setPosition(
            engine::Vec2(-static_cast<float>(n - 1 - i) * 0.38f * w, 0.0f));
    }
}
