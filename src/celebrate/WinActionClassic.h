#pragma once

#include <vector>

#include "celebrate/WinActionLayer.h"

class WinActionClassicItem;

/// Win animation 5: the cards leave one by one, Kings first, bounce three times on the bottom
/// edge and fall out of the window, each leaving a trail of fading copies; the layer ends when
/// the last card is out and its trail has faded (normally the Ace of foundation 3, the last to
/// leave). The win sound loops until then.
///
/// The trail takes one card node per flying card per frame from CardNodePool. When the pool
/// holds fewer than kPoolTarget idle nodes, setData first fills it, kPoolFillPerFrame new nodes
/// per frame, and the animation starts when it is full; otherwise it starts at once.
class WinActionClassic : public WinActionLayer {
public:
    static constexpr int kPoolTarget = 1500;
    static constexpr int kPoolFillPerFrame = 50;

    static WinActionClassic* create();

    void setData(const std::vector<CardColor>& suits, const std::vector<engine::Vec2>& positions,
                 const engine::Vec2& stock) override;
    void playWinAction() override;
    void ended(engine::Ref* sender) override;
    void clear() override;
    /// The pool pre-fill, one step per frame.
    void update(float dt) override;

    /// One list per foundation. Valid while the layer holds them.
    const std::vector<std::vector<WinActionClassicItem*>>& getItemColumns() const { return m_itemColumns; }
    /// True while the pool is being filled (the animation has not started yet).
    bool isFillingPool() const { return m_poolFilled < m_poolTarget; }

private:
    void onItemFinished();

    std::vector<std::vector<WinActionClassicItem*>> m_itemColumns;  // children of this layer while held
    int m_poolTarget = 0;
    int m_poolFilled = 0;
    int m_launched = 0;  // cards given a path
    int m_finished = 0;  // of those, out of the window with their trail gone
};
