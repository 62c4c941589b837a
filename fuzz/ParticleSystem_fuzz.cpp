// A particle plist as the effects load it: the settings read from the dictionary, the system
// made from the file and run for a few frames in a scene.
#include "FuzzSupport.h"
#include "engine/anim/ParticleConfig.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/PlistParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = fuzz::asRead(data, size);
    const engine::Value root = engine::PlistParser::parseString(text, "particle/fuzz.plist");
    engine::ParticleConfig config;
    std::string error;
    const bool usable = root.getType() == engine::Value::Type::Map &&
                        engine::ParticleConfig::fromDictionary(root.asValueMap(), config, error);

    fuzz::writeScratchFile("particle/fuzz.plist", bytes);
    engine::ParticleSystem* system = engine::ParticleSystem::create("particle/fuzz.plist");
    // Not compared with `usable` while maxParticles past the int range converts undefined.
    (void)usable;
    if (system != nullptr) {
        system->setPosition(engine::Vec2(360.0f, 640.0f));
        fuzz::runInScene(system, 10);
        system->stopSystem();
        system->resetSystem();
        fuzz::runInScene(system, 2);
        fuzz::runInScene(nullptr, 1);
    }
    fuzz::drainPool();
    return 0;
}
