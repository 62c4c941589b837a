#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Widget.h"
#include "ui/NodeEx.h"

namespace engine {
class ImageView;
class Node;
class Sprite;
class Text;
}  // namespace engine

/// Free helpers of the screens: layout roots, breadth-first search by name, image views with
/// click handlers, the global click gate with the full-screen touch blocker shown while an ad
/// covers the game, and cache unloading.
///
/// A reference-counted singleton: created on first use, never destroyed. Main thread only.
class UIHelper : public engine::Ref {
public:
    using ClickCallback = std::function<void(engine::Ref* sender)>;

    /// Tag and z-order of the full-window blocker in the running scene.
    static constexpr int kTouchBlockerTag = 10101;
    static constexpr int kTouchBlockerZOrder = 10086;
    /// Action tag of the image buttons' press scaling.
    static constexpr int kClickActionTag = 10001;
    static constexpr const char* kImageClickSound = "audio_btn_click.mp3";

    static UIHelper* getInstance();

    // [SECTION] Geometry and layout roots
    /// Design width and height in points: 720 × 1280, or 1280 × 720 on a Chromebook.
    float getDefineWidth() const;
    float getDefineHeight() const;
    /// `raw`: the layout file's tree as designed. Otherwise laid out at the visible size, anchored
    /// at its centre and placed at the window centre. Null (logged by the loader) on failure.
    /// Autoreleased.
    engine::Node* getUIRootNode(const std::string& layoutFile, bool raw);
    /// Breadth-first: `root` itself, then its children level by level; the first node named so.
    static engine::Node* seekNodeByName(engine::Node* root, const std::string& name);

    // [SECTION] Image views and sprites
    /// Seeks the view and sets its visibility; with a callback, enables touch with `swallow` and
    /// routes clicks through onImageClick.
    engine::ImageView* initImageView(engine::Node* root, const std::string& name, ClickCallback callback = nullptr,
                                     bool visible = true, bool swallow = true);
    /// Runs `callback` with the sender (after the click sound) only while the click gate is open
    /// and no scroll is in progress.
    void onImageClick(engine::Ref* sender, const ClickCallback& callback);
    /// Seeks the view and shows it; with a callback, enables touch and routes its touch events
    /// through onButtonImageClick with `action` and the base scale 1.0. `once` closes the click
    /// gate on release (a one-shot button; whoever it opens re-opens the gate).
    engine::ImageView* initBtnImageView(engine::Node* root, const std::string& name, ClickCallback callback,
                                        int action = CLICK_ACTION_SCALE, bool once = false);
    /// onGuideButtonImageClick when the click gate is open.
    void onButtonImageClick(engine::Ref* sender, engine::Widget::TouchEventType type, const ClickCallback& callback,
                            int action, float scaleX, float scaleY, bool once = false);
    /// Press: click sound, the press action; release: callback (closing the gate first when
    /// `once`); cancel: scale back and open the click gate.
    void onGuideButtonImageClick(engine::Ref* sender, engine::Widget::TouchEventType type,
                                 const ClickCallback& callback, int action, float scaleX, float scaleY, bool once);
    /// Seeks the sprite and sets its visibility.
    engine::Sprite* initSprite(engine::Node* root, const std::string& name, bool visible = true);
    /// A sprite of the frame, or null when the frame is not cached. Autoreleased.
    static engine::Sprite* createSpriteByFrameName(const std::string& frameName);
    /// Seeks the text; gives it the current language's font and shrinks its text to fit its box.
    engine::Text* initText(engine::Node* root, const std::string& name);
    /// An empty name hides the view; otherwise loads the picture (resType 1 sprite frame, 0
    /// file). With `resize` the view takes the picture's size times the content scale factor.
    void loadImageTexture(engine::ImageView* view, const std::string& name, bool resize, int resType);

    // [SECTION] Timelines and caches
    /// Stops the node's actions, runs the file's timeline on it playing `animationName`;
    /// `callback` at the last frame. Null when the file has no such timeline or animation.
    engine::Action* playStudioAction(engine::Node* node, const std::string& layoutFile,
                                     const std::string& animationName, bool loop,
                                     std::function<void()> callback = nullptr);
    /// Drops the file's texture from the texture cache when nothing else holds it.
    void unloadImageCache(const std::string& file);
    /// Drops the skeletal-animation data of the file.
    void unloadArmature(const std::string& file);

    // [SECTION] Click gate
    /// Removes the running scene's blocker (tag 10101) and stores `enabled` as the click gate;
    /// when disabling, adds a full-window, touch-swallowing transparent image view there.
    void setTouchEnable(bool enabled);
    /// The click gate: image-view clicks run only while it is open.
    bool getTouchEnable() const { return m_clickGate; }
    bool isScrolling() const { return m_scrolling; }
    void setScrolling(bool scrolling) { m_scrolling = scrolling; }

private:
    UIHelper() = default;
    ~UIHelper() override = default;  // never called: the singleton lives until the process ends

    bool m_clickGate = true;
    bool m_scrolling = false;
};
