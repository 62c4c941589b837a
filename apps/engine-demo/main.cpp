// engine-demo: a small scene that exercises the engine's drawing — sprites with nested rotation
// and scale, sprite-sheet frames (one stored rotated), a nine-slice panel in normal and grey
// state, labels in six scripts, an encrypted image and a moving, fading card.
//
//   engine-demo                      opens a window (Escape or closing it ends the demo)
//   engine-demo --offscreen out.png  renders frame 60 off-screen and writes it as PNG
//   engine-demo --frames N [--capture out.png]
//                                    opens the window for N frames (writing the last as PNG)
//   --ui                             shows the second scene instead (layout file, widgets,
//                                    timelines, clipping; see UiDemoScene.h); off screen it
//                                    writes several frames, out-001.png ... out-150.png
//
// Every picture is generated at start into a temporary resource folder; the fonts come from
// Debian's font packages (see engine/backend/SystemFontFolder.h).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/action/FadeTo.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/backend/SystemFontFolder.h"
#include "engine/backend/sdl/OffscreenCapture.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyboardListener.h"
#include "engine/render/Image.h"
#include "engine/render/ImageCrypto.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

#include "UiDemoScene.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Shared by writeResources, which encrypts back.png with it, and main, which hands it to
// ImageCrypto::enable. The two uses must stay equal or the card back cannot be decoded.
constexpr std::uint32_t kDemoImageKey = 0x5EED1234u;
constexpr float kDesignWidth = 720.0f;
constexpr float kDesignHeight = 1280.0f;
// At the fixed step of 1/60 s in run, 60 frames are one second of scene time: the turning card has
// gone about 45° (360° in 8 s) and the moving card is about halfway across.
constexpr int kCaptureFrame = 60;

// [SECTION] Generated pictures

bool insideRoundedRect(int x, int y, int w, int h, int r) {
    // Moves the point to the nearest corner centre, or leaves a coordinate alone between the
    // centres, then tests the distance against r. With w = 120, h = 168, r = 12, the corner (0, 0)
    // measures from (12, 12): 288 > 144, so it is outside; (0, 84) gives 144 <= 144, inside.
    // Points beyond the rectangle, negative ones included, come out false, which the border tests
    // of the callers rely on.
    const int cx = x < r ? r : (x >= w - r ? w - r - 1 : x);
    const int cy = y < r ? r : (y >= h - r ? h - r - 1 : y);
    const int dx = x - cx;
    const int dy = y - cy;
    return dx * dx + dy * dy <= r * r;
}

// Starts from a fully transparent image, so the pixels skipped outside the rounded corners stay
// see-through.
Image makeCardFace() {
    const int w = 120;
    const int h = 168;
    Image image;
    image.initWithColor(w, h, Color4B(0, 0, 0, 0));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!insideRoundedRect(x, y, w, h, 12)) continue;
            // The face area is a second rounded rectangle inset by 3 on each side, with its radius
            // cut from 12 to 9 so the border keeps its width round the corners. Columns 0 to 2 and
            // 117 to 119 are border.
            const bool border = !insideRoundedRect(x - 3, y - 3, w - 6, h - 6, 9) || x < 3 || y < 3;
            image.setPixel(x, y, border ? Color4B(200, 30, 40, 255) : Color4B(250, 250, 245, 255));
        }
    }
    // A diamond in the middle and a small one in the top-left corner (shows flips and turns).
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The weights 3 and 2 make the diamond taller than wide: the limit 90 gives a half
            // width of 30 and a half height of 45. The small one, with limit 30, reaches 10 and
            // 15.
            if (std::abs(x - w / 2) * 3 + std::abs(y - h / 2) * 2 <= 90) image.setPixel(x, y, Color4B(210, 20, 30, 255));
            if (std::abs(x - 20) * 3 + std::abs(y - 24) * 2 <= 30) image.setPixel(x, y, Color4B(210, 20, 30, 255));
        }
    }
    return image;
}

Image makeCardBack() {
    const int w = 120;
    const int h = 168;
    Image image;
    image.initWithColor(w, h, Color4B(0, 0, 0, 0));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!insideRoundedRect(x, y, w, h, 12)) continue;
            const bool border = !insideRoundedRect(x - 6, y - 6, w - 12, h - 12, 8) || x < 6 || y < 6;
            // x + y is constant along a diagonal, so the stripes slant. Sums 0 to 7 take the first
            // blue, 8 to 15 the second, 16 to 23 the first again.
            const bool stripe = ((x + y) / 8) % 2 == 0;
            image.setPixel(x, y, border ? Color4B(245, 245, 255, 255)
                                        : (stripe ? Color4B(30, 60, 170, 255) : Color4B(60, 100, 210, 255)));
        }
    }
    return image;
}

// The corner radius of 12 matches the Rect(12, 12, 24, 24) that buildScene passes to Scale9Sprite:
// the curves and the 4-pixel border corners lie wholly in the unstretched corner slices. Change
// the radius and the rect together.
Image makePanel() {
    const int s = 48;
    Image image;
    image.initWithColor(s, s, Color4B(0, 0, 0, 0));
    for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) {
            if (!insideRoundedRect(x, y, s, s, 12)) continue;
            const bool border = !insideRoundedRect(x - 4, y - 4, s - 8, s - 8, 8) || x < 4 || y < 4;
            image.setPixel(x, y, border ? Color4B(240, 200, 90, 255) : Color4B(40, 50, 70, 230));
        }
    }
    return image;
}

// A sheet of two frames: "demo/star.png" (64 × 64) and "demo/arrow.png" (96 × 48, stored turned
// 90° clockwise as 48 × 96 at x = 64).
Image makeSheet() {
    Image sheet;
    sheet.initWithColor(128, 128, Color4B(0, 0, 0, 0));
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The centre of a 64-pixel cell lies between pixels 31 and 32, hence 31.5; using 32
            // would make the star lopsided.
            const float dx = static_cast<float>(x) - 31.5f;
            const float dy = static_cast<float>(y) - 31.5f;
            const float angle = std::atan2(dy, dx);
            // The radius swings between 6 and 30 five times per turn, giving five points that stay
            // inside the cell. One point faces right (angle 0) while the left side is a dip, so a
            // horizontal flip is visible.
            const float radius = 18.0f + 12.0f * std::cos(5.0f * angle);
            if (std::sqrt(dx * dx + dy * dy) <= radius) sheet.setPixel(x, y, Color4B(255, 215, 0, 255));
        }
    }
    // The upright arrow points right: shaft on the left, head on the right, a notch on top.
    for (int uy = 0; uy < 48; ++uy) {
        for (int ux = 0; ux < 96; ++ux) {
            const bool shaft = ux < 60 && uy >= 16 && uy < 32;
            // The head narrows in integer steps: at ux = 60 it allows 36 * 24 / 36 = 24 rows
            // either side of the middle, at ux = 95 it allows 0, leaving a single pixel as the
            // tip.
            const bool head = ux >= 60 && std::abs(uy - 24) <= (96 - ux) * 24 / 36;
            const bool notch = ux < 12 && uy < 16;
            if (!(shaft || head || notch)) continue;
            // The white notch breaks the symmetry between top and bottom; without it a vertically
            // mirrored arrow would look almost the same as an upright one.
            const Color4B c = notch ? Color4B(255, 255, 255, 255) : Color4B(80, 220, 120, 255);
            // Turned 90° clockwise: upright (ux, uy) → sheet (64 + 47 - uy, ux).
            sheet.setPixel(64 + 47 - uy, ux, c);
        }
    }
    return sheet;
}

// Describes the layout that makeSheet draws, so both must change together. The arrow's frame gives
// its upright size, 96 by 48, although it takes up 48 by 96 in the sheet; the rotated flag tells
// the loader to swap them. The keys are the names buildScene asks for, and textureFileName is the
// picture saved beside the plist.
const char* kSheetPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>demo/star.png</key>
    <dict>
      <key>frame</key><string>{{0,0},{64,64}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{64,64}</string>
    </dict>
    <key>demo/arrow.png</key>
    <dict>
      <key>frame</key><string>{{64,0},{96,48}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{96,48}</string>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>sheet.png</string>
    <key>size</key><string>{128,128}</string>
  </dict>
</dict>
</plist>
)";

// Runs before main sets the resource root, so every path is built from root, which must end in a
// slash. Returns false if a picture or the plist cannot be written; missing fonts only print a
// message and do not stop the demo.
bool writeResources(const std::string& root) {
    FileUtils* files = FileUtils::getInstance();
    files->createDirectory(root + "images");
    // The chain stops at the first failure, so later files may not exist when ok is false.
    bool ok = makeCardFace().saveToPNG(root + "images/face.png") && makePanel().saveToPNG(root + "images/panel.png") &&
              makeSheet().saveToPNG(root + "images/sheet.png") &&
              files->writeStringToFile(kSheetPlist, root + "images/sheet.plist");
    // The card back is stored encrypted, as the asset pipeline ships pictures.
    const std::vector<unsigned char> back = makeCardBack().encodePNG();
    const std::vector<unsigned char> encrypted = ImageCrypto::encrypt(back.data(), back.size(), kDemoImageKey);
    ok = ok && files->writeDataToFile(encrypted.data(), encrypted.size(), root + "images/back.png");
    if (!SystemFontFolder::populate(root + "fonts")) {
        std::fprintf(stderr, "engine-demo: some fonts are missing; run scripts/install-deps.sh\n");
    }
    return ok;
}

// [SECTION] Scene

Label* addLabel(Node* parent, const std::string& text, float size, const Vec2& position, const Color3B& color) {
    Label* label = Label::createWithTTF(text, "fonts/arial.ttf", size);
    // Null when the label cannot be created, for instance for want of the font. The callers in
    // buildScene ignore the result, so the scene then simply lacks that text.
    if (label == nullptr) {
        return nullptr;
    }
    label->setPosition(position);
    label->setColor(color);
    parent->addChild(label);
    return label;
}

// Needs the resource root, ImageCrypto and the sheet's frames to be set up first, because it loads
// pictures by relative path and sprites by frame name. main and run do this in that order.
Scene* buildScene() {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(18, 92, 56, 255)));

    addLabel(scene, "Brambleton engine demo", 44, Vec2(360, 1220), Color3B(255, 255, 255));

    // Nested transforms: a turned, scaled card holds a smaller turned card holding a flipped star.
    Sprite* face = Sprite::create("images/face.png");
    face->setPosition(Vec2(170, 1010));
    face->setRotation(15.0f);
    face->setScale(1.2f);
    scene->addChild(face);
    Sprite* back = Sprite::create("images/back.png");
    // Child positions count from the parent's corner, not its centre: (120, 168) is the far corner
    // of the 120 by 168 card, so the group spreads outwards and a wrong transform order would
    // show.
    back->setPosition(Vec2(120, 168));
    back->setRotation(30.0f);
    back->setScaleXY(0.6f, 0.5f);
    face->addChild(back);
    Sprite* star = Sprite::createWithSpriteFrameName("demo/star.png");
    star->setPosition(Vec2(120, 168));
    // Scales multiply down the tree: the star is drawn at 1.5 * 0.6 * 1.2 = 1.08 across and 1.5 *
    // 0.5 * 1.2 = 0.9 upwards, along the axes of the card back.
    star->setScale(1.5f);
    star->setFlippedX(true);
    back->addChild(star);
    // Turns the whole group, as the children follow the face. A full 360° per repeat ends at the
    // starting angle, so the loop has no jump.
    face->runAction(RepeatForever::create(RotateBy::create(8.0f, 360.0f)));

    // Sheet frames: the arrow is stored rotated in the sheet and must point right; its flipped
    // copy points left; the mirrored one (scale −1 in y) keeps its notch at the bottom.
    Sprite* arrow = Sprite::createWithSpriteFrameName("demo/arrow.png");
    arrow->setPosition(Vec2(560, 1080));
    scene->addChild(arrow);
    Sprite* left = Sprite::createWithSpriteFrameName("demo/arrow.png");
    left->setPosition(Vec2(560, 1000));
    left->setFlippedX(true);
    left->setColor(Color3B(255, 160, 160));
    scene->addChild(left);
    Sprite* mirrored = Sprite::createWithSpriteFrameName("demo/arrow.png");
    mirrored->setPosition(Vec2(560, 920));
    mirrored->setScaleY(-1.0f);
    mirrored->setOpacity(160);
    scene->addChild(mirrored);

    // Nine-slice panel with the languages.
    Scale9Sprite* panel = Scale9Sprite::create("images/panel.png", Rect(12, 12, 24, 24));
    panel->setPreferredSize(Size(640, 540));
    panel->setPosition(Vec2(360, 560));
    scene->addChild(panel);
    const struct {
        const char* text;
        Color3B color;
    } lines[] = {
        {"English: Hello, solitaire!", Color3B(255, 255, 255)},
        {"العربية: مرحبا بالعالم 2024", Color3B(255, 230, 150)},
        {"हिन्दी: नमस्ते दुनिया", Color3B(180, 230, 255)},
        {"ไทย: สวัสดีชาวโลก", Color3B(200, 255, 190)},
        {"日本語: こんにちは世界", Color3B(255, 200, 230)},
        {"Русский: Привет, мир!", Color3B(230, 230, 255)},
    };
    // Coordinates inside the 640 by 540 panel: x = 320 centres each line, and the six baselines of
    // the layout run from y = 490 down to 90 in steps of 80.
    float y = 490.0f;
    for (const auto& line : lines) {
        addLabel(panel, line.text, 38, Vec2(320, y), line.color);
        y -= 80.0f;
    }

    // A wrapped, shrunk label in a fixed box and a grey nine-slice button.
    Label* boxed = Label::createWithTTF("This long line wraps inside its box and shrinks to fit it.",
                                        "fonts/arial.ttf", 40, Size(300, 90), TextHAlignment::Center,
                                        TextVAlignment::Center);
    if (boxed != nullptr) {
        boxed->setOverflow(Label::Overflow::Shrink);
        boxed->setPosition(Vec2(190, 230));
        scene->addChild(boxed);
    }
    Scale9Sprite* grey = Scale9Sprite::create("images/panel.png", Rect(12, 12, 24, 24));
    grey->setPreferredSize(Size(220, 90));
    grey->setPosition(Vec2(560, 230));
    grey->setState(Scale9Sprite::State::Grey);
    scene->addChild(grey);
    addLabel(grey, "Grey", 36, Vec2(110, 45), Color3B(255, 255, 255));

    // The moving, fading card: across the bottom in 2 s, fading to 60, and back.
    Sprite* moving = Sprite::create("images/back.png");
    moving->setPosition(Vec2(90, 100));
    moving->setRotation(-10.0f);
    scene->addChild(moving);
    // Each Spawn runs its move and fade side by side for 2 s, and Sequence plays the two in turn.
    // The second returns to the starting position and to opacity 255, so each 4 s round begins
    // where the last ended.
    moving->runAction(RepeatForever::create(Sequence::create(
        Spawn::create(MoveTo::create(2.0f, Vec2(630, 100)), FadeTo::create(2.0f, 60)),
        Spawn::create(MoveTo::create(2.0f, Vec2(90, 100)), FadeTo::create(2.0f, 255)))));
    return scene;
}

// What the command line asked for. A non-empty offscreen path takes precedence over the window,
// where frames and capture are ignored. A frames value of 0 or less leaves the window open until
// the user ends it, and capture has an effect only with a positive one.
struct Options {
    std::string offscreen;
    std::string capture;
    int frames = 0;
    bool ui = false;
};

// Sets up the director, loads the sheet and builds the chosen scene, then takes the off-screen or
// the window path. The result is the process exit code: 0 on success, 1 on failure.
int run(const Options& options, const std::string& root) {
    const std::string& offscreenPath = options.offscreen;
    Director* director = Director::getInstance();
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::ShowAll);
    director->setClearColor(Color4B(0, 0, 0, 255));
    if (!SpriteFrameCache::getInstance()->addSpriteFramesWithFile(root + "images/sheet.plist")) {
        return 1;
    }
    // Built before any window exists, so scene building must not depend on one. The frames above
    // have to be loaded by now.
    Scene* scene = options.ui ? buildUiDemoScene(root) : buildScene();
    if (scene == nullptr) {
        return 1;
    }
    if (!offscreenPath.empty()) {
        // Equal to the design size, so one design unit is one pixel in the written picture.
        director->setFrameSize(Size(kDesignWidth, kDesignHeight));
        if (options.ui) {
            // The scene is passed on without runWithScene, as runUiDemoOffscreen expects one that
            // is not yet running.
            const int result = runUiDemoOffscreen(scene, offscreenPath);
            director->reset();
            return result;
        }
        director->runWithScene(scene);
        for (int frame = 0; frame < kCaptureFrame; ++frame) {
            // A fixed step instead of measured time makes the captured animation state independent
            // of the speed of the machine.
            director->mainLoop(1.0f / 60.0f);
        }
        OffscreenCapture capture(static_cast<int>(kDesignWidth), static_cast<int>(kDesignHeight));
        const std::string target = fs::absolute(offscreenPath).string();
        if (!capture.captureToPNG(target)) {
            std::fprintf(stderr, "engine-demo: cannot write %s\n", target.c_str());
            return 1;
        }
        std::printf("engine-demo: wrote %s (frame %d)\n", target.c_str(), kCaptureFrame);
        director->reset();
        return 0;
    }
    // 432 by 768 is 0.6 times the design size in both directions, so ShowAll fills the window
    // without bars.
    auto window = SdlWindow::create("Brambleton engine demo", 432, 768);
    if (!window) {
        std::fprintf(stderr, "engine-demo: no display; use --offscreen out.png\n");
        return 1;
    }
    window->attach();
    director->runWithScene(scene);
    // Back (Escape, Backspace) ends the demo.
    auto* keys = KeyboardListener::create();
    keys->onKeyReleased = [](KeyCode code, Event*) {
        if (code == KeyCode::Back) Director::getInstance()->end();
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    if (options.frames > 0) {
        // The callback holds a bare pointer, which stays valid because window lives until run
        // returns, after the loop has ended. The path is copied into the callback.
        SdlWindow* target = window.get();
        const std::string capture = options.capture;
        // Interval 0 and repeat 0 make this fire once after the delay. The delays are seconds,
        // counted at 60 frames per second: for N = 60 the capture is requested at 59/60 s and the
        // quit follows at 1 s, leaving a frame in between to be captured.
        scene->schedule(
            [target, capture](float) {
                if (!capture.empty()) target->captureNextFrameToPNG(fs::absolute(capture).string());
            },
            0.0f, 0, static_cast<float>(options.frames - 1) / 60.0f, "capture");
        scene->scheduleOnce([](float) { Director::getInstance()->end(); }, static_cast<float>(options.frames) / 60.0f,
                            "quit");
    }
    window->run();
    // Comes before return, so the director lets go of its state while the window still exists.
    director->reset();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        // An option that needs a value but comes last fails this test and falls through to the
        // usage message with exit code 2. Otherwise the next argument is taken as the value,
        // whatever it looks like.
        if (std::strcmp(argv[i], "--offscreen") == 0 && i + 1 < argc) {
            options.offscreen = argv[++i];
        } else if (std::strcmp(argv[i], "--capture") == 0 && i + 1 < argc) {
            options.capture = argv[++i];
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            // Text that is not a number gives 0, which means no frame limit.
            options.frames = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--ui") == 0) {
            options.ui = true;
        } else {
            std::fprintf(stderr, "usage: engine-demo [--ui] [--offscreen out.png | --frames N [--capture out.png]]\n");
            return 2;
        }
    }
    // The process id keeps demos running at the same time out of each other's folder. The trailing
    // slash is needed because later paths are made by plain joining.
    const std::string root =
        (fs::temp_directory_path() / ("brambleton-engine-demo-" + std::to_string(::getpid()))).string() + "/";
    FileUtils* files = FileUtils::getInstance();
    if (!files->createDirectory(root) || !writeResources(root)) {
        std::fprintf(stderr, "engine-demo: cannot write the demo pictures under %s\n", root.c_str());
        return 1;
    }
    // From here on names such as images/face.png and fonts/arial.ttf resolve inside the temporary
    // folder.
    files->setResourceRoot(root);
    files->setSearchPaths({});
    // Must come before run, which loads the first pictures, or back.png would be read as if it
    // were plain.
    ImageCrypto::enable({"png", "jpg"}, kDemoImageKey);
    const int result = run(options, root);
    std::error_code ec;
    // The error_code form does not throw on a failed removal, so the exit code from run is still
    // returned.
    fs::remove_all(root, ec);
    return result;
}
