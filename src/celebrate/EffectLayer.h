#pragma once

#include <deque>
#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}

/// The base of the table's background effects (falling rain, drifting snow): every `interval`
/// seconds it runs createEffect() ⌈count⌉ times; each effect is a sprite that flies once over
/// the table and comes back through putEffect() into the idle queue, so sprites are recycled,
/// never created and destroyed per drop or flake while the layer lives.
///
/// getEffectLayer(id) makes the layer of a theme's effect id (ThemesManager::getCardEffectID):
/// 1 snow, 2 rain, anything else none. The table scene calls clear() before removing it; the
/// idle sprites are also let go when the layer is destroyed. Main thread only.
class EffectLayer : public engine::Layer {
public:
    static constexpr int kEffectSnow = 1;
    static constexpr int kEffectRain = 2;

    /// The new layer for `id` (autoreleased, its effect id set), or null for an id without one.
    static EffectLayer* getEffectLayer(int id);

    ~EffectLayer() override;
    bool init() override;
    void update(float dt) override;

    virtual int getEffectID() const { return m_effectId; }
    virtual void setEffectID(int id) { m_effectId = id; }
    /// Starts one effect (one drop, one flake).
    virtual void createEffect() = 0;

    /// The oldest idle sprite (autoreleased: add it to a parent this frame), or a new sprite of
    /// that sprite frame; null when none is idle and the frame is missing.
    engine::Sprite* getEffect(const std::string& frameName);
    /// Stops its actions, hides it, detaches it without cleanup and keeps it idle. Null ignored.
    void putEffect(engine::Sprite* sprite);
    /// Lets go of every idle sprite.
    void clear();

    float getInterval() const { return m_interval; }
    float getCount() const { return m_count; }
    std::size_t getIdleCount() const { return m_idle.size(); }

protected:
    /// A uniform number in [0, 1) from the game's generator.
    static float uniform();

    std::deque<engine::Sprite*> m_idle;  // retained
    float m_elapsed = 0.0f;
    float m_interval = 1.0f;  // seconds
    float m_count = 1.0f;     // effects per interval
    int m_effectId = 0;
    bool m_missingFrameLogged = false;
};
