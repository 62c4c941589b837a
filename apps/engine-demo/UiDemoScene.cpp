// The engine demo's second scene: everything on it comes from one layout file (written below
// with its pictures into the demo's resource folder), then a few lines of code start the
// motion: the bar fills, the list scrolls, the page turns, two timelines play (one looping, one
// once with a last-frame callback) and the clipped photo turns under its star-shaped mask. A
// three-bone flag armature waves and a sparkle particle system glitters around it.
#include "UiDemoScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/action/ProgressFromTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/anim/AnimLayoutNodes.h"
#include "engine/backend/sdl/OffscreenCapture.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// [SECTION] Generated pictures

bool inRoundedRect(int x, int y, int w, int h, int r) {
    const int cx = x < r ? r : (x >= w - r ? w - r - 1 : x);
    const int cy = y < r ? r : (y >= h - r ? h - r - 1 : y);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

Image roundedBox(int w, int h, int r, int border, const Color4B& edge, const Color4B& fill) {
    Image image;
    image.initWithColor(w, h, Color4B(0, 0, 0, 0));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!inRoundedRect(x, y, w, h, r)) continue;
            const bool inner = x >= border && y >= border && x < w - border && y < h - border &&
                               inRoundedRect(x - border, y - border, w - 2 * border, h - 2 * border, r - border);
            image.setPixel(x, y, inner ? fill : edge);
        }
    }
    return image;
}

// A five-pointed star of radius r with a soft edge, as alpha on white.
Image star(int size, const Color4B& color) {
    Image image;
    image.initWithColor(size, size, Color4B(0, 0, 0, 0));
    const float c = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - c;
            const float dy = static_cast<float>(y) + 0.5f - c;
            const float angle = std::atan2(dx, -dy);
            const float radius = c * (0.62f + 0.34f * std::cos(5.0f * angle));
            const float edge = radius - std::sqrt(dx * dx + dy * dy);
            if (edge <= -1.0f) continue;
            const float a = std::min(1.0f, edge + 1.0f) * 0.5f + (edge > 0.0f ? 0.5f : 0.0f);
            image.setPixel(x, y, Color4B(color.r, color.g, color.b, static_cast<std::uint8_t>(255.0f * std::min(1.0f, a))));
        }
    }
    return image;
}

// Seven-segment digits 0..9 and a percent sign in the cell after 9 (the ':' of the char map).
Image digits() {
    const int w = 24;
    const int h = 32;
    Image image;
    image.initWithColor(w * 11, h, Color4B(0, 0, 0, 0));
    // Segments a..g as rectangles (x, y, w, h) in a cell, y down.
    const int seg[7][4] = {{5, 2, 14, 3}, {18, 4, 3, 11}, {18, 17, 3, 11}, {5, 27, 14, 3},
                           {3, 17, 3, 11}, {3, 4, 3, 11}, {5, 14, 14, 3}};
    const char* const on[10] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};
    const Color4B gold(255, 210, 60, 255);
    for (int d = 0; d < 10; ++d) {
        for (const char* s = on[d]; *s != '\0'; ++s) {
            const int* r = seg[*s - 'a'];
            image.fillRect(d * w + r[0], r[1], r[2], r[3], gold);
        }
    }
    const int x0 = 10 * w;
    image.fillRect(x0 + 3, 3, 6, 6, gold);
    image.fillRect(x0 + 15, 23, 6, 6, gold);
    for (int t = 0; t < 26; ++t) image.fillRect(x0 + 19 - t * 14 / 26, 3 + t, 3, 1, gold);
    return image;
}

Image stripes(int size) {
    Image image;
    image.initWithColor(size, size, Color4B(0, 0, 0, 255));
    const Color4B colors[] = {{230, 60, 60, 255}, {250, 190, 40, 255}, {60, 180, 90, 255}, {50, 120, 220, 255},
                              {170, 80, 200, 255}};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            image.setPixel(x, y, colors[((x + y) / 24) % 5]);
        }
    }
    return image;
}

Image ring(int size) {
    Image image;
    image.initWithColor(size, size, Color4B(0, 0, 0, 0));
    const float c = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
            if (d <= c - 1.0f && d >= c * 0.62f) image.setPixel(x, y, Color4B(90, 220, 255, 255));
        }
    }
    return image;
}

// A white dot fading out from its centre: the sparkle particle (tinted by the particle colours).
Image softDot(int size) {
    Image image;
    image.initWithColor(size, size, Color4B(0, 0, 0, 0));
    const float c = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c) / c;
            if (d >= 1.0f) continue;
            const float a = (1.0f - d) * (1.0f - d);
            image.setPixel(x, y, Color4B(255, 255, 255, static_cast<std::uint8_t>(255.0f * a)));
        }
    }
    return image;
}

// The flag armature's sheet: the pole with its gold knob at (0, 0, 20, 124), the inner half of
// the cloth at (24, 0, 52, 40) and the swallow-tailed outer half at (24, 44, 52, 40).
Image flagSheet() {
    Image image;
    image.initWithColor(128, 128, Color4B(0, 0, 0, 0));
    const Color4B wood(150, 100, 60, 255);
    const Color4B gold(255, 210, 60, 255);
    const Color4B red(220, 50, 60, 255);
    image.fillRect(7, 16, 6, 108, wood);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            if ((x - 10) * (x - 10) + (y - 10) * (y - 10) <= 81) image.setPixel(x, y, gold);
        }
    }
    image.fillRect(24, 0, 52, 40, red);
    image.fillRect(24, 16, 52, 8, Color4B(255, 255, 255, 255));
    for (int y = 0; y < 40; ++y) {
        const int notch = 18 - std::abs(y - 20) * 18 / 20;  // the swallow tail's cut, deepest mid-height
        image.fillRect(24, 44 + y, 52 - notch, 1, red);
        if (y >= 16 && y < 24) image.fillRect(24, 44 + y, 52 - notch, 1, gold);
    }
    return image;
}

const char* kFlagSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>pole.png</key>
    <dict><key>frame</key><string>{{0,0},{20,124}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{20,124}</string></dict>
    <key>cloth.png</key>
    <dict><key>frame</key><string>{{24,0},{52,40}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{52,40}</string></dict>
    <key>tail.png</key>
    <dict><key>frame</key><string>{{24,44},{52,40}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{52,40}</string></dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>demoflag0.png</string>
    <key>size</key><string>{128,128}</string>
  </dict>
</dict>
</plist>
)";

// The pole stands on the armature's origin; the cloth hangs from its top and the tail from the
// cloth's outer edge, each swinging out of phase with the other, so the flag waves.
const char* kFlagArmature = R"json({
  "version": 1,
  "frameRate": 30,
  "sheets": ["demoflag0.plist"],
  "armatures": [{
    "name": "demoflag",
    "bounds": [-10, 0, 110, 124],
    "bones": [
      {"name": "pole", "displays": [{"frame": "pole.png", "y": 62}]},
      {"name": "cloth", "parent": "pole", "x": 10, "y": 114, "z": 1, "displays": [{"frame": "cloth.png", "x": 26, "y": -20}]},
      {"name": "tail", "parent": "cloth", "x": 46, "z": 2, "displays": [{"frame": "tail.png", "x": 26, "y": -20}]}
    ],
    "movements": [{"name": "Animation1", "duration": 24, "loop": true, "tween": "easeInOut", "bones": {
      "cloth": [{"frame": 0, "rotation": -14}, {"frame": 12, "rotation": 14, "scaleY": 0.9}, {"frame": 24, "rotation": -14, "scaleY": 1}],
      "tail": [{"frame": 0, "rotation": 26}, {"frame": 12, "rotation": -26}, {"frame": 24, "rotation": 26}]
    }}]
  }]
})json";

// Gold and white sparkles drifting up around the flag, drawn additively.
const char* kSparklePlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>maxParticles</key><integer>50</integer>
  <key>particleLifespan</key><real>1.0</real>
  <key>particleLifespanVariance</key><real>0.3</real>
  <key>duration</key><real>-1</real>
  <key>emitterType</key><integer>0</integer>
  <key>angle</key><real>90</real>
  <key>angleVariance</key><real>60</real>
  <key>speed</key><real>30</real>
  <key>speedVariance</key><real>15</real>
  <key>gravityy</key><real>-10</real>
  <key>sourcePositionVariancex</key><real>60</real>
  <key>sourcePositionVariancey</key><real>30</real>
  <key>startParticleSize</key><real>22</real>
  <key>startParticleSizeVariance</key><real>8</real>
  <key>finishParticleSize</key><real>6</real>
  <key>startColorRed</key><real>1</real>
  <key>startColorGreen</key><real>0.9</real>
  <key>startColorBlue</key><real>0.5</real>
  <key>startColorAlpha</key><real>1</real>
  <key>startColorVarianceBlue</key><real>0.5</real>
  <key>finishColorRed</key><real>1</real>
  <key>finishColorGreen</key><real>0.7</real>
  <key>finishColorBlue</key><real>0.2</real>
  <key>finishColorAlpha</key><real>0</real>
  <key>blendFuncSource</key><integer>770</integer>
  <key>blendFuncDestination</key><integer>1</integer>
  <key>textureFileName</key><string>sparkle.png</string>
</dict>
</plist>
)";

// The armature (with its sheet) under anim/ and the particle system under particle/.
bool writeAnimationFiles(const std::string& root) {
    FileUtils* files = FileUtils::getInstance();
    files->createDirectory(root + "anim");
    files->createDirectory(root + "particle");
    return flagSheet().saveToPNG(root + "anim/demoflag0.png") &&
           files->writeStringToFile(kFlagSheet, root + "anim/demoflag0.plist") &&
           files->writeStringToFile(kFlagArmature, root + "anim/demoflag.ExportJson") &&
           softDot(32).saveToPNG(root + "particle/sparkle.png") &&
           files->writeStringToFile(kSparklePlist, root + "particle/sparkle.plist");
}

bool writePictures(const std::string& root) {
    FileUtils::getInstance()->createDirectory(root + "ui");
    const struct {
        const char* name;
        Image image;
    } pictures[] = {
        {"ui/panel.png", roundedBox(48, 48, 14, 4, Color4B(240, 200, 90, 255), Color4B(30, 40, 60, 235))},
        {"ui/button.png", roundedBox(160, 60, 18, 3, Color4B(255, 255, 255, 255), Color4B(50, 120, 220, 255))},
        {"ui/button_pressed.png", roundedBox(160, 60, 18, 3, Color4B(255, 255, 255, 255), Color4B(30, 70, 150, 255))},
        {"ui/bar_bg.png", roundedBox(400, 28, 12, 2, Color4B(200, 200, 200, 255), Color4B(60, 60, 60, 255))},
        {"ui/bar.png", roundedBox(400, 28, 12, 2, Color4B(200, 255, 200, 255), Color4B(70, 200, 90, 255))},
        {"ui/item.png", roundedBox(260, 90, 16, 3, Color4B(255, 255, 255, 255), Color4B(210, 210, 210, 255))},
        {"ui/box.png", roundedBox(48, 48, 8, 4, Color4B(255, 255, 255, 255), Color4B(40, 40, 40, 255))},
        {"ui/tick.png", star(40, Color4B(120, 255, 120, 255))},
        {"ui/star.png", star(96, Color4B(255, 215, 0, 255))},
        {"ui/star_lit.png", star(96, Color4B(255, 120, 200, 255))},
        {"ui/mask.png", star(220, Color4B(255, 255, 255, 255))},
        {"ui/photo.png", stripes(300)},
        {"ui/ring.png", ring(120)},
        {"ui/digits.png", digits()},
    };
    for (const auto& p : pictures) {
        if (!p.image.saveToPNG(root + p.name)) return false;
    }
    return true;
}

// [SECTION] The layout file

const char* kLayout = R"json({
  "format": "brambleton-layout", "version": 1,
  "root": {"type": "Panel", "name": "root", "backgroundColor": [18, 70, 50], "children": [
    {"type": "Panel", "name": "panel", "backgroundImage": {"file": "ui/panel.png"}, "backgroundScale9": true,
     "backgroundCapInsets": [16, 16, 16, 16], "layout": {"left": 20, "right": 20, "top": 40, "bottom": 30},
     "children": [
      {"type": "Text", "name": "title", "text": "Layouts, widgets, timelines", "fontSize": 40,
       "size": [620, 56], "hAlign": "center", "vAlign": "center", "overflow": "shrink", "anchor": [0.5, 1],
       "layout": {"percentX": 0.5, "top": 24}},
      {"type": "Button", "name": "okBtn", "normal": {"file": "ui/button.png"},
       "pressed": {"file": "ui/button_pressed.png"}, "anchor": [0.5, 1], "layout": {"percentX": 0.3, "top": 100},
       "children": [{"type": "Text", "name": "txt", "text": "OK", "fontSize": 32, "position": [80, 30]}]},
      {"type": "Button", "name": "noBtn", "normal": {"file": "ui/button.png"}, "enabled": false,
       "anchor": [0.5, 1], "layout": {"percentX": 0.7, "top": 100},
       "children": [{"type": "Text", "name": "txt", "text": "Locked", "fontSize": 32, "position": [80, 30]}]},
      {"type": "TextAtlas", "name": "rank_beat", "text": "87:", "charMap": "ui/digits.png",
       "itemWidth": 24, "itemHeight": 32, "scale": 1.5, "anchor": [0.5, 1], "layout": {"percentX": 0.5, "top": 180}},
      {"type": "Sprite", "name": "barBg", "image": {"file": "ui/bar_bg.png"}, "layout": {"percentX": 0.5, "top": 250}},
      {"type": "LoadingBar", "name": "LoadingBar", "image": {"file": "ui/bar.png"}, "percent": 0,
       "layout": {"percentX": 0.5, "top": 250}},
      {"type": "ScrollView", "name": "list", "size": [300, 380], "innerSize": [300, 990], "bounce": true,
       "backgroundColor": [0, 0, 0], "backgroundOpacity": 90, "layout": {"left": 30, "top": 310}, "children": [
        {"type": "ImageView", "name": "item1", "image": {"file": "ui/item.png"}, "color": [255, 120, 120], "position": [150, 930],
         "touchEnabled": true, "children": [{"type": "Text", "name": "txt", "text": "Row 1", "fontSize": 30, "position": [130, 45]}]},
        {"type": "ImageView", "name": "item2", "image": {"file": "ui/item.png"}, "color": [255, 200, 110], "position": [150, 820],
         "touchEnabled": true, "children": [{"type": "Text", "name": "txt", "text": "Row 2", "fontSize": 30, "position": [130, 45]}]},
        {"type": "ImageView", "name": "item3", "image": {"file": "ui/item.png"}, "color": [240, 240, 120], "position": [150, 710],
         "touchEnabled": true, "children": [{"type": "Text", "name": "txt", "text": "Row 3", "fontSize": 30, "position": [130, 45]}]},
        {"type": "ImageView", "name": "item4", "image": {"file": "ui/item.png"}, "color": [140, 240, 140], "position": [150, 600],
         "touchEnabled": true, "children": [{"type": "Text", "name": "txt", "text": "Row 4", "fontSize": 30, "position": [130, 45]}]},
        {"type": "ImageView", "name": "item5", "image": {"file": "ui/item.png"}, "color": [120, 220, 250], "position": [150, 490],
         "touchEnabled": true, "children": [{"type": "Text", "name": "txt", "text": "Row 5", "fontSize": 30, "position": [130, 45]}]},
        {"type": "ImageView", "name": "item6", "image": {"file": "ui/item.png"}, "color": [150, 150, 255], "position": [150, 380],
         "touchEnabled": true, "children": [{"type": "Text", "name": "txt", "text": "Row 6", "fontSize": 30, "position": [130, 45]}]},
        {"type": "ImageView", "name": "item7", "image": {"file": "ui/item.png"}, "color": [220, 140, 255], "position": [150, 270],
         "touchEnabled": true, "children": [{"type": "Text", "name": "txt", "text": "Row 7", "fontSize": 30, "position": [130, 45]}]},
        {"type": "ImageView", "name": "item8", "image": {"file": "ui/item.png"}, "grey": true, "position": [150, 160],
         "touchEnabled": true, "children": [{"type": "Text", "name": "txt", "text": "Row 8 (grey)", "fontSize": 30, "position": [130, 45]}]},
        {"type": "ImageView", "name": "item9", "image": {"file": "ui/item.png"}, "color": [255, 150, 210], "position": [150, 50],
         "touchEnabled": true, "children": [{"type": "Text", "name": "txt", "text": "Row 9", "fontSize": 30, "position": [130, 45]}]}]},
      {"type": "PageView", "name": "pages", "size": [280, 180], "anchor": [1, 1], "layout": {"right": 30, "top": 310},
       "children": [
        {"type": "Panel", "name": "page1", "size": [280, 180], "backgroundColor": [200, 80, 60],
         "children": [{"type": "Text", "name": "txt", "text": "Page 1", "fontSize": 40, "position": [140, 90]}]},
        {"type": "Panel", "name": "page2", "size": [280, 180], "backgroundColor": [60, 120, 200],
         "children": [{"type": "Text", "name": "txt", "text": "Page 2", "fontSize": 40, "position": [140, 90]}]}]},
      {"type": "Node", "name": "Node_Star", "layout": {"right": 110, "top": 590},
       "children": [{"type": "Sprite", "name": "star", "image": {"file": "ui/star.png"}}]},
      {"type": "CheckBox", "name": "box", "background": {"file": "ui/box.png"}, "cross": {"file": "ui/tick.png"},
       "selected": true, "layout": {"right": 240, "top": 565}},
      {"type": "Node", "name": "Node_Timer", "layout": {"right": 110, "top": 760}},
      {"type": "ClippingNode", "name": "photoClip", "stencil": {"file": "ui/mask.png"}, "anchor": [0.5, 0.5],
       "layout": {"percentX": 0.3, "bottom": 140},
       "children": [{"type": "Sprite", "name": "photo", "image": {"file": "ui/photo.png"}, "position": [110, 110]}]},
      {"type": "Node", "name": "Node_Badge", "layout": {"percentX": 0.72, "bottom": 200},
       "children": [{"type": "ImageView", "name": "badge", "image": {"file": "ui/item.png"}, "color": [255, 215, 0],
                     "children": [{"type": "Text", "name": "txt", "text": "Timeline", "fontSize": 34,
                                   "textColor": [40, 30, 0], "position": [130, 45]}]}]},
      {"type": "Node", "name": "Node_Anim", "layout": {"percentX": 0.5, "bottom": 10}, "children": [
        {"type": "Armature", "name": "anim", "armature": "demoflag", "file": "anim/demoflag.ExportJson",
         "movement": "Animation1"},
        {"type": "Particle", "name": "spark", "file": "particle/sparkle.plist", "position": [50, 80]}]}
    ]}
  ]},
  "timeline": {
    "fps": 60,
    "animations": [{"name": "Enter", "start": 0, "end": 40}, {"name": "Spin", "start": 41, "end": 100}],
    "tracks": [
      {"node": "badge", "property": "position", "keyframes": [
        {"frame": 0, "value": [-420, 0], "ease": "backOut"}, {"frame": 40, "value": [0, 0]}]},
      {"node": "badge", "property": "opacity", "keyframes": [{"frame": 0, "value": 0}, {"frame": 20, "value": 255}]},
      {"node": "star", "property": "rotation", "keyframes": [{"frame": 41, "value": 0}, {"frame": 100, "value": 354}]},
      {"node": "star", "property": "scale", "keyframes": [
        {"frame": 41, "value": 1, "ease": "sineInOut"}, {"frame": 71, "value": 1.4, "ease": "sineInOut"},
        {"frame": 100, "value": 1}]},
      {"node": "star", "property": "frame", "keyframes": [
        {"frame": 41, "value": {"file": "ui/star.png"}}, {"frame": 71, "value": {"file": "ui/star_lit.png"}}]}
    ]}
})json";

template <class T>
T* find(Node* root, const std::string& name) {
    std::vector<Node*> queue{root};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (queue[i]->getName() == name) return dynamic_cast<T*>(queue[i]);
        for (Node* child : queue[i]->getChildren()) queue.push_back(child);
    }
    return nullptr;
}

void playOn(Node* root, const char* nodeName, const char* animation, bool loop, ActionTimeline::LastFrameCallback done) {
    Node* node = find<Node>(root, nodeName);
    ActionTimeline* timeline = LayoutLoader::createTimeline("UiDemoLayer.csb");
    if (node == nullptr || timeline == nullptr) return;
    node->runAction(timeline);
    timeline->setLastFrameCallFunc(std::move(done));
    timeline->play(animation, loop);
}

}  // namespace

// [SECTION] Scene

Scene* buildUiDemoScene(const std::string& root) {
    if (!writePictures(root) || !writeAnimationFiles(root) ||
        !FileUtils::getInstance()->writeStringToFile(kLayout, root + "UiDemoLayer.csb")) {
        log("engine-demo: cannot write the UI demo files under %s", root.c_str());
        return nullptr;
    }
    AnimLayoutNodes::registerFactories();
    Node* layout = LayoutLoader::createNode("UiDemoLayer.csb", Director::getInstance()->getVisibleSize());
    if (layout == nullptr) {
        return nullptr;
    }
    Scene* scene = Scene::create();
    scene->addChild(layout);

    // The bar fills and the radial timer sweeps over 2.5 s; the list scrolls down meanwhile.
    if (auto* bar = find<LoadingBar>(layout, "LoadingBar")) {
        bar->runAction(ProgressFromTo::create(2.5f, 0.0f, 100.0f));
    }
    if (Node* holder = find<Node>(layout, "Node_Timer")) {
        if (ProgressTimer* timer = ProgressTimer::create(Sprite::create("ui/ring.png"))) {
            timer->setType(ProgressTimer::Type::Radial);
            holder->addChild(timer);
            timer->runAction(ProgressFromTo::create(2.5f, 0.0f, 100.0f));
        }
    }
    if (auto* list = find<ScrollView>(layout, "list")) {
        list->scrollToBottom(2.5f, true);
    }
    // The page view turns to its second page after a second.
    if (auto* pages = find<PageView>(layout, "pages")) {
        pages->scheduleOnce([pages](float) { pages->scrollToPage(1); }, 1.0f, "turn");
    }
    // The photo turns under its star mask.
    if (auto* photo = find<Node>(layout, "photo")) {
        photo->runAction(RepeatForever::create(RotateBy::create(6.0f, 360.0f)));
    }
    // Timelines: the badge flies in once (its callback relabels it), the star spins for ever.
    Text* badgeText = find<Text>(find<Node>(layout, "badge"), "txt");
    playOn(layout, "Node_Badge", "Enter", false, [badgeText] {
        if (badgeText != nullptr) badgeText->setString("Done!");
    });
    playOn(layout, "Node_Star", "Spin", true, nullptr);
    // The OK button counts its clicks in the title.
    if (auto* ok = find<Button>(layout, "okBtn")) {
        Text* title = find<Text>(layout, "title");
        auto clicks = std::make_shared<int>(0);
        ok->addClickEventListener([title, clicks](Ref*) {
            if (title != nullptr) title->setString("OK clicked " + std::to_string(++*clicks) + " times");
        });
    }
    return scene;
}

int runUiDemoOffscreen(Scene* scene, const std::string& path) {
    Director* director = Director::getInstance();
    director->runWithScene(scene);
    OffscreenCapture capture(static_cast<int>(director->getWinSize().width),
                             static_cast<int>(director->getWinSize().height));
    const std::string base = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0
                                 ? path.substr(0, path.size() - 4)
                                 : path;
    int frame = 0;
    for (const int target : {1, 20, 45, 75, 110, 150}) {
        for (; frame < target; ++frame) {
            director->mainLoop(1.0f / 60.0f);
        }
        char suffix[16];
        std::snprintf(suffix, sizeof(suffix), "-%03d.png", target);
        const std::string file = std::filesystem::absolute(base + suffix).string();
        if (!capture.captureToPNG(file)) {
            std::fprintf(stderr, "engine-demo: cannot write %s\n", file.c_str());
            return 1;
        }
        std::printf("engine-demo: wrote %s\n", file.c_str());
    }
    return 0;
}
