#include "engine/render/TextureCache.h"

#include <cstdio>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"

namespace engine {
namespace {

// Safe from the worker thread: the scheduler's queue is locked.
void runOnMainThread(std::function<void()> function) {
    Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(function));
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache* instance = new TextureCache();
    return instance;
}

std::string TextureCache::keyFor(const std::string& name) const {
    if (name.empty()) {
        return std::string();
    }
    if (m_textures.count(name) != 0) {
        return name;
    }
    return FileUtils::getInstance()->fullPathForFilename(name);
}

Texture2D* TextureCache::addImage(const std::string& name) {
    const std::string path = keyFor(name);
    if (path.empty()) {
        log("TextureCache: %s not found", name.c_str());
        return nullptr;
    }
    if (auto it = m_textures.find(path); it != m_textures.end()) {
        return it->second;
    }
    Image image;
    if (!image.initWithImageFile(path)) {
        return nullptr;  // Image logged why
    }
    return addImage(std::move(image), path);
}

Texture2D* TextureCache::addImage(Image image, const std::string& key) {
    if (key.empty()) {
        log("TextureCache: a texture needs a key");
        return nullptr;
    }
    if (auto it = m_textures.find(key); it != m_textures.end()) {
        return it->second;
    }
    Texture2D* texture = createObject<Texture2D>(std::move(image));
    if (texture == nullptr) {
        log("TextureCache: cannot make a texture for %s", key.c_str());
        return nullptr;
    }
    texture->retain();  // the cache's own reference; the autorelease one goes with the frame
    texture->setPath(key);
    texture->setContentScale(static_cast<float>(FileUtils::getInstance()->contentScaleOfPath(key)));
    m_textures[key] = texture;
    return texture;
}

void TextureCache::addImageAsync(const std::string& name, AsyncCallback callback) {
    const std::string path = keyFor(name);
    if (path.empty()) {
        log("TextureCache: %s not found", name.c_str());
        runOnMainThread([callback]() {
            if (callback) callback(nullptr);
        });
        return;
    }
    if (auto it = m_textures.find(path); it != m_textures.end()) {
        RefPtr<Texture2D> texture(it->second);
        runOnMainThread([callback, texture]() {
            if (callback) callback(texture.get());
        });
        return;
    }
    auto pending = m_pending.find(path);
    if (pending != m_pending.end()) {
        pending->second.push_back(std::move(callback));
        return;
    }
    m_pending[path].push_back(std::move(callback));
    startWorker();
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_queue.push_back(path);
    }
    m_queueReady.notify_one();
}

void TextureCache::unbindImageAsync(const std::string& name) {
    auto it = m_pending.find(keyFor(name));
    if (it != m_pending.end()) {
        for (AsyncCallback& callback : it->second) {
            callback = nullptr;
        }
    }
}

void TextureCache::startWorker() {
    if (!m_worker) {
        // Never joined: the cache lives until the process ends, the thread with it.
        m_worker = std::make_unique<std::thread>([this]() { workerLoop(); });
    }
}

void TextureCache::workerLoop() {
    for (;;) {
        std::string path;
        {
            std::unique_lock<std::mutex> lock(m_queueMutex);
            m_queueReady.wait(lock, [this]() { return !m_queue.empty(); });
            path = std::move(m_queue.front());
            m_queue.pop_front();
        }
        auto image = std::make_shared<Image>();
        image->initWithImageFile(path);
        runOnMainThread([this, path, image]() { finishAsync(path, image); });
    }
}

void TextureCache::finishAsync(const std::string& path, const std::shared_ptr<Image>& image) {
    auto pending = m_pending.find(path);
    if (pending == m_pending.end()) {
        return;
    }
    std::vector<AsyncCallback> callbacks = std::move(pending->second);
    m_pending.erase(pending);

    Texture2D* texture = nullptr;
    if (auto it = m_textures.find(path); it != m_textures.end()) {
        texture = it->second;  // loaded synchronously meanwhile
    } else if (image->isValid()) {
        texture = addImage(std::move(*image), path);
    }
    RefPtr<Texture2D> keep(texture);  // a callback may remove it from the cache
    for (AsyncCallback& callback : callbacks) {
        if (callback) {
            callback(texture);
        }
    }
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = m_textures.find(key);
    if (it == m_textures.end()) {
        it = m_textures.find(keyFor(key));
    }
    return it == m_textures.end() ? nullptr : it->second;
}

std::string TextureCache::getTextureFilePath(const Texture2D* texture) const {
    for (const auto& [key, cached] : m_textures) {
        if (cached == texture) {
            return key;
        }
    }
    return std::string();
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (texture == nullptr) {
        return;
    }
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        if (it->second == texture) {
            m_textures.erase(it);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = m_textures.find(key);
    if (it == m_textures.end()) {
        it = m_textures.find(keyFor(key));
    }
    if (it != m_textures.end()) {
        Texture2D* texture = it->second;
        m_textures.erase(it);
        texture->release();
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second->getReferenceCount() == 1) {
            Texture2D* texture = it->second;
            it = m_textures.erase(it);
            texture->release();
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture2D*> textures;
    textures.swap(m_textures);
    for (auto& entry : textures) {
        entry.second->release();
    }
}

std::string TextureCache::getCachedTextureInfo() const {
    std::string info;
    std::size_t totalBytes = 0;
    char line[64];
    for (const auto& [key, texture] : m_textures) {
        const std::size_t bytes = texture->getMemoryBytes();
        totalBytes += bytes;
        info += "\"" + key + "\"";
        std::snprintf(line, sizeof(line), " rc=%u %d x %d => %zu KB\n", texture->getReferenceCount(),
                      texture->getPixelsWide(), texture->getPixelsHigh(), bytes / 1024);
        info += line;
    }
    std::snprintf(line, sizeof(line), "TextureCache: %zu textures, %zu KB (%.2f MB)", m_textures.size(),
                  totalBytes / 1024, static_cast<double>(totalBytes) / (1024.0 * 1024.0));
    info += line;
    return info;
}

}  // namespace engine
