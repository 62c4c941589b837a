#pragma once

#include <functional>

#include "ui/BaseDialog.h"

namespace engine {
class Sprite;
}

/// A modal spinner shown while the game waits (LayerHandler::showLoad / hideLoad). Built when it
/// is created, without the open cycle: a spinner turning 30 degrees every 0.1 s at the window
/// centre, counting its timeout down; at the timeout the timer stops and the timeout callback
/// runs with the layer. Without a timeout callback the layer removes itself then, so that a
/// forgotten spinner does not hold the game's touches for good.
class LoadLayer : public BaseDialog {
public:
    using TimeoutCallback = std::function<void(engine::Ref* sender)>;

    static constexpr float kDefaultTimeoutSeconds = 10.0f;

    static LoadLayer* create();
    LoadLayer();
    bool init() override;

    virtual const TimeoutCallback& getTimeoutCallback() const { return m_timeoutCallback; }
    virtual void setTimeoutCallback(TimeoutCallback callback) { m_timeoutCallback = std::move(callback); }
    virtual float getTimeoutSeconds() const { return m_timeoutSeconds; }
    /// Also restarts the count-down from `seconds`.
    virtual void setTimeoutSeconds(float seconds);

    void initResource() override;
    void initView() override;
    void resetView() override;

    float getRemainingSeconds() const { return m_remaining; }
    engine::Sprite* getSpinner() const { return m_spinner; }

private:
    void tick(float dt);

    TimeoutCallback m_timeoutCallback;
    float m_timeoutSeconds = kDefaultTimeoutSeconds;
    float m_remaining = kDefaultTimeoutSeconds;
    engine::Sprite* m_spinner = nullptr;  // inside the layout root
};
