// Property lists and sprite sheets: any text through the plist parser, a sheet's frames into the
// sprite-frame cache (sprites made of them and drawn), and the game's plist queries on the file.
#include "FuzzSupport.h"
#include "engine/render/Image.h"
#include "engine/render/PlistParser.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "util/PlistReader.h"

namespace {

// Touches every value of the tree the way readers do.
void walk(const engine::Value& value, int depth) {
    value.asBool();
    value.asInt();
    value.asFloat();
    value.asDouble();
    value.asString();
    if (depth > 8) {
        return;
    }
    if (value.getType() == engine::Value::Type::Map) {
        for (const auto& entry : value.asValueMap()) walk(entry.second, depth + 1);
    } else if (value.getType() == engine::Value::Type::Vector) {
        for (const engine::Value& element : value.asValueVector()) walk(element, depth + 1);
    }
}

engine::Texture2D* sheetTexture() {
    static engine::RefPtr<engine::Texture2D> texture = [] {
        engine::Image image;
        image.initWithColor(64, 32, engine::Color4B(200, 100, 50, 255));
        return engine::RefPtr<engine::Texture2D>(engine::Texture2D::createWithImage(std::move(image)));
    }();
    return texture.get();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = fuzz::asRead(data, size);

    const engine::Value root = engine::PlistParser::parseString(text, "fuzz.plist");
    walk(root, 0);

    // As a sprite sheet: every frame it gives makes a sprite that is drawn once.
    fuzz::writeScratchFile("fuzz.plist", bytes);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    if (cache->addSpriteFramesWithFile("fuzz.plist", sheetTexture()) && root.getType() == engine::Value::Type::Map) {
        engine::Node* sheet = engine::Node::create();
        const auto frames = root.asValueMap().find("frames");
        if (frames != root.asValueMap().end() && frames->second.getType() == engine::Value::Type::Map) {
            int count = 0;
            for (const auto& frame : frames->second.asValueMap()) {
                if (++count > 16) break;
                if (engine::SpriteFrame* found = cache->getSpriteFrameByName(frame.first)) {
                    sheet->addChild(engine::Sprite::createWithSpriteFrame(found));
                }
            }
        }
        fuzz::runInScene(sheet, 1);
    }
    cache->removeSpriteFramesFromFile("fuzz.plist");

    // The game's queries on the same file.
    PlistReader* reader = PlistReader::getInstance();
    reader->readPlistFile2Map("fuzz.plist");
    reader->readPlistFile2Vector("fuzz.plist");
    for (const char* key : {"frames", "metadata", "version", "items", "a"}) {
        reader->getStringFromFile("fuzz.plist", key);
        reader->getValueMapFromFile("fuzz.plist", key);
        reader->getValueVectorFromFile("fuzz.plist", key);
        for (const int index : {-1, 0, 1, 1000000}) {
            reader->getStringFromValueVector("fuzz.plist", key, index);
        }
    }
    fuzz::drainPool();
    return 0;
}
