// An armature file (".ExportJson"): the reader on the text, then the file registered as the game
// does and every armature it holds built and played for a few frames.
#include "FuzzSupport.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/anim/ArmatureFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = fuzz::asRead(data, size);
    engine::ArmatureFile parsed;
    std::string error;
    const bool readable = engine::ArmatureFileReader::parse(text, parsed, error);

    fuzz::writeScratchFile("anim/fuzz.ExportJson", bytes);
    engine::ArmatureDataManager* manager = engine::ArmatureDataManager::getInstance();
    const bool added = manager->addArmatureFileInfo("anim/fuzz.ExportJson");
    FUZZ_CHECK(added == readable);
    if (added) {
        engine::Node* holder = engine::Node::create();
        int count = 0;
        for (const engine::ArmatureData& armature : parsed.armatures) {
            if (++count > 8) break;
            engine::Armature* node = engine::Armature::create(armature.name);
            FUZZ_CHECK(node != nullptr);
            for (const auto& movement : armature.movements) {
                node->play(movement.name);
            }
            if (!armature.movements.empty()) {
                node->play(armature.movements.front().name, engine::Armature::PlayMode::Loop);
            }
            holder->addChild(node);
        }
        fuzz::runInScene(holder, 4);
        fuzz::runInScene(nullptr, 1);
    }
    manager->removeArmatureFileInfo("anim/fuzz.ExportJson");
    fuzz::drainPool();
    return 0;
}
