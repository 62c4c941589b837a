#include "ParticleAssets.h"

#include <cstdio>
#include <utility>

#include "AssetFile.h"
#include "EffectPainter.h"
#include "Surface.h"
#include "engine/anim/ParticleConfig.h"
#include "engine/render/PlistParser.h"

namespace assetgen {
namespace {

struct Setting {
    const char* key;
    double value;
};

struct Effect {
    const char* name;
    Surface (*picture)();
    std::vector<Setting> settings;
};

Surface sparklePicture() {
    return EffectPainter::sparkle(32, Colour::hex(0xFFFFFF));
}

Surface dotPicture() {
    return EffectPainter::dot(64);
}

std::vector<Effect> effects() {
    return {
        {"trophyloading_1",
         sparklePicture,
         {{"maxParticles", 36},
          {"particleLifespan", 0.9},
          {"particleLifespanVariance", 0.3},
          {"duration", -1},
          {"emitterType", 0},
          {"positionType", 1},
          {"angle", 90},
          {"angleVariance", 12},
          {"speed", 45},
          {"speedVariance", 14},
          {"gravityx", 0},
          {"gravityy", 20},
          {"sourcePositionVariancex", 70},
          {"sourcePositionVariancey", 3},
          {"startParticleSize", 17},
          {"startParticleSizeVariance", 6},
          {"finishParticleSize", 4},
          {"finishParticleSizeVariance", 2},
          {"rotationStart", 0},
          {"rotationStartVariance", 45},
          {"rotationEnd", 90},
          {"rotationEndVariance", 45},
          {"startColorRed", 1},
          {"startColorGreen", 0.92},
          {"startColorBlue", 0.55},
          {"startColorAlpha", 1},
          {"startColorVarianceGreen", 0.05},
          {"startColorVarianceBlue", 0.15},
          {"finishColorRed", 1},
          {"finishColorGreen", 0.75},
          {"finishColorBlue", 0.25},
          {"finishColorAlpha", 0},
          {"blendFuncSource", 770},
          {"blendFuncDestination", 1}}},
        {"crown_tail_1",
         dotPicture,
         {{"maxParticles", 90},
          {"particleLifespan", 0.55},
          {"particleLifespanVariance", 0.15},
          {"duration", -1},
          {"emitterType", 0},
          {"positionType", 0},
          {"angle", 0},
          {"angleVariance", 180},
          {"speed", 18},
          {"speedVariance", 10},
          {"gravityx", 0},
          {"gravityy", -25},
          {"sourcePositionVariancex", 6},
          {"sourcePositionVariancey", 6},
          {"startParticleSize", 24},
          {"startParticleSizeVariance", 6},
          {"finishParticleSize", 6},
          {"finishParticleSizeVariance", 3},
          {"startColorRed", 1},
          {"startColorGreen", 0.8},
          {"startColorBlue", 0.3},
          {"startColorAlpha", 0.8},
          {"startColorVarianceGreen", 0.06},
          {"startColorVarianceBlue", 0.1},
          {"startColorVarianceAlpha", 0.05},
          {"finishColorRed", 1},
          {"finishColorGreen", 0.55},
          {"finishColorBlue", 0.12},
          {"finishColorAlpha", 0},
          {"blendFuncSource", 770},
          {"blendFuncDestination", 1}}},
    };
}

std::string plistText(const Effect& effect) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (const Setting& s : effect.settings) {
        char value[32];
        std::snprintf(value, sizeof value, "%g", s.value);
        out += std::string("  <key>") + s.key + "</key><real>" + value + "</real>\n";
    }
    out += std::string("  <key>textureFileName</key><string>") + effect.name + ".png</string>\n</dict>\n</plist>\n";
    return out;
}

}  // namespace

bool ParticleAssets::write(const std::string& folder) {
    bool ok = true;
    for (const Effect& effect : effects()) {
        const std::string text = plistText(effect);
        engine::ParticleConfig config;
        std::string error;
        const engine::Value root = engine::PlistParser::parseString(text, effect.name);
        if (root.getType() != engine::Value::Type::Map ||
            !engine::ParticleConfig::fromDictionary(root.asValueMap(), config, error)) {
            std::fprintf(stderr, "assetgen: the particle effect %s is malformed: %s\n", effect.name, error.c_str());
            ok = false;
            continue;
        }
        const std::string base = folder + "/particle/" + effect.name;
        const std::vector<unsigned char> png = effect.picture().encodePng();
        if (png.empty() || !AssetFile::writeImage(base + ".png", png) || !AssetFile::writeData(base + ".plist", text)) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", base.c_str());
            ok = false;
            continue;
        }
        std::printf("particle/%s: %.0f particles per second%s\n", effect.name, config.emissionRate(),
                    AssetFile::encryptsImages() ? " (picture encrypted)" : "");
    }
    return ok;
}

std::vector<std::string> ParticleAssets::names() {
    std::vector<std::string> out;
    for (const Effect& effect : effects()) {
        out.emplace_back(effect.name);
    }
    return out;
}

}  // namespace assetgen
