// Index
// - [SECTION] Tree
// - [SECTION] Node types
// - [SECTION] Common members and layout
// - [SECTION] Timeline
#include "engine/ui/LayoutReader.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TimelineData.h"

namespace engine {
namespace {

#define COMMON_KEYS \
    "type", "name", "tag", "position", "anchor", "size", "scale", "rotation", "opacity", "color", "visible", \
        "zOrder", "layout", "children"
#define WIDGET_KEYS COMMON_KEYS, "touchEnabled", "swallowTouches", "enabled"
#define PANEL_KEYS \
    WIDGET_KEYS, "backgroundColor", "backgroundOpacity", "backgroundImage", "backgroundScale9", \
        "backgroundCapInsets", "clipping"

const char* const kEasingNames[] = {"linear", "constant", "sineIn", "sineOut", "sineInOut", "quadIn", "quadOut",
                                    "quadInOut", "cubicIn", "cubicOut", "cubicInOut", "backIn", "backOut", "expoIn",
                                    "expoOut"};

// A sprite frame when the cache has it, otherwise the image file; null when neither loads.
SpriteFrame* pictureFor(const std::string& name, Widget::TextureResType type) {
    if (type == Widget::TextureResType::Plist) {
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        return cache->hasSpriteFrame(name) ? cache->getSpriteFrameByName(name) : nullptr;
    }
    return SpriteFrame::create(name);
}

}  // namespace

LayoutReader::LayoutReader(std::string fileName) : m_fileName(std::move(fileName)) {}

LayoutReader::~LayoutReader() = default;

bool LayoutReader::fail(const std::string& where, const std::string& reason) {
    if (m_error.empty()) {
        m_error = where + ": " + reason;
    }
    return false;
}

// [SECTION] Tree

Node* LayoutReader::readTree(const rapidjson::Value& root, const Size* rootSize) {
    m_layouts.clear();
    m_pageViews.clear();
    m_innerSizes.clear();
    Node* node = readNode(root, "root", 0);
    if (node == nullptr) {
        return nullptr;
    }
    if (rootSize != nullptr) {
        if (auto* widget = dynamic_cast<Widget*>(node)) {
            widget->ignoreContentAdaptWithSize(false);
        }
        node->setContentSize(*rootSize);
    }
    applyLayouts();
    return node;
}

Node* LayoutReader::readNode(const rapidjson::Value& json, const std::string& where, int depth) {
    if (depth > kMaxDepth) {
        fail(where, "the tree is deeper than " + std::to_string(kMaxDepth) + " levels");
        return nullptr;
    }
    if (!json.IsObject()) {
        fail(where, "a node must be a JSON object");
        return nullptr;
    }
    std::string name;
    LayoutFields named(json, where, &m_error);
    if (!named.getString("name", name)) {
        return nullptr;
    }
    const std::string at = name.empty() ? where : where + " \"" + name + "\"";
    LayoutFields fields(json, at, &m_error);
    std::string type;
    if (!fields.getString("type", type)) {
        return nullptr;
    }
    if (type.empty()) {
        fail(at, "\"type\" is missing");
        return nullptr;
    }
    Node* node = makeNode(type, json, fields);
    if (node == nullptr) {
        if (m_error.empty()) {
            fail(at, "the node of type \"" + type + "\" could not be made");
        }
        return nullptr;
    }
    RefPtr<Node> keep(node);
    if (!readCommon(*node, fields)) {
        return nullptr;
    }
    if (auto* scroll = dynamic_cast<ScrollView*>(node); scroll != nullptr && dynamic_cast<PageView*>(node) == nullptr) {
        Size inner;
        if (!fields.getSize("innerSize", inner)) {
            return nullptr;
        }
        scroll->setInnerContainerSize(inner);
        scroll->jumpToTop();
        scroll->jumpToLeft();
        m_innerSizes.push_back(InnerSize{RefPtr<ScrollView>(scroll), inner});
    }
    if (auto* clipping = dynamic_cast<ClippingNode*>(node); clipping != nullptr && clipping->getStencil() != nullptr) {
        const Size& size = clipping->getContentSize();
        clipping->getStencil()->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
    }
    if (!addChildren(*node, json, at, depth)) {
        return nullptr;
    }
    if (auto* pages = dynamic_cast<PageView*>(node)) {
        int current = 0;
        float duration = pages->getScrollDuration();
        if (!fields.getInt("currentPage", current) || !fields.getFloat("scrollDuration", duration)) {
            return nullptr;
        }
        pages->setScrollDuration(duration);
        pages->setCurrentPageIndex(current);
        m_pageViews.push_back(RefPtr<PageView>(pages));
    }
    return node;
}

bool LayoutReader::addChildren(Node& parent, const rapidjson::Value& json, const std::string& where, int depth) {
    const auto children = json.FindMember("children");
    if (children == json.MemberEnd()) {
        return true;
    }
    if (!children->value.IsArray()) {
        return fail(where, "\"children\" must be an array of nodes");
    }
    auto* pages = dynamic_cast<PageView*>(&parent);
    auto* scroll = dynamic_cast<ScrollView*>(&parent);
    for (rapidjson::SizeType i = 0; i < children->value.Size(); ++i) {
        const std::string childWhere = where + ".children[" + std::to_string(i) + "]";
        Node* child = readNode(children->value[i], childWhere, depth + 1);
        if (child == nullptr) {
            return false;
        }
        if (pages != nullptr) {
            auto* page = dynamic_cast<Widget*>(child);
            if (page == nullptr) {
                return fail(childWhere, "a page of a PageView must be a widget (a Panel, an ImageView...)");
            }
            pages->addPage(page);
        } else if (scroll != nullptr) {
            scroll->getInnerContainer()->addChild(child, child->getLocalZOrder());
        } else {
            parent.addChild(child, child->getLocalZOrder());
        }
    }
    return true;
}

// [SECTION] Node types

Node* LayoutReader::makeNode(const std::string& type, const rapidjson::Value& json, const LayoutFields& f) {
    const std::string& file = m_fileName;
    std::string image;
    Widget::TextureResType resType = Widget::TextureResType::Local;
    Rect insets;
    bool scale9 = false;

    if (type == "Node") {
        f.warnUnknown(file, {COMMON_KEYS});
        return Node::create();
    }
    if (type == "Sprite") {
        f.warnUnknown(file, {COMMON_KEYS}, {"image", "flipX", "flipY", "blend"});
        bool flipX = false;
        bool flipY = false;
        int blend = 0;
        if (!f.getImage("image", image, resType) || !f.getBool("flipX", flipX) || !f.getBool("flipY", flipY) ||
            !f.getChoice("blend", {"alpha", "additive"}, blend)) {
            return nullptr;
        }
        Sprite* sprite = Sprite::create();
        if (!image.empty()) {
            if (SpriteFrame* frame = pictureFor(image, resType)) {
                sprite->setSpriteFrame(frame);
            } else {
                log("LayoutLoader: %s: %s: no picture \"%s\"", file.c_str(), f.where().c_str(), image.c_str());
            }
        }
        sprite->setFlippedX(flipX);
        sprite->setFlippedY(flipY);
        sprite->setBlendMode(blend == 1 ? BlendMode::Additive : BlendMode::Alpha);
        return sprite;
    }
    if (type == "Scale9Sprite") {
        f.warnUnknown(file, {COMMON_KEYS}, {"image", "capInsets", "grey"});
        bool grey = false;
        if (!f.getImage("image", image, resType) || !f.getRect("capInsets", insets) || !f.getBool("grey", grey)) {
            return nullptr;
        }
        Scale9Sprite* sprite = Scale9Sprite::create();
        if (!image.empty()) {
            if (SpriteFrame* frame = pictureFor(image, resType)) {
                sprite->setSpriteFrame(frame, insets);
            } else {
                log("LayoutLoader: %s: %s: no picture \"%s\"", file.c_str(), f.where().c_str(), image.c_str());
            }
        }
        sprite->setState(grey ? Scale9Sprite::State::Grey : Scale9Sprite::State::Normal);
        return sprite;
    }
    if (type == "ImageView") {
        f.warnUnknown(file, {WIDGET_KEYS}, {"image", "scale9", "capInsets", "grey"});
        bool grey = false;
        if (!f.getImage("image", image, resType) || !f.getBool("scale9", scale9) || !f.getRect("capInsets", insets) ||
            !f.getBool("grey", grey)) {
            return nullptr;
        }
        ImageView* view = ImageView::create();
        view->setScale9Enabled(scale9);
        view->setCapInsets(insets);
        if (!image.empty()) {
            view->loadTexture(image, resType);
        }
        view->setGrey(grey);
        return view;
    }
    if (type == "Button") {
        f.warnUnknown(file, {WIDGET_KEYS}, {"normal", "pressed", "disabled", "scale9", "capInsets", "pressedZoom", "zoomScale"});
        std::string pressed;
        std::string disabled;
        Widget::TextureResType pressedType = resType;
        Widget::TextureResType disabledType = resType;
        bool zoom = true;
        float zoomScale = 0.1f;
        if (!f.getImage("normal", image, resType) || !f.getImage("pressed", pressed, pressedType) ||
            !f.getImage("disabled", disabled, disabledType) || !f.getBool("scale9", scale9) ||
            !f.getRect("capInsets", insets) || !f.getBool("pressedZoom", zoom) || !f.getFloat("zoomScale", zoomScale)) {
            return nullptr;
        }
        Button* button = Button::create();
        button->setScale9Enabled(scale9);
        button->setCapInsets(insets);
        if (!image.empty()) button->loadTextureNormal(image, resType);
        if (!pressed.empty()) button->loadTexturePressed(pressed, pressedType);
        if (!disabled.empty()) button->loadTextureDisabled(disabled, disabledType);
        button->setPressedActionEnabled(zoom);
        button->setZoomScale(zoomScale);
        return button;
    }
    if (type == "Text") {
        f.warnUnknown(file, {WIDGET_KEYS}, {"text", "font", "fontSize", "hAlign", "vAlign", "textColor", "overflow"});
        std::string text;
        std::string font = Text::kDefaultFont;
        float size = Text::kDefaultFontSize;
        int hAlign = 0;
        int vAlign = 0;
        int overflow = 0;
        Color4B textColor;
        if (!f.getString("text", text) || !f.getString("font", font) || !f.getFloat("fontSize", size) ||
            !f.getChoice("hAlign", {"left", "center", "right"}, hAlign) ||
            !f.getChoice("vAlign", {"top", "center", "bottom"}, vAlign) || !f.getColor4("textColor", textColor) ||
            !f.getChoice("overflow", {"none", "shrink"}, overflow)) {
            return nullptr;
        }
        if (!(size > 0.0f && size <= Label::kMaxFontSize)) {
            f.fail("fontSize", "must be greater than 0 and at most " + std::to_string(static_cast<int>(Label::kMaxFontSize)));
            return nullptr;
        }
        Text* widget = Text::create();
        widget->setFontSize(size);
        widget->setTextHorizontalAlignment(static_cast<TextHAlignment>(hAlign));
        widget->setTextVerticalAlignment(static_cast<TextVAlignment>(vAlign));
        widget->setTextColor(textColor);
        widget->setOverflow(overflow == 1 ? Label::Overflow::Shrink : Label::Overflow::None);
        widget->setFontName(font);
        widget->setString(text);
        return widget;
    }
    if (type == "TextAtlas") {
        f.warnUnknown(file, {WIDGET_KEYS}, {"text", "charMap", "itemWidth", "itemHeight", "startChar"});
        std::string text;
        std::string charMap;
        int itemWidth = 0;
        int itemHeight = 0;
        char start = '0';
        if (!f.getString("text", text) || !f.getString("charMap", charMap) || !f.getInt("itemWidth", itemWidth) ||
            !f.getInt("itemHeight", itemHeight) || !f.getChar("startChar", start)) {
            return nullptr;
        }
        if (charMap.empty() || itemWidth <= 0 || itemHeight <= 0) {
            f.fail(charMap.empty() ? "charMap" : "itemWidth", "a TextAtlas needs \"charMap\", \"itemWidth\" > 0 and \"itemHeight\" > 0");
            return nullptr;
        }
        return TextAtlas::create(text, charMap, itemWidth, itemHeight, start);
    }
    if (type == "Panel" || type == "Layout" || type == "ScrollView" || type == "PageView") {
        const bool isScroll = type == "ScrollView";
        const bool isPages = type == "PageView";
        if (isScroll) {
            f.warnUnknown(file, {PANEL_KEYS}, {"direction", "innerSize", "bounce", "inertia"});
        } else if (isPages) {
            f.warnUnknown(file, {PANEL_KEYS}, {"currentPage", "scrollDuration", "bounce"});
        } else {
            f.warnUnknown(file, {PANEL_KEYS});
        }
        Color3B color;
        std::uint8_t opacity = 255;
        bool clipping = isScroll || isPages;
        bool bounce = false;
        bool inertia = true;
        int direction = 0;
        if (!f.getColor3("backgroundColor", color) || !f.getByte("backgroundOpacity", opacity) ||
            !f.getImage("backgroundImage", image, resType) || !f.getBool("backgroundScale9", scale9) ||
            !f.getRect("backgroundCapInsets", insets) || !f.getBool("clipping", clipping) ||
            !f.getBool("bounce", bounce) || !f.getBool("inertia", inertia) ||
            (isScroll && !f.getChoice("direction", {"vertical", "horizontal", "both", "none"}, direction))) {
            return nullptr;
        }
        Layout* layout = isScroll ? ScrollView::create() : isPages ? PageView::create() : Layout::create();
        if (f.has("backgroundColor")) {
            layout->setBackGroundColor(color);
        }
        layout->setBackGroundColorOpacity(opacity);
        layout->setBackGroundImageScale9Enabled(scale9);
        layout->setBackGroundImageCapInsets(insets);
        if (!image.empty()) {
            layout->setBackGroundImage(image, resType);
        }
        layout->setClippingEnabled(clipping);
        if (auto* scroll = dynamic_cast<ScrollView*>(layout)) {
            static constexpr ScrollView::Direction kDirections[] = {
                ScrollView::Direction::Vertical, ScrollView::Direction::Horizontal, ScrollView::Direction::Both,
                ScrollView::Direction::None};
            if (isScroll) {
                scroll->setDirection(kDirections[direction]);
                scroll->setInertiaScrollEnabled(inertia);
            }
            scroll->setBounceEnabled(bounce);
        }
        return layout;
    }
    if (type == "LoadingBar") {
        f.warnUnknown(file, {WIDGET_KEYS}, {"image", "percent", "direction", "scale9", "capInsets"});
        float percent = 100.0f;
        int direction = 0;
        if (!f.getImage("image", image, resType) || !f.getFloat("percent", percent) ||
            !f.getChoice("direction", {"left", "right"}, direction) || !f.getBool("scale9", scale9) ||
            !f.getRect("capInsets", insets)) {
            return nullptr;
        }
        LoadingBar* bar = LoadingBar::create();
        bar->setScale9Enabled(scale9);
        bar->setCapInsets(insets);
        if (!image.empty()) {
            bar->loadTexture(image, resType);
        }
        bar->setDirection(direction == 1 ? LoadingBar::Direction::Right : LoadingBar::Direction::Left);
        bar->setPercent(percent);
        return bar;
    }
    if (type == "CheckBox") {
        f.warnUnknown(file, {WIDGET_KEYS},
                      {"background", "backgroundSelected", "cross", "backgroundDisabled", "crossDisabled", "selected"});
        static const char* const kParts[] = {"background", "backgroundSelected", "cross", "backgroundDisabled",
                                             "crossDisabled"};
        std::string names[5];
        Widget::TextureResType types[5] = {};
        bool selected = false;
        for (int i = 0; i < 5; ++i) {
            if (!f.getImage(kParts[i], names[i], types[i])) {
                return nullptr;
            }
        }
        if (!f.getBool("selected", selected)) {
            return nullptr;
        }
        CheckBox* box = CheckBox::create();
        if (!names[0].empty()) box->loadTextureBackGround(names[0], types[0]);
        if (!names[1].empty()) box->loadTextureBackGroundSelected(names[1], types[1]);
        if (!names[2].empty()) box->loadTextureFrontCross(names[2], types[2]);
        if (!names[3].empty()) box->loadTextureBackGroundDisabled(names[3], types[3]);
        if (!names[4].empty()) box->loadTextureFrontCrossDisabled(names[4], types[4]);
        box->setSelected(selected);
        return box;
    }
    if (type == "ClippingNode") {
        f.warnUnknown(file, {COMMON_KEYS}, {"stencil", "alphaThreshold", "inverted"});
        float threshold = 0.0f;
        bool inverted = false;
        if (!f.getImage("stencil", image, resType) || !f.getFloat("alphaThreshold", threshold) ||
            !f.getBool("inverted", inverted)) {
            return nullptr;
        }
        ClippingNode* clipping = ClippingNode::create();
        clipping->setAlphaThreshold(threshold);
        clipping->setInverted(inverted);
        if (!image.empty()) {
            if (SpriteFrame* frame = pictureFor(image, resType)) {
                Sprite* stencil = Sprite::createWithSpriteFrame(frame);
                clipping->setStencil(stencil);
                clipping->setContentSize(stencil->getContentSize());
            } else {
                log("LayoutLoader: %s: %s: no stencil picture \"%s\"", file.c_str(), f.where().c_str(), image.c_str());
            }
        }
        return clipping;
    }
    if (const LayoutLoader::NodeFactory* factory = LayoutLoader::findNodeFactory(type)) {
        Node* node = (*factory)(json, file);
        if (node == nullptr) {
            fail(f.where(), "the \"" + type + "\" node could not be made");
        }
        return node;
    }
    if (type == "Armature" || type == "Particle") {
        log("LayoutLoader: %s: %s: no \"%s\" support registered; a plain node stands in", file.c_str(),
            f.where().c_str(), type.c_str());
        return Node::create();
    }
    fail(f.where(), "unknown type \"" + type + "\"");
    return nullptr;
}

// [SECTION] Common members and layout

bool LayoutReader::readCommon(Node& node, const LayoutFields& f) {
    std::string name;
    int tag = Node::kInvalidTag;
    Vec2 position = node.getPosition();
    Vec2 anchor = node.getAnchorPoint();
    Vec2 scale(node.getScaleX(), node.getScaleY());
    float rotation = node.getRotation();
    std::uint8_t opacity = node.getOpacity();
    Color3B color = node.getColor();
    bool visible = node.isVisible();
    int z = 0;
    Size size;
    if (!f.getString("name", name) || !f.getInt("tag", tag) || !f.getVec2("position", position) ||
        !f.getVec2("anchor", anchor) || !f.getScale("scale", scale) || !f.getFloat("rotation", rotation) ||
        !f.getByte("opacity", opacity) || !f.getColor3("color", color) || !f.getBool("visible", visible) ||
        !f.getInt("zOrder", z) || !f.getSize("size", size)) {
        return false;
    }
    node.setName(name);
    node.setTag(tag);
    node.setAnchorPoint(anchor);
    node.setPosition(position);
    node.setScaleXY(scale.x, scale.y);
    node.setRotation(rotation);
    node.setOpacity(opacity);
    node.setColor(color);
    node.setVisible(visible);
    node.setLocalZOrder(z);
    if (f.has("size")) {
        if (auto* text = dynamic_cast<Text*>(&node)) {
            text->setTextAreaSize(size);
        } else {
            if (auto* widget = dynamic_cast<Widget*>(&node)) {
                widget->ignoreContentAdaptWithSize(false);
            }
            node.setContentSize(size);
        }
    }
    if (auto* widget = dynamic_cast<Widget*>(&node)) {
        bool touch = widget->isTouchEnabled();
        bool swallow = widget->isSwallowTouches();
        bool enabled = widget->isEnabled();
        if (!f.getBool("touchEnabled", touch) || !f.getBool("swallowTouches", swallow) ||
            !f.getBool("enabled", enabled)) {
            return false;
        }
        widget->setSwallowTouches(swallow);
        widget->setTouchEnabled(touch);
        widget->setEnabled(enabled);
    }
    return readLayout(node, f);
}

bool LayoutReader::readLayout(Node& node, const LayoutFields& f) {
    const rapidjson::Value* json = f.get("layout");
    if (json == nullptr) {
        return true;
    }
    if (!json->IsObject()) {
        return f.fail("layout", "must be an object");
    }
    LayoutFields l(*json, f.where() + " layout", &m_error);
    l.warnUnknown(m_fileName, {"left", "right", "top", "bottom", "percentX", "percentY", "percentWidth", "percentHeight"});
    EdgeLayout layout;
    if (!l.getFloat("left", layout.left) || !l.getFloat("right", layout.right) || !l.getFloat("top", layout.top) ||
        !l.getFloat("bottom", layout.bottom) || !l.getFloat("percentX", layout.percentX) ||
        !l.getFloat("percentY", layout.percentY) || !l.getFloat("percentWidth", layout.percentWidth) ||
        !l.getFloat("percentHeight", layout.percentHeight)) {
        return false;
    }
    if (!layout.isEmpty()) {
        m_layouts.push_back(PendingLayout{RefPtr<Node>(&node), layout});
    }
    return true;
}

void LayoutReader::applyLayouts() {
    for (const PendingLayout& pending : m_layouts) {
        Node* node = pending.node.get();
        Node* parent = node->getParent();
        if (parent == nullptr) {
            log("LayoutLoader: %s: the layout of the root node is ignored", m_fileName.c_str());
            continue;
        }
        // Pages lay out against the page view, not against the strip of all pages.
        Size parentSize = parent->getContentSize();
        if (auto* pages = dynamic_cast<PageView*>(parent->getParent());
            pages != nullptr && pages->getInnerContainer() == parent) {
            parentSize = pages->getContentSize();
        }
        pending.layout.apply(*node, parentSize);
        // A scroll view that changed size fits its content to the new size again.
        for (const InnerSize& inner : m_innerSizes) {
            if (inner.view.get() == node) {
                inner.view->setInnerContainerSize(inner.size);
                inner.view->jumpToTop();
                inner.view->jumpToLeft();
            }
        }
    }
    for (const RefPtr<PageView>& pages : m_pageViews) {
        pages->refreshPages();
    }
    m_layouts.clear();
    m_pageViews.clear();
    m_innerSizes.clear();
}

// [SECTION] Timeline

bool LayoutReader::readTrack(const rapidjson::Value& json, const std::string& where, TimelineTrack& track) {
    if (!json.IsObject()) {
        return fail(where, "a track must be an object");
    }
    LayoutFields f(json, where, &m_error);
    f.warnUnknown(m_fileName, {"node", "property", "keyframes"});
    int property = -1;
    if (!f.getString("node", track.node) ||
        !f.getChoice("property", {"position", "scale", "rotation", "opacity", "color", "visible", "frame"}, property)) {
        return false;
    }
    if (track.node.empty() || property < 0) {
        return fail(where, "a track needs \"node\" and \"property\"");
    }
    track.property = static_cast<TimelineProperty>(property);
    const rapidjson::Value* keys = f.get("keyframes");
    if (keys == nullptr || !keys->IsArray() || keys->Empty()) {
        return fail(where, "\"keyframes\" must be a non-empty array");
    }
    for (rapidjson::SizeType i = 0; i < keys->Size(); ++i) {
        const std::string keyWhere = where + ".keyframes[" + std::to_string(i) + "]";
        const rapidjson::Value& key = (*keys)[i];
        if (!key.IsObject()) {
            return fail(keyWhere, "a keyframe must be an object");
        }
        LayoutFields k(key, keyWhere, &m_error);
        k.warnUnknown(m_fileName, {"frame", "value", "ease"});
        TimelineKeyframe frame;
        int easing = 0;
        if (!k.has("frame") || !k.has("value")) {
            return fail(keyWhere, "a keyframe needs \"frame\" and \"value\"");
        }
        if (!k.getInt("frame", frame.frame) ||
            !k.getChoice("ease", kEasingNames, std::size(kEasingNames), easing)) {
            return false;
        }
        if (frame.frame < 0 || frame.frame > TimelineData::kMaxFrame) {
            return k.fail("frame", "must be 0 to " + std::to_string(TimelineData::kMaxFrame));
        }
        frame.easing = static_cast<TimelineEasing>(easing);
        bool ok = true;
        switch (track.property) {
            case TimelineProperty::Position: {
                ok = k.get("value")->IsArray() ? k.getVec2("value", frame.vec) : k.fail("value", "must be [x, y]");
                break;
            }
            case TimelineProperty::Scale: ok = k.getScale("value", frame.vec); break;
            case TimelineProperty::Rotation: ok = k.getFloat("value", frame.vec.x); break;
            case TimelineProperty::Opacity: {
                std::uint8_t opacity = 255;
                ok = k.getByte("value", opacity);
                frame.vec.x = opacity;
                break;
            }
            case TimelineProperty::Color: ok = k.getColor3("value", frame.color); break;
            case TimelineProperty::Visible: ok = k.getBool("value", frame.flag); break;
            case TimelineProperty::Frame: {
                Widget::TextureResType type = Widget::TextureResType::Plist;
                ok = k.getImage("value", frame.image, type);
                frame.imageIsFile = type == Widget::TextureResType::Local;
                break;
            }
        }
        if (!ok) {
            return false;
        }
        track.keyframes.push_back(frame);
    }
    std::stable_sort(track.keyframes.begin(), track.keyframes.end(),
                     [](const TimelineKeyframe& a, const TimelineKeyframe& b) { return a.frame < b.frame; });
    for (std::size_t i = 1; i < track.keyframes.size(); ++i) {
        if (track.keyframes[i].frame == track.keyframes[i - 1].frame) {
            return fail(where, "two keyframes at frame " + std::to_string(track.keyframes[i].frame));
        }
    }
    return true;
}

TimelineData* LayoutReader::readTimeline(const rapidjson::Value& timeline) {
    const std::string where = "timeline";
    if (!timeline.IsObject()) {
        fail(where, "must be an object");
        return nullptr;
    }
    LayoutFields f(timeline, where, &m_error);
    f.warnUnknown(m_fileName, {"fps", "duration", "animations", "tracks"});
    RefPtr<TimelineData> data(TimelineData::create());
    int duration = -1;
    if (!f.getFloat("fps", data->fps) || !f.getInt("duration", duration)) {
        return nullptr;
    }
    if (!(data->fps > 0.0f && data->fps <= TimelineData::kMaxFps)) {
        f.fail("fps", "must be greater than 0 and at most " + std::to_string(static_cast<int>(TimelineData::kMaxFps)));
        return nullptr;
    }
    if (duration > TimelineData::kMaxFrame) {
        f.fail("duration", "must be at most " + std::to_string(TimelineData::kMaxFrame));
        return nullptr;
    }
    int lastFrame = 0;
    if (const rapidjson::Value* tracks = f.get("tracks")) {
        if (!tracks->IsArray()) {
            f.fail("tracks", "must be an array");
            return nullptr;
        }
        for (rapidjson::SizeType i = 0; i < tracks->Size(); ++i) {
            TimelineTrack track;
            if (!readTrack((*tracks)[i], where + ".tracks[" + std::to_string(i) + "]", track)) {
                return nullptr;
            }
            lastFrame = std::max(lastFrame, track.keyframes.back().frame);
            data->tracks.push_back(std::move(track));
        }
    }
    if (const rapidjson::Value* animations = f.get("animations")) {
        if (!animations->IsArray()) {
            f.fail("animations", "must be an array");
            return nullptr;
        }
        for (rapidjson::SizeType i = 0; i < animations->Size(); ++i) {
            const std::string at = where + ".animations[" + std::to_string(i) + "]";
            if (!(*animations)[i].IsObject()) {
                fail(at, "an animation must be an object");
                return nullptr;
            }
            LayoutFields a((*animations)[i], at, &m_error);
            a.warnUnknown(m_fileName, {"name", "start", "end"});
            TimelineAnimation animation;
            if (!a.getString("name", animation.name) || !a.getInt("start", animation.start) ||
                !a.getInt("end", animation.end)) {
                return nullptr;
            }
            if (animation.name.empty() || !a.has("start") || !a.has("end")) {
                fail(at, "an animation needs \"name\", \"start\" and \"end\"");
                return nullptr;
            }
            if (animation.start < 0 || animation.end < animation.start || animation.end > TimelineData::kMaxFrame) {
                fail(at, "needs 0 <= start <= end <= " + std::to_string(TimelineData::kMaxFrame));
                return nullptr;
            }
            if (data->findAnimation(animation.name) != nullptr) {
                fail(at, "a second animation named \"" + animation.name + "\"");
                return nullptr;
            }
            lastFrame = std::max(lastFrame, animation.end);
            data->animations.push_back(animation);
        }
    }
    if (duration >= 0 && duration < lastFrame) {
        f.fail("duration", "is " + std::to_string(duration) + " but frames go up to " + std::to_string(lastFrame));
        return nullptr;
    }
    data->duration = duration >= 0 ? duration : lastFrame;
    return data.get();  // still held by the autorelease pool
}

}  // namespace engine

#undef PANEL_KEYS
#undef WIDGET_KEYS
#undef COMMON_KEYS
