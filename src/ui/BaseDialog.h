#pragma once

#include <string>
#include <vector>

#include "ui/BaseLayer.h"

namespace engine {
class Scale9Sprite;
class Sprite;
}  // namespace engine

/// The base of the modal dialogs opened through LayerHandler: the open/close cycle with its
/// animations, the resources loaded on open (at once, or one sprite sheet per frame with a
/// spinner) and unloaded on removal, the per-open dialog parameter and the darkening mask.
///
/// Cycle: toOpenLayer (rebuild: resetView, initResource, load, initView, open animation,
/// onLayerOpened) ... toCloseLayer (close animation, onLayerClosed: view torn down, the close
/// callback run once, 0.01 s later onLayerRemoved: resources unloaded, LayerHandler::close
/// parks the dialog). The same object is opened again on the next open.
///
/// Subclasses: set the open style and flags in the constructor, push resources in initResource
/// (and set m_asyncLoad for sheets loaded in the background), build the view with initCSB in
/// initView, forget their widget pointers in resetView. Main thread only.
class BaseDialog : public BaseLayer {
public:
    enum OpenStyle : int {
        OPEN_STYLE_NONE = 0,
        OPEN_STYLE_LEFT = 1,
        OPEN_STYLE_RIGHT = 2,
        OPEN_STYLE_POP = 3,
    };
    enum ResourceType : int {
        RESOURCE_IMAGE = 1,
        RESOURCE_PLIST = 2,
        RESOURCE_ARMATURE = 3,
    };
    struct LayerResource {
        /// A file name for images, a base name for sheets and skeletons (see ResourceHandler).
        std::string fileName;
        int type = RESOURCE_IMAGE;
        bool loadOnOpen = true;
        bool unloadOnClose = true;
    };

    static constexpr const char* kLoadingFrame = "common/circle_progress.png";
    static constexpr int kLoadingZOrder = 99;
    /// Seconds: slide of the left/right styles, the pause before the opened/closed hooks, the
    /// wait before onLayerRemoved; spinner step (and its degrees).
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kSettleSeconds = 0.01f;
    static constexpr float kLoadingStepSeconds = 0.1f;
    static constexpr float kLoadingStepDegrees = 30.0f;
    static constexpr float kPopStartScale = 0.8f;

    bool init() override;
    void onClickClosed(engine::Ref* sender) override;

    // [SECTION] Cycle
    virtual void initResource() = 0;
    virtual void initView() = 0;
    virtual void resetView() = 0;
    virtual void updateView() {}
    virtual void willClosing() {}
    virtual void toOpenLayer();
    /// true: with the close animation.
    virtual void toCloseLayer(bool animated);
    virtual void setMaskVisible(bool visible);
    virtual int getDialogParam() const { return m_dialogParam; }
    virtual void setDialogParam(int param) { m_dialogParam = param; }
    virtual void runCloseAction();
    virtual void runOpenAction();
    virtual void onLayerOpened();
    virtual void onLayerClosed();
    virtual void onLayerRemoved(float dt);
    virtual void setLoadingVisible(bool visible);
    virtual void scheduleLoading(float dt);
    virtual void toloadResourceSync();
    virtual void toloadResourceAsync();
    virtual void unloadResource();

    // [SECTION] Settings and state
    int getOpenStyle() const { return m_openStyle; }
    void setOpenStyle(int style) { m_openStyle = style; }
    float getPopDuration() const { return m_popDuration; }
    void setPopDuration(float seconds) { m_popDuration = seconds; }
    bool isMaskVisible() const { return m_showMask; }
    engine::Scale9Sprite* getMask() const { return m_mask; }
    engine::Sprite* getLoadingSprite() const { return m_loading; }
    /// The table layer is hidden while this dialog shows (the back key shows it again).
    bool isHideGame() const { return m_hideGame; }
    bool isAsyncLoad() const { return m_asyncLoad; }
    bool isClosing() const { return m_isClosing; }
    const std::vector<LayerResource>& getResources() const { return m_resources; }

protected:
    /// Appends a resource loaded on open and unloaded on removal.
    void addResource(const std::string& fileName, int type);

    int m_dialogParam = -1;
    engine::Scale9Sprite* m_mask = nullptr;   // a child while set
    engine::Sprite* m_loading = nullptr;      // a child while set
    int m_openStyle = OPEN_STYLE_POP;
    float m_popDuration = 0.3f;
    bool m_showMask = true;
    bool m_hideGame = false;
    bool m_asyncLoad = false;
    std::vector<LayerResource> m_resources;
    int m_nextResourceIndex = 0;

private:
    /// The rest of the open after the resources: observers, view, animation.
    void finishOpen();

    /// Bumped by every toOpenLayer and onLayerClosed, so that a background load of an earlier
    /// open does not build the view of a later one.
    unsigned m_openSerial = 0;
    /// Set from toCloseLayer until the next open: a second close (a double tap) is ignored.
    bool m_isClosing = false;
};
