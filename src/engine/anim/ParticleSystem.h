// ParticleSystem: a node that emits and draws particles as set by a particle ".plist"
// (keys: assets/PARTICLE_FORMAT.md).
//
// Design note
// - Particles live in one vector sized to maxParticles when the system is made; the first
//   `m_count` entries are alive and a dead one is replaced by the last live one, so a frame
//   neither allocates nor shifts. Vertices and indices are reused the same way; all particles
//   go to the renderer in one drawTriangles call.
// - Each step first ages and moves the live particles, then emits: `emissionRate` particles per
//   second while active and below maxParticles (a new particle moves from the next step on).
//   Gravity mode integrates velocity then position (semi-implicit Euler); radial mode moves a
//   particle on a circle around its birth point whose radius goes from maxRadius to minRadius
//   over the particle's life.
// - Emitter space: the emitter sits at the node's origin. A particle's position is kept as an
//   offset from its birth point, and the birth point per PositionType: Free keeps it in world
//   space (moving the node leaves live particles behind, a trail), Relative in the parent's space
//   (they follow the parent but not the node's own moves), Grouped in the node's space (they
//   move with the node). Rotation and scale of the node always apply to the offsets.
// - The per-frame update is scheduled from creation until the system has finished (stopped and
//   the last particle dead); `resetSystem` schedules it again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/ParticleConfig.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class ParticleSystem : public Node {
public:
    using PositionType = ParticleConfig::PositionType;
    /// Vertices are indexed with 16 bits: at most this many particles per system.
    static constexpr int kMaxParticlesPerSystem = 16383;

    /// Reads the plist (through the search paths and the data-decode hook); null, with a log
    /// line naming the file and the reason, when it is missing or its settings are unusable. A
    /// texture that cannot be found is logged and the particles are drawn as plain squares.
    static ParticleSystem* create(const std::string& plistFile);
    /// `folder` is where textureFileName is looked for first ("" for the search paths only).
    static ParticleSystem* createWithConfig(const ParticleConfig& config, const std::string& folder = "");

    ParticleSystem() = default;
    ~ParticleSystem() override;
    bool initWithFile(const std::string& plistFile);
    bool initWithConfig(const ParticleConfig& config, const std::string& folder);

    /// Ends emission; live particles play out their lives.
    void stopSystem();
    /// Removes every particle and starts emitting again from the beginning of the duration.
    void resetSystem();
    /// True while emitting (from creation or reset until stopSystem or the end of the duration).
    bool isActive() const { return m_active; }
    /// Not emitting and no particle left.
    bool isFinished() const { return !m_active && m_count == 0; }
    /// Removes the node from its parent once it has finished (off by default).
    void setAutoRemoveOnFinish(bool autoRemove) { m_autoRemove = autoRemove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemove; }

    std::size_t getParticleCount() const { return m_count; }
    int getTotalParticles() const { return m_config.maxParticles; }
    /// Particles per second.
    float getEmissionRate() const { return m_emissionRate; }
    float getElapsed() const { return static_cast<float>(m_elapsed); }

    void setPositionType(PositionType type) { m_positionType = type; }
    PositionType getPositionType() const { return m_positionType; }
    void setBlendMode(BlendMode mode) { m_blend = mode; }
    BlendMode getBlendMode() const { return m_blend; }
    /// The picture each particle shows; null draws solid squares.
    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
    void setSpriteFrame(SpriteFrame* frame);
    const ParticleConfig& getConfig() const { return m_config; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t flags) override;

private:
    struct Particle {
        Vec2 pos;        // offset from the birth point, node units
        Vec2 birth;      // world, parent or node space (PositionType)
        float color[4];  // r, g, b, a in 0..1
        float deltaColor[4];
        float size;
        float deltaSize;
        float rotation;
        float deltaRotation;
        float timeToLive;
        // Gravity mode
        Vec2 velocity;
        float radialAccel;
        float tangentialAccel;
        // Radial mode
        float angle;  // radians
        float angularSpeed;
        float radius;
        float deltaRadius;
    };

    void emitParticle();
    void advance(Particle& p, float dt) const;
    Vec2 birthPoint() const;
    void finish();
    bool loadTexture(const std::string& folder);

    ParticleConfig m_config;
    float m_emissionRate = 0.0f;
    PositionType m_positionType = PositionType::Free;
    BlendMode m_blend = BlendMode::Alpha;
    RefPtr<SpriteFrame> m_frame;

    std::vector<Particle> m_particles;
    std::size_t m_count = 0;
    bool m_active = true;
    bool m_autoRemove = false;
    double m_elapsed = 0.0;
    double m_emitCounter = 0.0;

    std::vector<Vertex> m_vertices;
    std::vector<std::uint16_t> m_indices;
};

}  // namespace engine
