#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"

/// Loads and releases the resources that dialogs and scenes declare, on the engine's texture
/// cache, sprite-frame cache and armature data manager. Resource kinds by base name:
///   sprite sheet         base + ".plist" (frames) and base + ".png" (texture)
///   skeletal animation   base + ".ExportJson" (data) and base + "0.png" (its first texture)
///   image                the name as given
/// Names are resolved to full paths through the search paths; a texture is only released when
/// the cache alone holds it (reference count 1), so releasing something still on screen keeps
/// it (logged). Missing files are logged by the engine and otherwise ignored.
///
/// A reference-counted singleton: created on first use, never destroyed; it keeps no state of
/// its own. Main thread only; asynchronous loads complete on the main thread.
class ResourceHandler : public engine::Ref {
public:
    using LoadCallback = std::function<void()>;

    static ResourceHandler* getInstance();

    // [SECTION] Images
    /// Loads the image into the texture cache now. False when it cannot be loaded.
    bool toloadImage(const std::string& path);
    /// Removes the cached texture when only the cache holds it; a texture still held elsewhere
    /// stays and "QQQ unloadImage fail reference count than one <full path>" is logged; a
    /// texture not cached is ignored.
    void unloadImage(const std::string& path);
    /// The reference count of the cached texture, 0 when it is not cached.
    unsigned getTextureReferenceCount(const std::string& path) const;

    // [SECTION] Sprite sheets
    /// Adds the frames of base + ".plist" now (its texture loads with them).
    bool toloadPlistWithFileName(const std::string& base);
    bool toloadPlist(const std::string& plist);
    /// toloadPlistAsync(base + ".plist", base + ".png", callback).
    void toloadPlistAsyncWithFileName(const std::string& base, LoadCallback callback);
    /// Loads the png on the texture cache's worker; on a later frame (main thread) adds the
    /// plist's frames with it and calls `callback`. A png that cannot be loaded adds no frames
    /// (logged) and still calls `callback`, so that a chain of loads goes on.
    void toloadPlistAsync(const std::string& plist, const std::string& png, LoadCallback callback);
    /// unloadPlist(base + ".plist", base + ".png").
    void unloadPlistWithFileName(const std::string& base);
    /// Removes the plist's frames, then unloadImage(png).
    void unloadPlist(const std::string& plist, const std::string& png);

    // [SECTION] Skeletal animations
    /// Registers base + ".ExportJson" with the armature data manager now.
    bool toloadArmatureWithFileName(const std::string& base);
    bool toloadArmature(const std::string& file);
    /// unloadArmature(base + ".ExportJson", base + "0.png").
    void unloadArmatureWithFileName(const std::string& base);
    /// Removes the file's animation data (and its sheets' frames), then unloadImage(png).
    void unloadArmature(const std::string& file, const std::string& png);

    // [SECTION] Themes and diagnostics
    /// Releases the table backgrounds "background/game_bg_<i>.jpg" (1..23) other than the current
    /// table, and the player's photo unless it is the current table (table 0).
    void unloadThemeTable();
    /// Logs the texture cache's summary 0.01 s from now (timer "delay_print_textures" on this
    /// object); calls within that time give one entry.
    void printTexturesInfo();

private:
    ResourceHandler() = default;
    ~ResourceHandler() override = default;  // never called: the singleton lives until the process ends

    /// The full path of `name`, or `name` itself when it cannot be resolved.
    static std::string resolve(const std::string& name);
};
