#pragma once

#include <string>

#include "engine/math/Vec2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Value.h"

namespace engine {

/// The emitter settings of a particle ".plist" (keys: assets/PARTICLE_FORMAT.md). Units:
/// seconds, points, degrees (angles counter-clockwise from +x, y up; particle rotation clockwise
/// as Node), colours 0..1. Every "...Variance" widens its value to value ± variance, drawn
/// uniformly per particle.
struct ParticleConfig {
    enum class EmitterType { Gravity = 0, Radial = 1 };
    enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };

    struct Color4F {
        float r = 1.0f;
        float g = 1.0f;
        float b = 1.0f;
        float a = 1.0f;
    };

    int maxParticles = 0;
    /// Seconds of emission; negative emits until stopped.
    float duration = -1.0f;
    EmitterType emitterType = EmitterType::Gravity;
    PositionType positionType = PositionType::Free;

    float lifespan = 0.0f;
    float lifespanVariance = 0.0f;
    float angle = 0.0f;
    float angleVariance = 0.0f;
    Vec2 sourcePositionVariance;

    float startSize = 0.0f;
    float startSizeVariance = 0.0f;
    /// Negative: a particle keeps its start size.
    float finishSize = -1.0f;
    float finishSizeVariance = 0.0f;
    float rotationStart = 0.0f;
    float rotationStartVariance = 0.0f;
    float rotationEnd = 0.0f;
    float rotationEndVariance = 0.0f;

    Color4F startColor;
    Color4F startColorVariance{0.0f, 0.0f, 0.0f, 0.0f};
    Color4F finishColor;
    Color4F finishColorVariance{0.0f, 0.0f, 0.0f, 0.0f};

    // Gravity mode
    Vec2 gravity;
    float speed = 0.0f;
    float speedVariance = 0.0f;
    float radialAcceleration = 0.0f;
    float radialAccelerationVariance = 0.0f;
    float tangentialAcceleration = 0.0f;
    float tangentialAccelerationVariance = 0.0f;
    bool rotationIsDirection = false;

    // Radial mode: a particle starts maxRadius from the emitter and ends minRadius from it.
    float maxRadius = 0.0f;
    float maxRadiusVariance = 0.0f;
    float minRadius = 0.0f;
    float minRadiusVariance = 0.0f;
    float rotatePerSecond = 0.0f;
    float rotatePerSecondVariance = 0.0f;

    BlendMode blend = BlendMode::Alpha;
    /// As written in the file; resolved beside the plist first (see ParticleSystem).
    std::string textureFileName;
    bool hasEmbeddedTexture = false;

    /// Particles per second: maxParticles / lifespan.
    float emissionRate() const { return lifespan > 0.0f ? static_cast<float>(maxParticles) / lifespan : 0.0f; }

    /// Reads the keys of a particle plist's root dictionary. False with `error` set when the
    /// settings cannot make an emitter (no maxParticles, a lifespan that is not above 0, an
    /// unknown emitterType); missing optional keys keep their defaults.
    static bool fromDictionary(const ValueMap& dictionary, ParticleConfig& out, std::string& error);
};

}  // namespace engine
