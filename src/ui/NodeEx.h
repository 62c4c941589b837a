#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace engine {
class Armature;
class Button;
class CheckBox;
class Event;
class ImageView;
class Layout;
class LoadingBar;
class PageView;
class ParticleSystem;
class ScrollView;
class Sprite;
class Text;
class TextAtlas;
class Touch;
class TouchListener;
}  // namespace engine

/// The press look of buttons and image views.
enum ButtonTouchEffect : int {
    BUTTON_EFFECT_NONE = 0,
    /// Shrinks by 0.05 of its scale while pressed.
    BUTTON_EFFECT_SHRINK = 1,
    /// Grows by 0.05 while pressed.
    BUTTON_EFFECT_GROW = 2,
    /// Image views only: the base scale is taken as 1.0, and it shrinks by 0.05.
    BUTTON_EFFECT_SHRINK_FROM_ONE = 3,
};

/// The press action of UIHelper's image buttons.
enum ClickAction : int {
    CLICK_ACTION_NONE = 0,
    /// Scales the pressed widget to 95 %.
    CLICK_ACTION_SCALE = 1,
};

/// A node with an optional one-by-one touch listener, typed find-by-name helpers and the
/// standard press effect of buttons and image views. Leaving the running scene stops every
/// action and timer of the node (cleanup of this node only; children do their own).
///
/// Widget types the engine does not have (TextBMFont, TextField, Slider, ListView): their finders
/// exist for the screens' sake and always give null.
class NodeEx : public engine::Node {
public:
    using WidgetCallback = std::function<void(engine::Widget* sender)>;

    /// Action tag of the press-effect scaling, so a new press replaces the running one.
    static constexpr int kPressEffectActionTag = 10002;
    /// Scale delta of effects 1..3 and seconds of the press and release scaling.
    static constexpr float kPressScaleDelta = 0.05f;
    static constexpr float kPressScaleSeconds = 0.05f;

    ~NodeEx() override;
    bool init() override;
    void onExit() override;

    // [SECTION] Touch
    /// Adds the listener once (swallowing as set, scene-graph priority), routing to the four
    /// virtual handlers below.
    void addTouchListener();
    void removeTouchListener();
    /// True adds the listener, false removes it.
    void setTouchEnabled(bool enabled);
    /// Stored, and applied to an existing listener.
    void setSwallowTouches(bool swallow);
    virtual bool getTouchEnabled() const { return m_touchEnabled; }
    virtual bool getSwallowTouch() const { return m_swallowTouches; }
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    // [SECTION] Press effects
    /// Turns the button's own pressed zoom off; effects 1 and 2 add a touch handler scaling it to
    /// base + delta while pressed (the base is the scale when this is called).
    virtual void setButtonTouchEffect(engine::Button* button, int effect);
    /// Enables touch on the widget; press scales to base + delta, release scales back and calls
    /// `callback` with the widget, cancel scales back.
    virtual void addLayoutEventListener(engine::Layout* layout, WidgetCallback callback, int effect);
    virtual void setImageViewTouchEffect(engine::ImageView* view, int effect);
    virtual void addImageViewEventListener(engine::ImageView* view, WidgetCallback callback, int effect);
    /// Normal (true) or grey (false) drawing of the picture.
    virtual void setImageViewRenderer(engine::ImageView* view, bool enabled);
    /// Touch enabled and the renderer's look.
    virtual void setImageViewEnabled(engine::ImageView* view, bool enabled);
    /// resType 1: a sprite frame, 0: an image file. With `resize` the view takes the picture's size.
    virtual void setImageViewResource(engine::ImageView* view, const std::string& name, bool resize, int resType);

    // [SECTION] Finders
    /// `path` split at "/", each part a direct child of the previous node, starting at `parent`
    /// (or this node). Null as soon as a part is missing, and for an empty path.
    virtual engine::Node* findChildByName(const std::string& path, engine::Node* parent = nullptr);
    /// Also applies setButtonTouchEffect with `effect`.
    virtual engine::Button* findButtonByName(const std::string& name, engine::Node* parent = nullptr,
                                             int effect = BUTTON_EFFECT_NONE);
    virtual engine::Text* findTextByName(const std::string& name, engine::Node* parent = nullptr);
    virtual engine::Sprite* findSpriteByName(const std::string& name, engine::Node* parent = nullptr);
    virtual engine::ImageView* findImageViewByName(const std::string& name, engine::Node* parent = nullptr);
    virtual engine::CheckBox* findCheckBoxByName(const std::string& name, engine::Node* parent = nullptr);
    virtual engine::TextAtlas* findTextAtlasByName(const std::string& name, engine::Node* parent = nullptr);
    /// No bitmap-font text widget in the engine: always null.
    virtual engine::Widget* findTextBMFontByName(const std::string& name, engine::Node* parent = nullptr);
    /// No text-field widget in the engine: always null.
    virtual engine::Widget* findTextFieldByName(const std::string& name, engine::Node* parent = nullptr);
    virtual engine::LoadingBar* findLoadingBarByName(const std::string& name, engine::Node* parent = nullptr);
    /// No slider widget in the engine: always null.
    virtual engine::Widget* findSliderByName(const std::string& name, engine::Node* parent = nullptr);
    virtual engine::Layout* findLayoutByName(const std::string& name, engine::Node* parent = nullptr);
    virtual engine::ScrollView* findScrollViewByName(const std::string& name, engine::Node* parent = nullptr);
    /// No list-view widget in the engine: always null.
    virtual engine::ScrollView* findListViewByName(const std::string& name, engine::Node* parent = nullptr);
    virtual engine::PageView* findPageViewByName(const std::string& name, engine::Node* parent = nullptr);
    virtual engine::Armature* findArmatureByName(const std::string& name, engine::Node* parent = nullptr);
    virtual engine::ParticleSystem* findParticleByName(const std::string& name, engine::Node* parent = nullptr);

    /// The child-by-child path lookup of findChildByName without a layer (null start: null).
    static engine::Node* findPath(engine::Node* start, const std::string& path);
    /// The scaling press handler of effects 1..3 on any widget; `onRelease` runs after a click.
    static void installPressEffect(engine::Widget* widget, int effect, WidgetCallback onRelease);

protected:
    engine::TouchListener* m_touchListener = nullptr;  // retained while it exists
    bool m_touchEnabled = false;
    bool m_swallowTouches = true;

private:
    template <class T>
    T* findAs(const std::string& name, engine::Node* parent);
};
