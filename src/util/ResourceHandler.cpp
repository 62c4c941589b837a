#include "util/ResourceHandler.h"

#include <utility>

#include "engine/anim/ArmatureDataManager.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "player/UDManager.h"
#include "theme/ThemesManager.h"

namespace {

constexpr const char* kPrintTimerKey = "delay_print_textures";
constexpr float kPrintDelay = 0.01f;  // seconds

}  // namespace

ResourceHandler* ResourceHandler::getInstance() {
    static ResourceHandler* instance = new ResourceHandler();
    return instance;
}

std::string ResourceHandler::resolve(const std::string& name) {
    const std::string full = engine::FileUtils::getInstance()->fullPathForFilename(name);
    return full.empty() ? name : full;
}

// [SECTION] Images

bool ResourceHandler::toloadImage(const std::string& path) {
    return engine::TextureCache::getInstance()->addImage(resolve(path)) != nullptr;
}

void ResourceHandler::unloadImage(const std::string& path) {
    if (path.empty()) {
        return;
    }
    const std::string full = resolve(path);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    engine::Texture2D* texture = cache->getTextureForKey(full);
    if (texture == nullptr) {
        return;
    }
    if (texture->getReferenceCount() == 1) {
        cache->removeTexture(texture);
    } else {
        engine::log("QQQ unloadImage fail reference count than one %s", full.c_str());
    }
}

unsigned ResourceHandler::getTextureReferenceCount(const std::string& path) const {
    if (path.empty()) {
        return 0;
    }
    const engine::Texture2D* texture = engine::TextureCache::getInstance()->getTextureForKey(resolve(path));
    return texture == nullptr ? 0 : texture->getReferenceCount();
}

// [SECTION] Sprite sheets

bool ResourceHandler::toloadPlistWithFileName(const std::string& base) {
    return toloadPlist(base + ".plist");
}

bool ResourceHandler::toloadPlist(const std::string& plist) {
    return engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(resolve(plist));
}

void ResourceHandler::toloadPlistAsyncWithFileName(const std::string& base, LoadCallback callback) {
    toloadPlistAsync(base + ".plist", base + ".png", std::move(callback));
}

void ResourceHandler::toloadPlistAsync(const std::string& plist, const std::string& png, LoadCallback callback) {
    const std::string plistPath = resolve(plist);
    const std::string pngPath = resolve(png);
    engine::TextureCache::getInstance()->addImageAsync(
        pngPath, [plistPath, pngPath, callback = std::move(callback)](engine::Texture2D* texture) {
            if (texture != nullptr) {
                engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plistPath, texture);
            } else {
                engine::log(
                    "Korrath Error: %s could not be loaded, the frames of %s are not added by "
                    "ResourceHandler::toloadPlistAsync",
                    pngPath.c_str(), plistPath.c_str());
            }
            if (callback) {
                callback();
            }
        });
}

void ResourceHandler::unloadPlistWithFileName(const std::string& base) {
    unloadPlist(base + ".plist", base + ".png");
}

void ResourceHandler::unloadPlist(const std::string& plist, const std::string& png) {
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(resolve(plist));
    unloadImage(png);
}

// [SECTION] Skeletal animations

bool ResourceHandler::toloadArmatureWithFileName(const std::string& base) {
    return toloadArmature(base + ".ExportJson");
}

bool ResourceHandler::toloadArmature(const std::string& file) {
    return engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(resolve(file));
}

void ResourceHandler::unloadArmatureWithFileName(const std::string& base) {
    unloadArmature(base + ".ExportJson", base + "0.png");
}

void ResourceHandler::unloadArmature(const std::string& file, const std::string& png) {
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(resolve(file));
    unloadImage(png);
}

// [SECTION] Themes and diagnostics

void ResourceHandler::unloadThemeTable() {
    const int current = ThemesManager::getInstance()->getCardTableID();
    for (int table = 1; table <= ThemesManager::kCardTableMax; ++table) {
        if (table != current) {
            unloadImage("background/game_bg_" + std::to_string(table) + ".jpg");
        }
    }
    if (current != 0) {
        unloadImage(UDManager::getInstance()->getCustomBgPath());
    }
}

void ResourceHandler::printTexturesInfo() {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->unschedule(kPrintTimerKey, this);
    scheduler->scheduleOnce(
        [](float) {
            engine::log("Korrath TextureInfo: \n%s",
                        engine::TextureCache::getInstance()->getCachedTextureInfo().c_str());
        },
        this, kPrintDelay, kPrintTimerKey);
}
