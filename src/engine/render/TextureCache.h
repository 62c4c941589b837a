#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class Image;
class Texture2D;

/// Textures loaded from image files, keyed by full path (names are resolved through the search
/// paths first). The cache holds one reference to each texture; whoever draws a texture retains
/// it (sprites, sprite frames), so `getReferenceCount() == 1` means only the cache holds it and
/// removing it frees the pixels.
///
/// Asynchronous loads read and decode on one worker thread; the texture is created and the
/// callbacks run on the main thread, on a later frame, through the scheduler's main-thread queue
/// (the main loop must be running). A callback receives null when the file could not be loaded.
/// Everything else is main thread only. Created on first use, never destroyed.
class TextureCache {
public:
    using AsyncCallback = std::function<void(Texture2D* texture)>;

    static TextureCache* getInstance();

    /// The cached texture of `name`, loading it now when missing; null (logged) when the file is
    /// missing or not a PNG/JPEG.
    Texture2D* addImage(const std::string& name);
    /// Adds a texture of already decoded pixels under `key` (replacing nothing: an existing
    /// texture of that key is returned instead).
    Texture2D* addImage(Image image, const std::string& key);
    /// Loads `name` on the worker thread; `callback` runs on the main thread once it is ready,
    /// also when it was cached already. Requests for a file already on its way share one load.
    void addImageAsync(const std::string& name, AsyncCallback callback);
    /// Drops the callbacks of pending loads of `name` (the loads still fill the cache).
    void unbindImageAsync(const std::string& name);

    /// Lookup by key: a full path, or a name that resolves to one. Null when not cached.
    Texture2D* getTextureForKey(const std::string& key) const;
    /// The cache key of a texture, "" when it is not in the cache.
    std::string getTextureFilePath(const Texture2D* texture) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    /// Removes every texture that only the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();

    std::size_t getTextureCount() const { return m_textures.size(); }
    /// Loads requested but not yet completed on the main thread.
    std::size_t getPendingAsyncCount() const { return m_pending.size(); }
    /// One line per texture ("path" rc=N W x H => K KB) and a total line.
    std::string getCachedTextureInfo() const;

private:
    TextureCache() = default;

    std::string keyFor(const std::string& name) const;
    void startWorker();
    void workerLoop();
    void finishAsync(const std::string& path, const std::shared_ptr<Image>& image);

    std::map<std::string, Texture2D*> m_textures;
    std::map<std::string, std::vector<AsyncCallback>> m_pending;

    std::mutex m_queueMutex;
    std::condition_variable m_queueReady;
    std::deque<std::string> m_queue;
    std::unique_ptr<std::thread> m_worker;
};

}  // namespace engine
