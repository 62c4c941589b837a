#include "AnimPages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <vector>

#include "AssetFile.h"
#include "FontSet.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/anim/Bone.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/backend/sdl/OffscreenCapture.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/ImageCrypto.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "util/DataDecodeFunc.h"
#include "util/DataKeys.h"

namespace assetgen {
namespace {

constexpr int kFramesPerStrip = 8;
constexpr double kCellHeight = 320.0;  // page pixels of one frame, at most
constexpr double kGap = 12.0;
constexpr double kMargin = 24.0;
const engine::Color4B kTable(22, 86, 50, 255);

/// How a skeleton is staged for its strips: the stage size in points (square), the armature's
/// scale on it (the coin light is shown at 3 ×) and where its origin sits (fractions of the stage).
struct Stage {
    const char* file;
    const char* armature;
    double size;
    double scale;
    double originX;
    double originY;
};

const Stage kStages[] = {
    {"loading.ExportJson", "loading", 320, 1.0, 0.5, 0.45},
    {"anim/CardCollect.ExportJson", "CardCollect", 200, 1.0, 0.5, 0.5},
    {"anim/magicwand.ExportJson", "magicwand", 380, 1.0, 0.55, 0.5},
    {"anim/claimwand.ExportJson", "claimwand", 420, 1.0, 0.5, 0.5},
    {"anim/coin_light.ExportJson", "coin_light", 360, 3.0, 0.5, 0.5},
    {"anim/shop_coin.ExportJson", "shop_coin", 400, 1.0, 0.5, 0.5},
    {"anim/dc_light.ExportJson", "dc_light", 420, 1.0, 0.5, 0.5},
    {"anim/congratulation.ExportJson", "congratulation", 620, 1.0, 0.5, 0.5},
    {"anim/claim.ExportJson", "claim", 480, 1.0, 0.5, 0.5},
};

// A card-sized white panel under the armatures that dress a card, so the review shows the effect
// over what it covers.
bool dressesCard(const std::string& armature) {
    return armature == "CardCollect" || armature == "magicwand" || armature == "claim";
}

// A white card shape (92 × 130) at `position`, for the card-dressing effects.
engine::Node* cardStandIn(const engine::Vec2& position) {
    engine::Image white;
    white.initWithColor(92, 130, engine::Color4B(250, 248, 240, 255));
    engine::Texture2D* texture = engine::Texture2D::createWithImage(white);
    engine::Sprite* sprite = texture != nullptr ? engine::Sprite::createWithTexture(texture) : nullptr;
    if (sprite != nullptr) {
        sprite->setPosition(position);
    }
    return sprite;
}

}  // namespace

bool AnimPages::render(const std::string& resourceFolder, const std::string& outFolder) const {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->addSearchPath(std::filesystem::absolute(resourceFolder).string(), true);
    files->setDecodeHook(DataDecodeFunc, kDataScrambleKey);
    if (AssetFile::imageKey() != 0) {
        engine::ImageCrypto::enable({"png", "jpg"}, AssetFile::imageKey());
    }
    std::filesystem::create_directories(outFolder);
    bool ok = true;
    for (const Stage& stage : kStages) {
        if (!engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(stage.file)) {
            std::fprintf(stderr, "assetgen: cannot load %s from %s\n", stage.file, resourceFolder.c_str());
            return false;
        }
    }
    ok = sheetsPage(outFolder) && ok;
    for (int i = 0; i < static_cast<int>(std::size(kStages)); ++i) {
        ok = skeletonPage(i, outFolder) && ok;
    }
    ok = particlesPage(outFolder) && ok;
    return ok;
}

bool AnimPages::sheetsPage(const std::string& outFolder) const {
    std::vector<std::pair<std::string, Surface>> sheets;
    double width = 0;
    double height = kMargin;
    for (const Stage& stage : kStages) {
        const auto data = engine::ArmatureDataManager::getInstance()->getArmatureData(stage.armature);
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        std::string frame;
        for (std::size_t b = 0; data && b < data->bones.size() && frame.empty(); ++b) {
            if (!data->bones[b].displays.empty()) {
                frame = data->bones[b].displays[0].frameName;
            }
        }
        if (frame.empty() || !cache->hasSpriteFrame(frame)) {
            std::fprintf(stderr, "assetgen: %s shows no picture\n", stage.armature);
            return false;
        }
        Surface sheet = Surface::fromImage(cache->getSpriteFrameByName(frame)->getTexture()->getImage());
        width = std::max(width, static_cast<double>(sheet.width()));
        height += 30 + sheet.height() + kGap;
        sheets.emplace_back(std::string(stage.file), std::move(sheet));
    }
    Surface page(static_cast<int>(width + 2 * kMargin), static_cast<int>(height + kMargin));
    Context cr(page);
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.18);
    cairo_paint(cr);
    double y = kMargin;
    for (const auto& sheet : sheets) {
        label(cr, sheet.first, kMargin, y + 20, 18);
        y += 30;
        for (int ty = 0; ty < sheet.second.height(); ty += 16) {
            for (int tx = 0; tx < sheet.second.width(); tx += 16) {
                const double grey = ((tx / 16 + ty / 16) % 2 == 0) ? 0.55 : 0.45;
                cairo_rectangle(cr, kMargin + tx, y + ty, 16, 16);
                cairo_set_source_rgb(cr, grey, grey, grey);
                cairo_fill(cr);
            }
        }
        cairo_set_source_surface(cr, sheet.second.get(), kMargin, y);
        cairo_paint(cr);
        y += sheet.second.height() + kGap;
    }
    return writePage(page, outFolder + "/anim_sheets.png");
}

bool AnimPages::skeletonPage(int index, const std::string& outFolder) const {
    const Stage& stage = kStages[index];
    const auto data = engine::ArmatureDataManager::getInstance()->getArmatureData(stage.armature);
    struct Strip {
        std::string title;
        std::vector<engine::Image> frames;
    };
    std::vector<Strip> strips;
    {
        const engine::Size size(static_cast<float>(stage.size), static_cast<float>(stage.size));
        engine::TestHarness harness(size, size);
        harness.director().setClearColor(kTable);
        engine::Scene* scene = engine::Scene::create();
        const engine::Vec2 origin(static_cast<float>(stage.size * stage.originX),
                                  static_cast<float>(stage.size * stage.originY));
        engine::Armature* armature = engine::Armature::create(stage.armature);
        if (armature == nullptr) {
            return false;
        }
        if (dressesCard(stage.armature)) {
            // The wand strikes a card 30 left of and 55 below its origin; the others lie on it.
            const bool wand = std::string(stage.armature) == "magicwand";
            if (engine::Node* card = cardStandIn(wand ? origin + engine::Vec2(-30, -55) : origin)) {
                scene->addChild(card);
            }
        }
        armature->setPosition(origin);
        armature->setScale(static_cast<float>(stage.scale));
        scene->addChild(armature);
        harness.runScene(scene);
        engine::OffscreenCapture capture(static_cast<int>(stage.size), static_cast<int>(stage.size));
        if (!capture.isValid()) {
            std::fprintf(stderr, "assetgen: no off-screen target for the skeleton pages\n");
            return false;
        }
        auto strip = [&](const engine::MovementData& movement, const std::string& title) {
            Strip s{title, {}};
            const int last = movement.loop ? kFramesPerStrip : kFramesPerStrip - 1;
            for (int k = 0; k < kFramesPerStrip; ++k) {
                armature->gotoAndPause(movement.name, movement.duration * k / last);
                engine::Image image;
                capture.capture(image);
                s.frames.push_back(std::move(image));
            }
            strips.push_back(std::move(s));
        };
        for (const engine::MovementData& movement : data->movements) {
            char title[160];
            std::snprintf(title, sizeof title, "%s \"%s\": %.0f frames at %.0f fps = %.2f s%s", stage.armature,
                          movement.name.c_str(), movement.duration, movement.frameRate,
                          movement.duration / movement.frameRate, movement.loop ? ", loops" : ", once");
            strip(movement, title);
        }
        // The flag with a text set on its text bones, as the game does for other languages.
        if (const engine::MovementData* flag = data->findMovement("flag")) {
            bool set = true;
            for (const char* bone : {"text", "text_shadow"}) {
                engine::Bone* b = armature->getBone(bone);
                set = b != nullptr && b->replaceDisplayWithText(0, "Félicitations !", "fonts/arial.ttf", 34) != nullptr && set;
            }
            if (set) {
                strip(*flag, std::string(stage.armature) + " \"flag\" with the text bones set to \"Félicitations !\"");
            }
        }
        armature->stop();
    }
    const double cell = std::min(kCellHeight, stage.size);
    const double scale = cell / stage.size;
    const double width = 2 * kMargin + kFramesPerStrip * cell + (kFramesPerStrip - 1) * kGap;
    const double height = kMargin + strips.size() * (30 + cell + 16 + kGap) + kMargin;
    Surface page(static_cast<int>(width), static_cast<int>(height));
    Context cr(page);
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.18);
    cairo_paint(cr);
    double y = kMargin;
    for (const Strip& s : strips) {
        label(cr, s.title, kMargin, y + 20, 18);
        y += 30;
        for (std::size_t k = 0; k < s.frames.size(); ++k) {
            const double x = kMargin + k * (cell + kGap);
            drawImage(cr, s.frames[k], x, y, scale);
            label(cr, std::to_string(k) + "/" + std::to_string(kFramesPerStrip - 1), x, y + cell + 14, 12);
        }
        y += cell + 16 + kGap;
    }
    return writePage(page, outFolder + "/anim_" + stage.armature + ".png");
}

bool AnimPages::particlesPage(const std::string& outFolder) const {
    constexpr double kStage = 360;
    std::vector<std::pair<std::string, engine::Image>> shots;
    {
        const engine::Size size(static_cast<float>(kStage), static_cast<float>(kStage));
        engine::TestHarness harness(size, size);
        harness.director().setClearColor(engine::Color4B(20, 24, 40, 255));
        engine::OffscreenCapture capture(static_cast<int>(kStage), static_cast<int>(kStage));
        if (!capture.isValid()) {
            std::fprintf(stderr, "assetgen: no off-screen target for the particle page\n");
            return false;
        }
        // The cup's fill level: the emitter rests on a line; shots after 0.5, 1 and 2 seconds.
        {
            engine::Scene* scene = engine::Scene::create();
            engine::ParticleSystem* sparkles = engine::ParticleSystem::create("particle/trophyloading_1.plist");
            if (sparkles == nullptr) {
                return false;
            }
            sparkles->setPosition(static_cast<float>(kStage / 2), static_cast<float>(kStage * 0.35));
            scene->addChild(sparkles);
            harness.runScene(scene);
            for (const int frames : {30, 30, 60}) {
                harness.stepFrames(frames);
                engine::Image image;
                capture.capture(image);
                shots.emplace_back("trophyloading_1", std::move(image));
            }
        }
        // The crown's flight: the emitter travels an arc in one second; shots along the way.
        {
            engine::Scene* scene = engine::Scene::create();
            engine::ParticleSystem* tail = engine::ParticleSystem::create("particle/crown_tail_1.plist");
            if (tail == nullptr) {
                return false;
            }
            scene->addChild(tail);
            harness.runScene(scene);
            for (int frame = 0; frame <= 60; ++frame) {
                const double t = frame / 60.0;
                const double x = kStage * (0.12 + 0.76 * t);
                const double y = kStage * (0.2 + 0.6 * std::sin(t * 3.14159265358979 * 0.85));
                tail->setPosition(static_cast<float>(x), static_cast<float>(y));
                harness.stepFrames(1);
                if (frame == 20 || frame == 40 || frame == 60) {
                    engine::Image image;
                    capture.capture(image);
                    shots.emplace_back("crown_tail_1", std::move(image));
                }
            }
        }
    }
    const double cell = kCellHeight;
    const double width = 2 * kMargin + 3 * cell + 2 * kGap;
    const double height = kMargin + 2 * (30 + cell + kGap) + kMargin;
    Surface page(static_cast<int>(width), static_cast<int>(height));
    Context cr(page);
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.18);
    cairo_paint(cr);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const double x = kMargin + (i % 3) * (cell + kGap);
        const double y = kMargin + (i / 3) * (30 + cell + kGap);
        if (i % 3 == 0) {
            label(cr, "particle/" + shots[i].first + ".plist", kMargin, y + 20, 18);
        }
        drawImage(cr, shots[i].second, x, y + 30, cell / kStage);
    }
    return writePage(page, outFolder + "/anim_particles.png");
}

void AnimPages::label(cairo_t* cr, const std::string& text, double x, double y, double size) const {
    m_fonts.select(cr, "label", size);
    cairo_move_to(cr, x, y);
    cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
    cairo_show_text(cr, text.c_str());
}

void AnimPages::drawImage(cairo_t* cr, const engine::Image& image, double x, double y, double scale) {
    if (!image.isValid()) {
        return;
    }
    const Surface surface = Surface::fromImage(image);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, surface.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

bool AnimPages::writePage(const Surface& page, const std::string& path) {
    if (cairo_surface_write_to_png(page.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("contact: %s\n", path.c_str());
    return true;
}

}  // namespace assetgen
