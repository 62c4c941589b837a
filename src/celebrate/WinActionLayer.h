#pragma once

#include <vector>

#include "engine/math/Vec2.h"
#include "model/Card.h"
#include "ui/BaseLayer.h"

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine
class CardNode;

/// The common base of the six win animations: a full-window layer over the table holding the
/// 52 foundation cards, the blinking "win_skip" label, and the one-tap skip.
///
/// Life: WinActionFactory creates it, names it "WinActionLayer" and adds it; setData builds the
/// cards and starts playWinAction. The natural end (the last card arrives) or a tap runs
/// ended() 0.01 s later: the sound stops, clear() returns every card to CardNodePool, close()
/// calls the close callback once (then forgets it) and removes the layer from its parent.
/// Removing the layer in any other way (WinActionFactory::removeWinAction) runs no callback;
/// leaving the scene still hands the cards back to the pool and stops the animation's sound.
///
/// Touch: the listener swallows, so nothing below can be touched while it is shown; the first
/// tap anywhere skips, later taps are taken and ignored. Main thread only.
class WinActionLayer : public BaseLayer {
public:
    static constexpr const char* kLayerName = "WinActionLayer";
    static constexpr const char* kWinSound = "audio/win_anime.mp3";
    static constexpr const char* kSkipKey = "win_skip";
    static constexpr const char* kSkipEvent = "e_anime_skip";
    static constexpr const char* kEndedTimerKey = "delay_ended";
    static constexpr float kSkipFontSize = 38.0f;
    /// Above the bottom bar (GameData::getBottomLayerH), points.
    static constexpr float kSkipLabelLift = 60.0f;
    /// Above the flying cards (z 0..412) and the bouncing cards and their trails (999, 1000).
    static constexpr int kSkipLabelZOrder = 2000;
    /// From the last card's arrival (or the tap) to ended(), seconds.
    static constexpr float kEndedDelay = 0.01f;
    /// Move to the shape's start point and to the stock, seconds.
    static constexpr float kShapeFlySeconds = 0.25f;

    WinActionLayer();
    ~WinActionLayer() override;

    void onInit() override;
    void onExit() override;

    /// suits and positions: one per foundation, in foundation order (positions in world points);
    /// stock: world point where the cards end up. Base version: 13 cards per foundation from the
    /// pool (tag and z-order 100·f + v − 1) at their foundation, then playWinAction().
    virtual void setData(const std::vector<CardColor>& suits, const std::vector<engine::Vec2>& positions,
                         const engine::Vec2& stock);
    virtual int getWinActionID() const { return m_winActionId; }
    virtual void setWinActionID(int id) { m_winActionId = id; }
    /// Base version: plays the win sound once. Every animation calls or replaces it.
    virtual void playWinAction();
    /// The end of one card's journey in the shape animations: the card turns face down; the
    /// last card of the last column ends the layer 0.01 s later.
    virtual void callbackOverElement(engine::Node* node);
    /// The skip: analytics, click sound, ended() 0.01 s later; further taps are ignored.
    void onClickClosed(engine::Ref* sender) override;
    /// Stops the win sound, clear(), close().
    virtual void ended(engine::Ref* sender);
    /// Every card of every column back to CardNodePool; the columns emptied.
    virtual void clear();
    /// Calls the close callback once with this layer, then removes the layer from its parent.
    virtual void close();

    /// The cards per column (a fifth column in the star). Valid while the layer holds them.
    const std::vector<std::vector<CardNode*>>& getColumns() const { return m_columns; }
    /// Layer coordinates; (0, 0) until setData.
    const engine::Vec2& getStockPos() const { return m_stockPos; }
    bool isEnded() const { return m_ended; }
    /// True between the start of the win sound and its stop.
    bool isSoundPlaying() const { return m_soundPlaying; }

protected:
    /// Plays the win sound, looping or not, and remembers to stop it.
    void playWinSound(bool loop);
    void stopWinSound();
    /// a: the shapes' size, window width / 2 − card width / 2 − 10 points.
    static float shapeRadius();
    static engine::Vec2 windowCentre();
    /// The shape animations' sequence for one card: wait `delay`, fly in 0.25 s to `start`, run
    /// `circuit`, fly in 0.25 s to the stock, then callbackOverElement(card).
    void runShapeSequence(CardNode* card, float delay, const engine::Vec2& start, engine::FiniteTimeAction* circuit);

    std::vector<std::vector<CardNode*>> m_columns;  // children of this layer while held
    engine::Vec2 m_stockPos;
    int m_winActionId = 0;
    bool m_ended = false;
    bool m_soundPlaying = false;
};
