#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <random>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/MathUtil.h"
#include "engine/render/PlistParser.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Emission steps that fall short of the interval by less than this still emit (float frames).
constexpr double kTimeEpsilon = 1e-6;

// Uniform in -1..1 from the engine's generator.
float spread() {
    std::uniform_real_distribution<float> distribution(-1.0f, 1.0f);
    return distribution(Random::generator());
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

std::uint8_t toByte(float unit, std::uint8_t factor) {
    return static_cast<std::uint8_t>(std::lround(clamp01(unit) * static_cast<float>(factor)));
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

template <class Init>
ParticleSystem* makeSystem(Init init) {
    ParticleSystem* system = new (std::nothrow) ParticleSystem();
    if (system != nullptr && init(*system)) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return makeSystem([&](ParticleSystem& s) { return s.initWithFile(plistFile); });
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, const std::string& folder) {
    return makeSystem([&](ParticleSystem& s) { return s.initWithConfig(config, folder); });
}

ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(plistFile);
    if (full.empty()) {
        log("ParticleSystem: particle file %s not found", plistFile.c_str());
        return false;
    }
    const Value root = PlistParser::parseFile(full);
    if (root.getType() != Value::Type::Map) {
        log("ParticleSystem: particle file %s is not a property-list dictionary", full.c_str());
        return false;
    }
    ParticleConfig config;
    std::string error;
    if (!ParticleConfig::fromDictionary(root.asValueMap(), config, error)) {
        log("ParticleSystem: particle file %s is malformed: %s", full.c_str(), error.c_str());
        return false;
    }
    if (!initWithConfig(config, folderOf(full))) {
        return false;
    }
    if (!m_frame) {
        log("ParticleSystem: particle file %s: %s; particles are drawn untextured", full.c_str(),
            config.textureFileName.empty()
                ? (config.hasEmbeddedTexture ? "embedded textureImageData is not supported" : "no textureFileName")
                : ("texture " + config.textureFileName + " not found").c_str());
    }
    return true;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config, const std::string& folder) {
    if (config.maxParticles < 1 || config.lifespan <= 0.0f || !Node::init()) {
        log("ParticleSystem: unusable settings (maxParticles %d, particleLifespan %g)", config.maxParticles,
            static_cast<double>(config.lifespan));
        return false;
    }
    m_config = config;
    if (m_config.maxParticles > kMaxParticlesPerSystem) {
        log("ParticleSystem: maxParticles %d limited to %d", m_config.maxParticles, kMaxParticlesPerSystem);
        m_config.maxParticles = kMaxParticlesPerSystem;
    }
    m_emissionRate = m_config.emissionRate();
    m_positionType = m_config.positionType;
    m_blend = m_config.blend;
    loadTexture(folder);

    const std::size_t max = static_cast<std::size_t>(m_config.maxParticles);
    m_particles.resize(max);
    m_vertices.resize(max * 4);
    m_indices.resize(max * 6);
    for (std::size_t i = 0; i < max; ++i) {
        const auto base = static_cast<std::uint16_t>(i * 4);
        const std::uint16_t quad[6] = {base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2),
                                       static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 1),
                                       static_cast<std::uint16_t>(base + 3)};
        std::copy(quad, quad + 6, m_indices.begin() + static_cast<std::ptrdiff_t>(i * 6));
    }
    scheduleUpdate();
    return true;
}

bool ParticleSystem::loadTexture(const std::string& folder) {
    const std::string& name = m_config.textureFileName;
    if (name.empty()) {
        return false;
    }
    FileUtils* files = FileUtils::getInstance();
    for (const std::string& candidate : {folder.empty() ? std::string() : folder + name, name}) {
        if (candidate.empty() || !files->isFileExist(candidate)) {
            continue;
        }
        Texture2D* texture = TextureCache::getInstance()->addImage(candidate);
        if (texture != nullptr) {
            const Size size = texture->getContentSize();
            setSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0.0f, 0.0f, size.width, size.height)));
            return true;
        }
    }
    if (SpriteFrameCache::getInstance()->hasSpriteFrame(name)) {
        setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
        return true;
    }
    return false;
}

void ParticleSystem::setSpriteFrame(SpriteFrame* frame) {
    m_frame = RefPtr<SpriteFrame>(frame);
}

void ParticleSystem::stopSystem() {
    m_active = false;
}

void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0.0;
    m_emitCounter = 0.0;
    m_count = 0;
    scheduleUpdate();
}

Vec2 ParticleSystem::birthPoint() const {
    switch (m_positionType) {
        case PositionType::Free:
            return getNodeToWorldTransform().apply(Vec2());
        case PositionType::Relative:
            return getNodeToParentTransform().apply(Vec2());
        case PositionType::Grouped:
            break;
    }
    return Vec2();
}

void ParticleSystem::emitParticle() {
    const ParticleConfig& c = m_config;
    Particle& p = m_particles[m_count++];
    p.timeToLive = std::max(0.0f, c.lifespan + c.lifespanVariance * spread());
    const float life = p.timeToLive > 0.0f ? p.timeToLive : 1.0f;
    p.birth = birthPoint();

    const float start[4] = {c.startColor.r, c.startColor.g, c.startColor.b, c.startColor.a};
    const float startVar[4] = {c.startColorVariance.r, c.startColorVariance.g, c.startColorVariance.b,
                               c.startColorVariance.a};
    const float finish[4] = {c.finishColor.r, c.finishColor.g, c.finishColor.b, c.finishColor.a};
    const float finishVar[4] = {c.finishColorVariance.r, c.finishColorVariance.g, c.finishColorVariance.b,
                                c.finishColorVariance.a};
    for (int i = 0; i < 4; ++i) {
        p.color[i] = clamp01(start[i] + startVar[i] * spread());
        const float end = clamp01(finish[i] + finishVar[i] * spread());
        p.deltaColor[i] = (end - p.color[i]) / life;
    }

    p.size = std::max(0.0f, c.startSize + c.startSizeVariance * spread());
    const float endSize = c.finishSize < 0.0f ? p.size : std::max(0.0f, c.finishSize + c.finishSizeVariance * spread());
    p.deltaSize = (endSize - p.size) / life;
    p.rotation = c.rotationStart + c.rotationStartVariance * spread();
    const float endRotation = c.rotationEnd + c.rotationEndVariance * spread();
    p.deltaRotation = (endRotation - p.rotation) / life;

    const float angle = degreesToRadians(c.angle + c.angleVariance * spread());
    const Vec2 direction(std::cos(angle), std::sin(angle));
    if (c.emitterType == ParticleConfig::EmitterType::Gravity) {
        p.pos = Vec2(c.sourcePositionVariance.x * spread(), c.sourcePositionVariance.y * spread());
        p.velocity = direction * (c.speed + c.speedVariance * spread());
        p.radialAccel = c.radialAcceleration + c.radialAccelerationVariance * spread();
        p.tangentialAccel = c.tangentialAcceleration + c.tangentialAccelerationVariance * spread();
        if (c.rotationIsDirection) {
            p.rotation = -radiansToDegrees(std::atan2(p.velocity.y, p.velocity.x));
            p.deltaRotation = 0.0f;
        }
    } else {
        const float startRadius = c.maxRadius + c.maxRadiusVariance * spread();
        const float endRadius = c.minRadius + c.minRadiusVariance * spread();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / life;
        p.angle = angle;
        p.angularSpeed = degreesToRadians(c.rotatePerSecond + c.rotatePerSecondVariance * spread());
        p.pos = direction * startRadius;
    }
}

void ParticleSystem::advance(Particle& p, float dt) const {
    if (m_config.emitterType == ParticleConfig::EmitterType::Gravity) {
        const Vec2 radial = p.pos.normalized();
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 acceleration = radial * p.radialAccel + tangential * p.tangentialAccel + m_config.gravity;
        p.velocity += acceleration * dt;
        p.pos += p.velocity * dt;
        if (m_config.rotationIsDirection) {
            p.rotation = -radiansToDegrees(std::atan2(p.velocity.y, p.velocity.x));
        }
    } else {
        p.angle += p.angularSpeed * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    for (int i = 0; i < 4; ++i) {
        p.color[i] = clamp01(p.color[i] + p.deltaColor[i] * dt);
    }
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    if (!m_config.rotationIsDirection || m_config.emitterType != ParticleConfig::EmitterType::Gravity) {
        p.rotation += p.deltaRotation * dt;
    }
}

void ParticleSystem::update(float dt) {
    for (std::size_t i = 0; i < m_count;) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) {
            p = m_particles[m_count - 1];
            --m_count;
            continue;
        }
        advance(p, dt);
        ++i;
    }
    if (m_active) {
        m_elapsed += dt;
        const auto max = static_cast<std::size_t>(m_config.maxParticles);
        if (m_count < max) {
            m_emitCounter += dt;
        }
        const double interval = 1.0 / static_cast<double>(m_emissionRate);
        while (m_count < max && m_emitCounter + kTimeEpsilon >= interval) {
            emitParticle();
            m_emitCounter -= interval;
        }
        if (m_config.duration >= 0.0f && m_elapsed + kTimeEpsilon >= m_config.duration) {
            stopSystem();
        }
    }
    if (isFinished()) {
        finish();
    }
}

void ParticleSystem::finish() {
    unscheduleUpdate();
    if (m_autoRemove && getParent() != nullptr) {
        // Alive until the end of the frame: this runs inside the node's own update.
        retain();
        autorelease();
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t /*flags*/) {
    if (m_count == 0 || getOpacity() == 0) {
        return;
    }
    float u[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (m_frame) {
        m_frame->getCornerUVs(u, v);
    }
    // Birth points back into the node's space.
    AffineTransform toNode;
    if (m_positionType == PositionType::Free) {
        toNode = getNodeToWorldTransform().inverted();
    } else if (m_positionType == PositionType::Relative) {
        toNode = getNodeToParentTransform().inverted();
    }
    const Color3B tint = getColor();
    const std::uint8_t opacity = getOpacity();
    static constexpr float kCornerX[4] = {-1.0f, 1.0f, -1.0f, 1.0f};  // bottom-left, bottom-right, top-left, top-right
    static constexpr float kCornerY[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < m_count; ++i) {
        const Particle& p = m_particles[i];
        const Vec2 center = toNode.apply(p.birth) + p.pos;
        const float half = p.size * 0.5f;
        const float radians = -degreesToRadians(p.rotation);  // clockwise on screen
        const float c = p.rotation == 0.0f ? 1.0f : std::cos(radians);
        const float s = p.rotation == 0.0f ? 0.0f : std::sin(radians);
        const Color4B color(toByte(p.color[0], tint.r), toByte(p.color[1], tint.g), toByte(p.color[2], tint.b),
                            toByte(p.color[3], opacity));
        Vertex* quad = &m_vertices[i * 4];
        for (int k = 0; k < 4; ++k) {
            const float x = kCornerX[k] * half;
            const float y = kCornerY[k] * half;
            quad[k].position = worldTransform.apply(center + Vec2(x * c - y * s, x * s + y * c));
            quad[k].u = u[k];
            quad[k].v = v[k];
            quad[k].color = color;
        }
    }
    renderer.drawTriangles(m_frame ? m_frame->getTexture() : nullptr, m_vertices.data(), m_count * 4,
                           m_indices.data(), m_count * 6, m_blend);
}

}  // namespace engine
