/*
 * Resolves a picture name in a fixed order: a cached sprite frame wins over an image file of the
 * same name, and an empty node ends the chain. The frame cache is asked first, so a plain file
 * name never reaches the frame constructors.
 */
#include "ui/SpriteFactories.h"

#include "engine/core/Log.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

engine::Sprite* qor_CreateSprite(const std::string& name) {
    engine::Sprite* sprite = nullptr;
    if (engine::SpriteFrameCache::getInstance()->hasSpriteFrame(name)) {
        sprite = engine::Sprite::createWithSpriteFrameName(name);
    } else if (!name.empty()) {
        sprite = engine::Sprite::create(name);  // logs a missing file itself
    }
    if (sprite == nullptr) {
        sprite = engine::Sprite::create();
    }
    sprite->setName(name);
    return sprite;
}

engine::Scale9Sprite* qor_CreateScale9Sprite(const std::string& name, const engine::Size& size) {
    engine::Scale9Sprite* sprite = nullptr;
    if (engine::SpriteFrameCache::getInstance()->hasSpriteFrame(name)) {
        sprite = engine::Scale9Sprite::createWithSpriteFrameName(name);
    } else if (!name.empty()) {
        sprite = engine::Scale9Sprite::create(name);
    }
    if (sprite == nullptr) {
        engine::log("Korrath qor_CreateScale9Sprite can not load \"%s\"", name.c_str());
        sprite = engine::Scale9Sprite::create();
    }
    // A size with one side at 0, such as 200 x 0, is ignored as a whole and the nine-slice keeps
    // the size it was created with.
    if (size.width > 0.0f && size.height > 0.0f) {
        sprite->setPreferredSize(size);
    }
    return sprite;
}
