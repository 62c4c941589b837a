#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "UiTestSupport.h"

#include <rapidjson/document.h>

using engine::LayoutLoader;
using engine::Node;
using engine::Size;
using engine::Vec2;
using uitest::find;
using uitest::seek;

namespace {

// One node of every type the loader makes, with percent and edge layouts on some.
const char* kEveryWidget = R"({
  "format": "brambleton-layout", "version": 1,
  "root": {"type": "Panel", "name": "root", "size": [720, 1280], "children": [
    {"type": "ImageView", "name": "top", "image": {"file": "ui/panel.png"}, "scale9": true,
     "capInsets": [10, 10, 20, 20], "size": [100, 80], "anchor": [0.5, 1],
     "layout": {"left": 0, "right": 0, "top": 0}},
    {"type": "Button", "name": "okBtn", "normal": {"file": "ui/button.png"}, "pressedZoom": false,
     "layout": {"percentX": 0.5, "percentY": 0.25},
     "children": [{"type": "Text", "name": "txt", "text": "OK", "fontSize": 24}]},
    {"type": "Text", "name": "title", "text": "Hello", "fontSize": 30, "size": [300, 50],
     "hAlign": "center", "overflow": "shrink", "layout": {"right": 20, "bottom": 100}},
    {"type": "TextAtlas", "name": "rank_beat", "text": "12:", "charMap": "ui/digits.png",
     "itemWidth": 10, "itemHeight": 16, "startChar": "0", "position": [100, 200]},
    {"type": "LoadingBar", "name": "LoadingBar", "image": {"file": "ui/bar.png"}, "percent": 40,
     "direction": "right"},
    {"type": "CheckBox", "name": "box", "background": {"file": "ui/box.png"},
     "cross": {"file": "ui/cross.png"}, "selected": true},
    {"type": "ScrollView", "name": "list", "size": [600, 300], "innerSize": [300, 900],
     "direction": "vertical", "bounce": true, "layout": {"percentWidth": 0.5, "percentHeight": 0.25},
     "children": [{"type": "ImageView", "name": "item1", "image": {"file": "ui/box.png"}}]},
    {"type": "PageView", "name": "pageView", "size": [400, 300], "children": [
      {"type": "Panel", "name": "page1", "size": [400, 300]},
      {"type": "Panel", "name": "page2", "size": [400, 300]}]},
    {"type": "Sprite", "name": "cup", "image": {"file": "ui/mask.png"}, "tag": 7, "zOrder": 3,
     "opacity": 128, "color": [10, 20, 30], "rotation": 15, "scale": [2, 3], "visible": false},
    {"type": "Scale9Sprite", "name": "shadow", "image": {"file": "ui/panel.png"}, "size": [200, 50]},
    {"type": "ClippingNode", "name": "clip", "stencil": {"file": "ui/mask.png"},
     "children": [{"type": "Sprite", "name": "photo", "image": {"file": "ui/panel.png"}}]},
    {"type": "Node", "name": "Node_Root", "children": [
      {"type": "Armature", "name": "anim", "armature": "claimwand"},
      {"type": "Particle", "name": "trail", "plist": "particle/crown_tail_1.plist"}]}
  ]}
})";

class LayoutLoaderTest : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        engine::SystemFontFolder::populate(m_root + "fonts");  // texts still load without fonts
        picture("ui/panel.png", 40, 40);
        picture("ui/button.png", 100, 40);
        picture("ui/bar.png", 200, 20);
        picture("ui/digits.png", 110, 16);
        picture("ui/box.png", 30, 30);
        picture("ui/cross.png", 30, 30);
        picture("ui/mask.png", 50, 50);
    }
    void TearDown() override {
        LayoutLoader::unregisterNodeFactory("Armature");
        uitest::UiTest::TearDown();
    }
};

class ArmatureStandIn : public Node {
public:
    std::string armature;
};

}  // namespace

TEST_F(LayoutLoaderTest, EveryWidgetTypeLoadsWithItsTypeNameAndSize) {
    LayoutLoader::registerNodeFactory("Armature", [](const rapidjson::Value& json, const std::string&) -> Node* {
        auto* node = new ArmatureStandIn();
        node->armature = json["armature"].GetString();
        node->autorelease();
        return node;
    });
    writeText("EveryWidget.csb", kEveryWidget);
    Node* root = LayoutLoader::createNode("EveryWidget.csb");
    ASSERT_NE(root, nullptr);

    const struct {
        const char* name;
        std::function<bool(Node*)> isType;
        Size size;
    } cases[] = {
        {"root", [](Node* n) { return dynamic_cast<engine::Layout*>(n) != nullptr; }, Size(720, 1280)},
        {"top", [](Node* n) { return dynamic_cast<engine::ImageView*>(n) != nullptr; }, Size(720, 80)},
        {"okBtn", [](Node* n) { return dynamic_cast<engine::Button*>(n) != nullptr; }, Size(100, 40)},
        {"title", [](Node* n) { return dynamic_cast<engine::Text*>(n) != nullptr; }, Size(300, 50)},
        {"rank_beat", [](Node* n) { return dynamic_cast<engine::TextAtlas*>(n) != nullptr; }, Size(30, 16)},
        {"LoadingBar", [](Node* n) { return dynamic_cast<engine::LoadingBar*>(n) != nullptr; }, Size(200, 20)},
        {"box", [](Node* n) { return dynamic_cast<engine::CheckBox*>(n) != nullptr; }, Size(30, 30)},
        {"list", [](Node* n) { return dynamic_cast<engine::ScrollView*>(n) != nullptr; }, Size(360, 320)},
        {"item1", [](Node* n) { return dynamic_cast<engine::ImageView*>(n) != nullptr; }, Size(30, 30)},
        {"pageView", [](Node* n) { return dynamic_cast<engine::PageView*>(n) != nullptr; }, Size(400, 300)},
        {"page2", [](Node* n) { return dynamic_cast<engine::Layout*>(n) != nullptr; }, Size(400, 300)},
        {"cup", [](Node* n) { return dynamic_cast<engine::Sprite*>(n) != nullptr; }, Size(50, 50)},
        {"shadow", [](Node* n) { return dynamic_cast<engine::Scale9Sprite*>(n) != nullptr; }, Size(200, 50)},
        {"clip", [](Node* n) { return dynamic_cast<engine::ClippingNode*>(n) != nullptr; }, Size(50, 50)},
        {"photo", [](Node* n) { return dynamic_cast<engine::Sprite*>(n) != nullptr; }, Size(40, 40)},
        {"anim", [](Node* n) { return dynamic_cast<ArmatureStandIn*>(n) != nullptr; }, Size()},
        {"trail", [](Node* n) { return n != nullptr; }, Size()},
    };
    for (const auto& c : cases) {
        Node* node = seek(root, c.name);
        ASSERT_NE(node, nullptr) << c.name;
        EXPECT_TRUE(c.isType(node)) << c.name;
        EXPECT_EQ(node->getContentSize(), c.size) << c.name;
    }

    // The children hang where the file puts them.
    EXPECT_EQ(find(root, "txt")->getParent(), seek(root, "okBtn"));
    auto* list = find<engine::ScrollView>(root, "list");
    EXPECT_EQ(find(root, "item1")->getParent(), list->getInnerContainer());
    EXPECT_EQ(list->getInnerContainerSize(), Size(360, 900));
    EXPECT_TRUE(list->isBounceEnabled());
    auto* pages = find<engine::PageView>(root, "pageView");
    EXPECT_EQ(pages->getPageCount(), 2u);
    EXPECT_EQ(pages->getPage(1)->getName(), "page2");
    EXPECT_EQ(find<ArmatureStandIn>(root, "anim")->armature, "claimwand");
    EXPECT_EQ(find(root, "anim")->getParent()->getName(), "Node_Root");

    // Type-specific and common members.
    EXPECT_FALSE(find<engine::Button>(root, "okBtn")->isPressedActionEnabled());
    EXPECT_TRUE(find<engine::Button>(root, "okBtn")->isTouchEnabled());
    EXPECT_EQ(find<engine::TextAtlas>(root, "rank_beat")->getString(), "12:");
    EXPECT_FLOAT_EQ(find<engine::LoadingBar>(root, "LoadingBar")->getPercent(), 40.0f);
    EXPECT_EQ(find<engine::LoadingBar>(root, "LoadingBar")->getDirection(),
              engine::LoadingBar::Direction::Right);
    EXPECT_TRUE(find<engine::CheckBox>(root, "box")->isSelected());
    EXPECT_TRUE(find<engine::ImageView>(root, "top")->isScale9Enabled());
    EXPECT_NE(find<engine::ClippingNode>(root, "clip")->getStencil(), nullptr);
    Node* cup = find(root, "cup");
    EXPECT_EQ(cup->getTag(), 7);
    EXPECT_EQ(cup->getLocalZOrder(), 3);
    EXPECT_EQ(cup->getOpacity(), 128);
    EXPECT_EQ(cup->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_FLOAT_EQ(cup->getRotation(), 15.0f);
    EXPECT_FLOAT_EQ(cup->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(cup->getScaleY(), 3.0f);
    EXPECT_FALSE(cup->isVisible());
    EXPECT_EQ(find(root, "rank_beat")->getPosition(), Vec2(100, 200));
}

TEST_F(LayoutLoaderTest, PercentAndEdgeLayoutFollowTheRootSizeAtEveryAspect) {
    writeText("EveryWidget.csb", kEveryWidget);
    const Size screens[] = {Size(720, 1280), Size(720, 1560), Size(1280, 720)};
    for (const Size& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        Node* root = LayoutLoader::createNode("EveryWidget.csb", screen);
        ASSERT_NE(root, nullptr);
        const float w = screen.width;
        const float h = screen.height;
        EXPECT_EQ(root->getContentSize(), screen);
        // Stretched between the left and right edges, hanging from the top (anchor (0.5, 1)).
        EXPECT_EQ(find(root, "top")->getContentSize(), Size(w, 80));
        EXPECT_EQ(find(root, "top")->getPosition(), Vec2(w / 2, h));
        // Percent position keeps its own size.
        EXPECT_EQ(find(root, "okBtn")->getPosition(), Vec2(w * 0.5f, h * 0.25f));
        EXPECT_EQ(find(root, "okBtn")->getContentSize(), Size(100, 40));
        // Right and bottom margins with the centre anchor.
        EXPECT_EQ(find(root, "title")->getPosition(), Vec2(w - 20 - 150, 100 + 25));
        // Percent size.
        EXPECT_EQ(find(root, "list")->getContentSize(), Size(w * 0.5f, h * 0.25f));
        // No layout: the designed position.
        EXPECT_EQ(find(root, "rank_beat")->getPosition(), Vec2(100, 200));
    }
}

TEST_F(LayoutLoaderTest, MalformedFilesGiveNullAndALogLineNamingFileAndReason) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "the file is empty"},
        {"{\"root\": {\"type\": \"Node\",}", "not valid JSON"},
        {"[1, 2]", "one JSON object"},
        {"{\"format\": \"other\", \"root\": {\"type\": \"Node\"}}", "\"format\" must be"},
        {"{\"version\": 2, \"root\": {\"type\": \"Node\"}}", "\"version\" must be 1"},
        {"{\"timeline\": {}}", "no \"root\""},
        {"{\"root\": {\"name\": \"a\"}}", "root \"a\": \"type\" is missing"},
        {"{\"root\": {\"type\": \"Widgetish\"}}", "unknown type \"Widgetish\""},
        {"{\"root\": {\"type\": \"Node\", \"position\": [1]}}", "\"position\" must be an array of 2 numbers"},
        {"{\"root\": {\"type\": \"Node\", \"opacity\": 300}}", "\"opacity\" must be 0..255"},
        {"{\"root\": {\"type\": \"Node\", \"color\": [1, 2]}}", "\"color\" must be an array [r, g, b]"},
        {"{\"root\": {\"type\": \"Node\", \"children\": [{\"type\": \"Node\", \"tag\": \"x\"}]}}",
         "root.children[0]: \"tag\" must be a whole number"},
        {"{\"root\": {\"type\": \"Sprite\", \"image\": \"a.png\"}}", "\"image\" must be {\"frame\": name}"},
        {"{\"root\": {\"type\": \"Text\", \"hAlign\": \"middle\"}}", "\"hAlign\" must be one of"},
        {"{\"root\": {\"type\": \"PageView\", \"children\": [{\"type\": \"Node\"}]}}", "must be a widget"},
        {"{\"root\": {\"type\": \"Node\", \"layout\": {\"left\": \"10\"}}}", "\"left\" must be a number"},
        {"{\"root\": {\"type\": \"Text\", \"text\": \"WWWW\", \"fontSize\": 20000}}", "\"fontSize\" must be greater than 0 and at most 512"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        writeText("Broken.csb", c.text);
        engine::LogCapture log;
        EXPECT_EQ(LayoutLoader::createNode("Broken.csb"), nullptr);
        ASSERT_FALSE(log.lines().empty());
        EXPECT_NE(log.lines().back().find("Broken.csb"), std::string::npos) << log.lines().back();
        EXPECT_NE(log.lines().back().find(c.reason), std::string::npos) << log.lines().back();
    }
    engine::LogCapture log;
    EXPECT_EQ(LayoutLoader::createNode("Missing.csb"), nullptr);
    EXPECT_TRUE(log.contains("Missing.csb: the file is missing"));
}

TEST_F(LayoutLoaderTest, NumbersAFloatCannotHoldFailTheFileAndNumbersJustInsideLoad) {
    const struct {
        const char* node;  // members of the root node
        const char* reason;  // empty: the file loads
    } cases[] = {
        {"\"scale\": NaN", "not valid JSON"},
        {"\"scale\": Infinity", "not valid JSON"},
        {"\"scale\": -Infinity", "not valid JSON"},
        {"\"scale\": 1e400", "not valid JSON"},
        {"\"scale\": 1e300", "\"scale\" must be a number or an array of two numbers"},
        {"\"scale\": -1e300", "\"scale\" must be a number or an array of two numbers"},
        {"\"scale\": 3.5e38", "\"scale\" must be a number or an array of two numbers"},
        {"\"scale\": [1, 1e300]", "\"scale\" must hold numbers only"},
        {"\"position\": [-1e300, 0]", "\"position\" must hold numbers only"},
        {"\"size\": [10, 1e39]", "\"size\" must hold numbers only"},
        {"\"rotation\": 1e300", "\"rotation\" must be a number"},
        {"\"layout\": {\"percentWidth\": 1e300}", "\"percentWidth\" must be a number"},
        {"\"scale\": 3.4e38", ""},
        {"\"position\": [2147483648, -2147483648], \"scale\": [-3.4e38, 1e-300]", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        writeText("Numbers.csb", std::string("{\"root\": {\"type\": \"Node\", \"name\": \"n\", ") + c.node + "}}");
        engine::LogCapture log;
        Node* root = LayoutLoader::createNode("Numbers.csb");
        if (c.reason[0] == '\0') {
            ASSERT_NE(root, nullptr) << (log.lines().empty() ? "" : log.lines().back());
            EXPECT_TRUE(std::isfinite(root->getScaleX()) && std::isfinite(root->getScaleY()));
            EXPECT_TRUE(std::isfinite(root->getPosition().x) && std::isfinite(root->getPosition().y));
            continue;
        }
        EXPECT_EQ(root, nullptr);
        ASSERT_FALSE(log.lines().empty());
        EXPECT_NE(log.lines().back().find(c.reason), std::string::npos) << log.lines().back();
    }
}

TEST_F(LayoutLoaderTest, DeeplyNestedFilesAreRefusedWithoutExhaustingTheStack) {
    std::string text = "{\"root\": ";
    for (int i = 0; i < 100000; ++i) text += "{\"type\": \"Node\", \"children\": [";
    writeText("Deep.csb", text);  // unterminated: the parser must fail, not recurse
    EXPECT_EQ(LayoutLoader::createNode("Deep.csb"), nullptr);

    std::string nested = "{\"root\": ";
    for (int i = 0; i < 70; ++i) nested += "{\"type\": \"Node\", \"children\": [";
    nested += "{\"type\": \"Node\"}";
    for (int i = 0; i < 70; ++i) nested += "]}";
    nested += "}";
    writeText("Nested.csb", nested);
    engine::LogCapture log;
    EXPECT_EQ(LayoutLoader::createNode("Nested.csb"), nullptr);
    EXPECT_TRUE(log.contains("deeper than 64 levels"));
}

TEST_F(LayoutLoaderTest, FilesAreReadThroughTheDecodeHook) {
    // A scrambled file (each byte XOR the key) that only the hook turns back into JSON.
    const std::string plain = R"({"root": {"type": "Node", "name": "decoded"}})";
    std::string scrambled = plain;
    for (char& c : scrambled) c = static_cast<char>(c ^ 0x5A);
    writeText("Scrambled.csb", scrambled);
    EXPECT_EQ(LayoutLoader::createNode("Scrambled.csb"), nullptr);
    engine::FileUtils::getInstance()->setDecodeHook(
        [](const std::string&, unsigned char* data, std::size_t& length, unsigned char key) {
            for (std::size_t i = 0; i < length; ++i) data[i] ^= key;
        },
        0x5A);
    Node* root = LayoutLoader::createNode("Scrambled.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "decoded");
}

TEST_F(LayoutLoaderTest, MissingPicturesAndUnknownKeysAreLoggedButTheTreeLoads) {
    writeText("Soft.csb", R"({"root": {"type": "Panel", "name": "root", "children": [
        {"type": "ImageView", "name": "gone", "image": {"frame": "nowhere.png"}, "postion": [1, 2]},
        {"type": "Armature", "name": "anim"}]}})");
    engine::LogCapture log;
    Node* root = LayoutLoader::createNode("Soft.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(seek(root, "gone"), nullptr);
    EXPECT_EQ(find(root, "gone")->getPosition(), Vec2());
    EXPECT_TRUE(log.contains("unknown key \"postion\" ignored"));
    EXPECT_TRUE(log.contains("no sprite frame \"nowhere.png\""));
    EXPECT_TRUE(log.contains("no \"Armature\" support registered"));
    EXPECT_NE(seek(root, "anim"), nullptr);
}

TEST_F(LayoutLoaderTest, AFactoryThatFailsFailsTheFile) {
    LayoutLoader::registerNodeFactory("Armature", [](const rapidjson::Value&, const std::string&) -> Node* {
        return nullptr;
    });
    writeText("Bad.csb", R"({"root": {"type": "Node", "children": [{"type": "Armature", "name": "anim"}]}})");
    engine::LogCapture log;
    EXPECT_EQ(LayoutLoader::createNode("Bad.csb"), nullptr);
    EXPECT_TRUE(log.contains("the \"Armature\" node could not be made"));
}

TEST_F(LayoutLoaderTest, AClonedTemplateCopiesItsTreeAndStaysIndependent) {
    writeText("Guide.csb", R"({"root": {"type": "Panel", "name": "root", "children": [
        {"type": "Panel", "name": "item", "size": [400, 300], "backgroundColor": [1, 2, 3],
         "touchEnabled": true, "children": [
          {"type": "ImageView", "name": "sp", "image": {"file": "ui/box.png"}, "position": [200, 180]},
          {"type": "Text", "name": "txt", "text": "rule", "size": [380, 60], "position": [200, 40]},
          {"type": "Sprite", "name": "dot", "image": {"file": "ui/cross.png"}}]}]}})");
    Node* root = LayoutLoader::createNode("Guide.csb");
    ASSERT_NE(root, nullptr);
    auto* item = find<engine::Layout>(root, "item");
    int clicks = 0;
    item->addClickEventListener([&clicks](engine::Ref*) { ++clicks; });
    engine::RefPtr<engine::Widget> copy(item->clone());
    ASSERT_TRUE(copy);
    auto* page = uitest::as<engine::Layout>(copy.get(), "copy");
    EXPECT_EQ(page->getContentSize(), Size(400, 300));
    EXPECT_EQ(page->getBackGroundColor(), engine::Color3B(1, 2, 3));
    EXPECT_TRUE(page->isTouchEnabled());
    ASSERT_EQ(page->getChildrenCount(), 3u);
    EXPECT_NE(dynamic_cast<engine::ImageView*>(page->getChildByName("sp")), nullptr);
    EXPECT_EQ(uitest::as<Node>(page->getChildByName("sp"), "sp")->getPosition(), Vec2(200, 180));
    EXPECT_EQ(uitest::as<engine::Text>(page->getChildByName("txt"), "txt")->getString(), "rule");
    EXPECT_EQ(uitest::as<Node>(page->getChildByName("txt"), "txt")->getContentSize(), Size(380, 60));
    EXPECT_NE(dynamic_cast<engine::Sprite*>(page->getChildByName("dot")), nullptr);
    // Independent copies: changing one leaves the template alone.
    uitest::as<engine::Text>(page->getChildByName("txt"), "txt")->setString("page 1");
    EXPECT_EQ(uitest::as<engine::Text>(item->getChildByName("txt"), "txt")->getString(), "rule");
    // The click callback came along.
    scene()->addChild(page);
    page->setPosition(Vec2(100, 100));
    harness().tap(Vec2(200, 200));
    EXPECT_EQ(clicks, 1);
}

TEST_F(LayoutLoaderTest, TimelinesOfMalformedFilesAreNull) {
    const struct {
        const char* timeline;
        const char* reason;
    } cases[] = {
        {R"({"fps": 0})", "\"fps\" must be greater than 0"},
        {R"({"tracks": [{"node": "a", "property": "size", "keyframes": [{"frame": 0, "value": 1}]}]})",
         "\"property\" must be one of"},
        {R"({"tracks": [{"node": "a", "property": "position", "keyframes": []}]})", "non-empty array"},
        {R"({"tracks": [{"node": "a", "property": "position", "keyframes": [{"frame": 0, "value": 3}]}]})",
         "must be [x, y]"},
        {R"({"tracks": [{"node": "a", "property": "opacity", "keyframes": [{"frame": 2, "value": 1},
             {"frame": 2, "value": 5}]}]})",
         "two keyframes at frame 2"},
        {R"({"tracks": [{"node": "a", "property": "rotation", "keyframes": [{"frame": 0, "value": 1,
             "ease": "bounce"}]}]})",
         "\"ease\" must be one of"},
        {R"({"animations": [{"name": "A", "start": 5, "end": 2}]})", "needs 0 <= start <= end"},
        {R"({"animations": [{"name": "A", "start": 0, "end": 2}, {"name": "A", "start": 3, "end": 4}]})",
         "a second animation named \"A\""},
        {R"({"duration": 10, "animations": [{"name": "A", "start": 0, "end": 20}]})", "frames go up to 20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeline);
        writeText("Timeline.csb", std::string("{\"root\": {\"type\": \"Node\"}, \"timeline\": ") + c.timeline + "}");
        engine::LogCapture log;
        EXPECT_EQ(LayoutLoader::createTimeline("Timeline.csb"), nullptr);
        EXPECT_TRUE(log.contains(c.reason)) << (log.lines().empty() ? "" : log.lines().back());
    }
}

TEST_F(LayoutLoaderTest, TheDocumentedExampleLoadsAndPlays) {
    // assets/examples/ExampleLayer.csb in the source tree.
    const std::string path = std::string(BRAMBLETON_SOURCE_DIR) + "/assets/examples/ExampleLayer.csb";
    Node* root = LayoutLoader::createNode(path, Size(720, 1560));
    ASSERT_NE(root, nullptr) << path;
    for (const char* name : {"root_layer", "root", "title", "close", "Node_Root", "cup", "cupClip", "fill",
                             "rank_beat", "lightAnim", "LoadingBar", "toggle", "list", "item3", "pageView", "page2"}) {
        EXPECT_NE(seek(root, name), nullptr) << name;
    }
    EXPECT_EQ(find(root, "root")->getContentSize(), Size(648, 900));
    EXPECT_EQ(find(root, "root")->getPosition(), Vec2(360, 780));
    EXPECT_EQ(find<engine::PageView>(root, "pageView")->getPageCount(), 2u);

    engine::RefPtr<engine::ActionTimeline> timeline(LayoutLoader::createTimeline(path));
    ASSERT_TRUE(timeline);
    EXPECT_TRUE(timeline->isAnimationInfoExists("RootEnter"));
    EXPECT_TRUE(timeline->isAnimationInfoExists("ChestOpen"));
    scene()->addChild(root);
    int ends = 0;
    timeline->setLastFrameCallFunc([&ends] { ++ends; });
    root->runAction(timeline.get());
    timeline->play("RootEnter", false);
    harness().stepFrames(25);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(find(root, "root")->getScale(), 1.0f);
}
