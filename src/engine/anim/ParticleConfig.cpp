#include "engine/anim/ParticleConfig.h"

#include <cmath>
#include <cstdlib>

#include "engine/math/NumberConvert.h"

namespace engine {

namespace {

// GL blend factor the files use for "one".
constexpr int kBlendOne = 1;

bool isNumeric(const Value& v) {
    switch (v.getType()) {
        case Value::Type::Integer:
        case Value::Type::Float:
        case Value::Type::Double:
        case Value::Type::Boolean:
            return true;
        case Value::Type::String: {
            const std::string s = v.asString();
            char* end = nullptr;
            std::strtod(s.c_str(), &end);
            return !s.empty() && end != nullptr && *end == '\0';
        }
        default:
            return false;
    }
}

class Reader {
public:
    Reader(const ValueMap& map, std::string& error) : m_map(map), m_error(error) {}

    // Keeps `out` when the key is absent; a present key that is no number (or NaN, an infinity,
    // a number beyond float range) is an error.
    bool number(const char* key, float& out) {
        const auto it = m_map.find(key);
        if (it == m_map.end()) {
            return true;
        }
        if (!isNumeric(it->second) || !toFloat(it->second.asDouble(), out)) {
            m_error = std::string("\"") + key + "\" is not a number";
            return false;
        }
        return true;
    }

    bool color(const char* prefix, ParticleConfig::Color4F& out) {
        const std::string p(prefix);
        return number((p + "Red").c_str(), out.r) && number((p + "Green").c_str(), out.g) &&
               number((p + "Blue").c_str(), out.b) && number((p + "Alpha").c_str(), out.a);
    }

    bool has(const char* key) const { return m_map.count(key) != 0; }
    const Value& get(const char* key) const {
        const auto it = m_map.find(key);
        return it == m_map.end() ? Value::null() : it->second;
    }

private:
    const ValueMap& m_map;
    std::string& m_error;
};

}  // namespace

bool ParticleConfig::fromDictionary(const ValueMap& dictionary, ParticleConfig& out, std::string& error) {
    error.clear();
    out = ParticleConfig();
    Reader r(dictionary, error);
    ParticleConfig& c = out;

    float maxParticles = 0.0f;
    float emitterType = 0.0f;
    float positionType = 0.0f;
    float rotationIsDir = 0.0f;
    float blendDestination = 0.0f;
    const bool ok =
        r.number("maxParticles", maxParticles) && r.number("duration", c.duration) &&
        r.number("emitterType", emitterType) && r.number("positionType", positionType) &&
        r.number("particleLifespan", c.lifespan) && r.number("particleLifespanVariance", c.lifespanVariance) &&
        r.number("angle", c.angle) && r.number("angleVariance", c.angleVariance) &&
        r.number("sourcePositionVariancex", c.sourcePositionVariance.x) &&
        r.number("sourcePositionVariancey", c.sourcePositionVariance.y) &&
        r.number("startParticleSize", c.startSize) && r.number("startParticleSizeVariance", c.startSizeVariance) &&
        r.number("finishParticleSize", c.finishSize) &&
        r.number("finishParticleSizeVariance", c.finishSizeVariance) && r.number("rotationStart", c.rotationStart) &&
        r.number("rotationStartVariance", c.rotationStartVariance) && r.number("rotationEnd", c.rotationEnd) &&
        r.number("rotationEndVariance", c.rotationEndVariance) && r.color("startColor", c.startColor) &&
        r.color("startColorVariance", c.startColorVariance) && r.color("finishColor", c.finishColor) &&
        r.color("finishColorVariance", c.finishColorVariance) && r.number("gravityx", c.gravity.x) &&
        r.number("gravityy", c.gravity.y) && r.number("speed", c.speed) && r.number("speedVariance", c.speedVariance) &&
        r.number("radialAcceleration", c.radialAcceleration) &&
        r.number("radialAccelVariance", c.radialAccelerationVariance) &&
        r.number("tangentialAcceleration", c.tangentialAcceleration) &&
        r.number("tangentialAccelVariance", c.tangentialAccelerationVariance) &&
        r.number("rotationIsDir", rotationIsDir) && r.number("maxRadius", c.maxRadius) &&
        r.number("maxRadiusVariance", c.maxRadiusVariance) && r.number("minRadius", c.minRadius) &&
        r.number("minRadiusVariance", c.minRadiusVariance) && r.number("rotatePerSecond", c.rotatePerSecond) &&
        r.number("rotatePerSecondVariance", c.rotatePerSecondVariance) &&
        r.number("blendFuncDestination", blendDestination);
    if (!ok) {
        return false;
    }
    if (!r.has("maxParticles") || maxParticles < 1.0f) {
        error = "\"maxParticles\" is missing or below 1";
        return false;
    }
    if (!toInt(static_cast<double>(maxParticles), c.maxParticles)) {
        error = "\"maxParticles\" is beyond the int range";
        return false;
    }
    if (c.lifespan <= 0.0f) {
        error = "\"particleLifespan\" is missing or not above 0";
        return false;
    }
    if (emitterType != 0.0f && emitterType != 1.0f) {
        error = "\"emitterType\" is neither 0 (gravity) nor 1 (radial)";
        return false;
    }
    c.emitterType = emitterType == 1.0f ? EmitterType::Radial : EmitterType::Gravity;
    if (positionType != 0.0f && positionType != 1.0f && positionType != 2.0f) {
        error = "\"positionType\" is not 0 (free), 1 (relative) or 2 (grouped)";
        return false;
    }
    c.positionType = positionType == 2.0f ? PositionType::Grouped
                     : positionType == 1.0f ? PositionType::Relative
                                            : PositionType::Free;
    c.rotationIsDirection = rotationIsDir != 0.0f;
    int blendFactor = 0;
    if (!toInt(static_cast<double>(blendDestination), blendFactor)) {
        error = "\"blendFuncDestination\" is not a blend factor";
        return false;
    }
    c.blend = blendFactor == kBlendOne ? BlendMode::Additive : BlendMode::Alpha;

    const Value& texture = r.get("textureFileName");
    if (!texture.isNull() && texture.getType() != Value::Type::String) {
        error = "\"textureFileName\" is not a string";
        return false;
    }
    c.textureFileName = texture.asString();
    c.hasEmbeddedTexture = !r.get("textureImageData").asString().empty();
    return true;
}

}  // namespace engine
