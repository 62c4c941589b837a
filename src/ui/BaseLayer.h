#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "ui/NodeEx.h"

namespace engine {
class ActionTimeline;
class Layout;
class Scale9Sprite;
}  // namespace engine

/// The base of every screen: loads a layout file (its root, the panel "root" inside it and the
/// close button "close"), keeps the buttons whose touch is switched together, registers
/// localised texts, sprites and images so that they follow a language change, swallows touches
/// as a modal layer (closing on a tap outside the panel when asked), creates the darkening
/// masks and plays the layout file's timelines.
///
/// Full-window, touch enabled by default. A lookup of a node the layout lacks logs
/// "Korrath <layout>: no node "<name>"" and gives null; screens go on without that element.
/// Registered localised nodes are retained until they are unregistered or the registries are
/// cleared. Main thread only.
class BaseLayer : public NodeEx {
public:
    using CloseCallback = std::function<void(engine::Ref* sender)>;

    /// Names the layer base looks up in every layout.
    static constexpr const char* kNodePanel = "root";
    static constexpr const char* kNodeClose = "close";
    static constexpr const char* kNodeTitle = "title";
    static constexpr const char* kMaskFrame = "common/classic_com_shadow.png";
    static constexpr const char* kFullMaskImage = "background/game_bg_1.jpg";
    static constexpr unsigned char kMaskOpacity = 178;

    BaseLayer();
    ~BaseLayer() override;
    bool init() override;

    // [SECTION] Layout file
    /// Loads the layout laid out at the visible size and centred, finds the panel and the close
    /// button (bound to onClickClosed with the shrink effect, managed), and shows the title key's
    /// text in "title" when the key is not empty. False when the file cannot be loaded.
    bool initCSB(const std::string& layoutFile, const std::string& titleKey);
    /// The same for screens whose layout fills the window.
    bool initFullCSB(const std::string& layoutFile, const std::string& titleKey);
    engine::Node* getCsbRoot() const { return m_csbRoot; }
    engine::Node* getRootPanel() const { return m_rootPanel; }
    engine::Widget* getCloseButton() const { return m_closeBtn; }
    const std::string& getCsbFile() const { return m_csbFile; }

    /// Path lookup from `parent`, else the layout root, else the layer; a miss is logged.
    engine::Node* findChildByName(const std::string& path, engine::Node* parent = nullptr) override;
    /// Also switches the text to the current language's font, keeping its size.
    engine::Text* findTextByName(const std::string& name, engine::Node* parent = nullptr) override;
    /// Finds the view (or panel), then its text `textName`, and shows `key`'s text there.
    engine::Text* findImageViewWithMultiText(const std::string& name, engine::Node* parent,
                                             const std::string& textName, const std::string& key);
    engine::Text* findLayoutWithMultiText(const std::string& name, engine::Node* parent, const std::string& textName,
                                          const std::string& key);

    // [SECTION] Localised nodes
    /// Registries are filled only while this is set (off by default).
    void setRegisterMultiLang(bool enabled) { m_registerMultiLang = enabled; }
    bool isRegisterMultiLang() const { return m_registerMultiLang; }
    void addMultiLangText(engine::Text* text, const std::string& key);
    void addMultiLangSprite(engine::Sprite* sprite, const std::string& key);
    void addMultiLangImage(engine::ImageView* view, const std::string& key);
    void removeMultiLangText(engine::Text* text);
    void removeMultiLangSprite(engine::Sprite* sprite);
    void removeMultiLangImage(engine::ImageView* view);
    void clearMultiLangText() { m_multiLangTexts.clear(); }
    void clearMultiLangSprite() { m_multiLangSprites.clear(); }
    void clearMultiLangImage() { m_multiLangImages.clear(); }
    /// Re-applies every registry in the current language.
    virtual void msgChangeLanguage(engine::Ref* sender);

    // [SECTION] Managed widgets
    void addButtonManage(engine::Widget* widget);
    void addLayoutManage(engine::Layout* layout, WidgetCallback callback, int effect);
    void addImageViewManage(engine::ImageView* view, WidgetCallback callback, int effect);
    virtual void setButtonsTouchEnabled(bool enabled);
    std::size_t getManagedWidgetCount() const { return m_managedWidgets.size(); }

    // [SECTION] Dialog hooks
    virtual void onInit() {}
    virtual void setCloseCallback(CloseCallback callback) { m_closeCallback = std::move(callback); }
    /// Observes "msg_app_change_language" (once; calling again replaces the observer).
    virtual void addNotificationObserver();
    virtual void onClickClosed(engine::Ref* sender);
    /// Rewarded-video hooks of the screens offering one; `from` is the ad's placement.
    virtual void showRewardAdmob(int from);
    virtual void onRewardAdmobEarned() {}
    virtual void onRewardAdmobCancel() {}
    void setCloseOnTouchOutside(bool enabled) { m_closeOnTouchOutside = enabled; }
    bool isCloseOnTouchOutside() const { return m_closeOnTouchOutside; }
    bool isOpening() const { return m_isOpening; }

    // [SECTION] Touch
    /// Refused while touch is off or the layer is hidden; otherwise taken, and a tap outside the
    /// panel (anywhere without a panel) closes the layer when close-on-outside-tap is set and the
    /// layer is not opening.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // [SECTION] Masks
    /// A nine-slice of "common/classic_com_shadow.png" over the window at opacity 178, added
    /// behind the layer's content; null (logged) when the frame is missing.
    virtual engine::Scale9Sprite* createLayerMask();
    /// The table picture "background/game_bg_1.jpg" over the window, tinted (178, 178, 178).
    virtual engine::Scale9Sprite* createLayerFullMask();

    // [SECTION] Timelines
    /// The layer's layout timeline playing from `startFrame` (to `endFrame` when it is 1 or
    /// more); null without a layout file. Not running: run it on the layout root or a part.
    engine::ActionTimeline* getActionByCsb(bool loop, int startFrame, int endFrame);
    /// The same playing the named animation (null when there is none).
    engine::ActionTimeline* getActionByCsb(bool loop, const std::string& animationName);
    /// Runs the file's timeline on `node`, looping the named animation (the whole timeline when
    /// the name is empty) / the frame range.
    static engine::ActionTimeline* runLoopActionByCsb(engine::Node* node, const std::string& layoutFile,
                                                      const std::string& animationName = "");
    static engine::ActionTimeline* runLoopActionByCsb(engine::Node* node, const std::string& layoutFile,
                                                      int startFrame, int endFrame);
    /// Plays once (the whole timeline when the name is empty / the two frames are equal);
    /// `callback` runs at the last frame.
    static engine::ActionTimeline* runOnceActionByCsb(engine::Node* node, const std::string& layoutFile,
                                                      const std::string& animationName,
                                                      std::function<void()> callback);
    static engine::ActionTimeline* runOnceActionByCsb(engine::Node* node, const std::string& layoutFile,
                                                      int startFrame, int endFrame, std::function<void()> callback);

protected:
    /// Removes the layout root and forgets it, the panel and the close button.
    void removeCsbRoot();
    /// Forgets the registered localised nodes and the managed widgets.
    void clearRegistries();

    CloseCallback m_closeCallback;
    bool m_closeOnTouchOutside = false;
    bool m_isOpening = false;
    bool m_registerMultiLang = false;
    engine::Node* m_csbRoot = nullptr;      // a child of the layer while set
    engine::Node* m_rootPanel = nullptr;    // inside m_csbRoot
    engine::Widget* m_closeBtn = nullptr;   // inside m_csbRoot
    std::string m_csbFile;

private:
    bool loadCSB(const std::string& layoutFile, const std::string& titleKey);

    std::vector<std::pair<engine::RefPtr<engine::Text>, std::string>> m_multiLangTexts;
    std::vector<std::pair<engine::RefPtr<engine::Sprite>, std::string>> m_multiLangSprites;
    std::vector<std::pair<engine::RefPtr<engine::ImageView>, std::string>> m_multiLangImages;
    std::vector<engine::RefPtr<engine::Widget>> m_managedWidgets;
};
