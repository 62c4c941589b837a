/*
 * Plays, seeks and draws armatures built from a skeleton that the fixture writes and registers.
 * Timing tests step the harness, where 60 frames make a second, and record when the completion
 * callback runs. Pose tests jump to a movement frame with gotoAndPause and read the bones without
 * stepping. Drawing tests send the armature to a renderer that keeps its batches and compare quad
 * centres, sizes and opacity in world coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/anim/Bone.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"

using engine::Armature;
using engine::Bone;
using engine::Size;
using engine::Vec2;

namespace {

// "stick" is the root; "star" hangs 20 above it, drawn in front, with a second display (glow.png,
// 5 to the right of the bone). At 30 frames per second.
const char* kWand = R"({
  "frameRate": 30,
  "armatures": [{
    "name": "wand",
    "bones": [
      {"name": "stick", "displays": ["stick.png"]},
      {"name": "star", "parent": "stick", "y": 20, "z": 1,
       "displays": ["star.png", {"frame": "glow.png", "x": 5}]}
    ],
    "movements": [
      {"name": "swing", "duration": 15, "bones": {
        "stick": [{"frame": 0}, {"frame": 10, "x": 30, "rotation": 90}, {"frame": 15}],
        "star": [{"frame": 0, "tween": "easeIn"},
                 {"frame": 5, "display": 1, "opacity": 0, "scale": 3, "tween": "hold"},
                 {"frame": 15, "opacity": 255}]
      }},
      {"name": "spin", "duration": 30, "loop": true, "bones": {
        "stick": [{"frame": 0}, {"frame": 30, "rotation": 360}]
      }},
      {"name": "fast", "frameRate": 60, "duration": 30}
    ]
  }, {
    "name": "boxed", "bounds": [-50, -25, 100, 50],
    "bones": [{"name": "only", "displays": ["stick.png"]}]
  }]
})";

// Gives each test a fresh "wand" at (100, 100) in the running scene, with a callback that logs
// completed movements. A test that sets its own callback replaces this one.
class ArmatureTest : public animtest::AnimFolder {
protected:
    void SetUp() override {
        AnimFolder::SetUp();
        writeSheet("anim/wand0");
        writeText("anim/wand.ExportJson", kWand);
        // Registration comes before create(), which looks the armature up by name and gives null
        // for an unknown one.
        ASSERT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("anim/wand.ExportJson"));
        m_wand = Armature::create("wand");
        ASSERT_NE(m_wand, nullptr);
        m_wand->setPosition(100, 100);
        // In the running scene the armature advances as the harness steps; drawing tests can do
        // without this.
        m_scene->addChild(m_wand);
        m_wand->setMovementCompleteCallback([this](Armature*, const std::string& name) {
            m_completions.push_back({name, m_harness.frameCount()});
        });
    }

    struct Completion {
        std::string movement;
        int frame;  // harness frame during which the callback ran (the frame being stepped)
    };

    Armature* m_wand = nullptr;
    std::vector<Completion> m_completions;
};

}  // namespace

TEST_F(ArmatureTest, OncePlayedMovementsCompleteExactlyOnceAtTheirEndLoopingOnesNever) {
    // Movement frames turn into harness frames through the frame rate: 15 frames at 30 per second
    // last 0.5 s, which is 30 harness frames. The mode either leaves looping to the data or
    // overrides it in both directions.
    const struct {
        const char* movement;
        Armature::PlayMode mode;
        int completionFrame;  // frames after play; 0 = never
    } cases[] = {
        {"swing", Armature::PlayMode::AsData, 30},  // 15 frames at 30 fps
        {"swing", Armature::PlayMode::Loop, 0},
        {"spin", Armature::PlayMode::AsData, 0},    // the data loops
        {"spin", Armature::PlayMode::Once, 60},     // 30 frames at 30 fps
        {"fast", Armature::PlayMode::AsData, 30},   // its own 60 fps
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.movement + std::string(c.mode == Armature::PlayMode::Loop ? " loop" : ""));
        // The same armature serves all cases, so old completions are dropped. A movement that
        // still loops from the case before is replaced by play().
        m_completions.clear();
        ASSERT_TRUE(m_wand->play(c.movement, c.mode));
        // frameCount() still excludes the running frame while the callback runs. With a start of
        // 0, a completion in the 30th frame is recorded as 29, and 29 + 1 - 0 gives 30.
        const int start = m_harness.frameCount();
        // 200 frames are more than three times the longest run of 60, so a second completion would
        // show up.
        m_harness.stepFrames(200);
        if (c.completionFrame == 0) {
            EXPECT_TRUE(m_completions.empty());
            EXPECT_TRUE(m_wand->isPlaying());
        } else {
            ASSERT_EQ(m_completions.size(), 1u);
            EXPECT_EQ(m_completions[0].movement, c.movement);
            // The harness counts a frame once it has run.
            EXPECT_EQ(m_completions[0].frame + 1 - start, c.completionFrame);
            EXPECT_FALSE(m_wand->isPlaying());
        }
    }
}

TEST_F(ArmatureTest, CompletedMovementHoldsItsLastPoseAndTheCallbackCanStartTheNext) {
    m_wand->setMovementCompleteCallback([this](Armature* armature, const std::string& name) {
        m_completions.push_back({name, m_harness.frameCount()});
        if (name == "swing") {
            // Starting a movement from inside the callback must not be undone when the ended
            // movement finishes its own work afterwards.
            armature->play("spin");
        }
    });
    m_wand->play("swing");
    // One frame short of the end: 29 harness frames are movement frame 14.5. The stick's last
    // keyframe leaves the rotation out and so repeats the 90 of frame 10.
    m_harness.stepFrames(29);
    EXPECT_TRUE(m_completions.empty());
    EXPECT_NEAR(m_wand->getBone("stick")->getPose().rotation, 90.0f, 1e-3f);
    m_harness.stepFrames(1);
    ASSERT_EQ(m_completions.size(), 1u);
    EXPECT_EQ(m_wand->getCurrentMovementName(), "spin");
    EXPECT_TRUE(m_wand->isLooping());
    // 300 frames are five rounds of "spin", which lasts 60 harness frames. None of them may report
    // a completion.
    m_harness.stepFrames(300);
    EXPECT_EQ(m_completions.size(), 1u);
    EXPECT_TRUE(m_wand->isPlaying());
}

TEST_F(ArmatureTest, StopHoldsThePoseAndNoCompletionFollows) {
    m_wand->play("swing");
    // 10 harness frames are 1/6 s, or 5 movement frames at 30 per second. The stick is then
    // halfway to its keyframe at 10, so x is 30 × 5 / 10 = 15.
    m_harness.stepFrames(10);  // frame 5 of the movement
    m_wand->stop();
    const float frame = m_wand->getCurrentFrame();
    EXPECT_NEAR(frame, 5.0f, 1e-3f);
    m_harness.stepFrames(100);
    EXPECT_EQ(m_wand->getCurrentFrame(), frame);
    EXPECT_NEAR(m_wand->getBone("stick")->getPose().x, 15.0f, 1e-3f);
    EXPECT_TRUE(m_completions.empty());

    engine::LogCapture log;
    // An unknown name is refused with a log line and leaves the current movement as it was.
    EXPECT_FALSE(m_wand->play("nothing"));
    EXPECT_TRUE(log.contains("nothing"));
    EXPECT_EQ(m_wand->getCurrentMovementName(), "swing");
}

TEST_F(ArmatureTest, RemovingTheArmatureInItsCompletionCallbackIsSafe) {
    // The scene's reference is given up while the armature is still in the middle of completing
    // its movement, so the object has to last until that work is done.
    m_wand->setMovementCompleteCallback([](Armature* armature, const std::string&) { armature->removeFromParent(); });
    m_wand->play("fast");
    // "fast" ends at frame 30. The ten further frames would reveal an update still scheduled for
    // the removed armature. The scene is asked afterwards, not m_wand, which may no longer exist.
    m_harness.stepFrames(40);
    EXPECT_EQ(m_scene->getChildrenCount(), 0u);
}

TEST_F(ArmatureTest, BonePosesAtKeyframesAndTweenedBetween) {
    // At frame 2.5 the stick is a quarter of the way to frame 10: 30 × 0.25 = 7.5 and 90 × 0.25 =
    // 22.5. The star is halfway to frame 5, and easing in squares that: 0.5² = 0.25, so opacity is
    // 255 - 63.75 = 191.25 and scale 1 + 2 × 0.25 = 1.5. From frame 5 "hold" keeps opacity 0 until
    // the keyframe at 15 is reached.
    const struct {
        float frame;
        float stickX, stickRotation;
        float starOpacity, starScale;
        int starDisplay;
    } cases[] = {
        {0.0f, 0, 0, 255, 1, 0},
        {2.5f, 7.5f, 22.5f, 191.25f, 1.5f, 0},  // star eases in: a quarter of the way at half time
        {5.0f, 15, 45, 0, 3, 1},                 // the display switches on its keyframe
        {10.0f, 30, 90, 0, 3, 1},                // star holds until frame 15
        {12.5f, 30, 90, 0, 3, 1},                // keys left out repeat the previous keyframe
        {15.0f, 30, 90, 255, 3, 1},
    };
    // The bones are fetched once and read again after each jump, so a seek has to update them in
    // place.
    const Bone* stick = m_wand->getBone("stick");
    const Bone* star = m_wand->getBone("star");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        // The pose must be up to date as soon as this returns, since no harness frame is stepped.
        ASSERT_TRUE(m_wand->gotoAndPause("swing", c.frame));
        EXPECT_NEAR(stick->getPose().x, c.stickX, 1e-3f);
        EXPECT_NEAR(stick->getPose().rotation, c.stickRotation, 1e-3f);
        EXPECT_NEAR(star->getPose().y, 20.0f, 1e-3f);  // untouched by the movement
        EXPECT_NEAR(star->getPose().opacity, c.starOpacity, 1e-3f);
        EXPECT_NEAR(star->getPose().scaleX, c.starScale, 1e-3f);
        EXPECT_EQ(star->getDisplayIndex(), c.starDisplay);
    }
}

TEST_F(ArmatureTest, DisplaysAreDrawnByZThroughTheParentBonesTransform) {
    // Frame 15: the stick stands at (30, 0) turned 90° clockwise, so the star's (0, 20) lies at
    // (50, 0); the glow's skin point (5, 0), scaled with the star by 3, at (50, -15). The
    // skeleton's origin sits at the node's position (100, 100).
    m_wand->gotoAndPause("swing", 15);
    m_wand->setOpacity(128);
    animtest::BatchRenderer renderer;
    renderer.drawNode(*m_wand);
    // One batch per bone: the stick with the default z comes first, the star with z 1 after it and
    // so in front.
    ASSERT_EQ(renderer.batches.size(), 2u);
    EXPECT_TRUE(renderer.batches[0].quadCenter().fuzzyEquals(Vec2(130, 100), 1e-3f));
    const auto& glow = renderer.batches[1];
    EXPECT_TRUE(glow.quadCenter().fuzzyEquals(Vec2(150, 85), 1e-3f));
    // Vertices 0 and 3 are opposite corners. The glow is 16 wide and scaled by 3, so the diagonal
    // is 48 × √2, whatever the rotation.
    EXPECT_NEAR(glow.vertices[0].position.distance(glow.vertices[3].position), 48.0f * std::sqrt(2.0f), 1e-2f);
    EXPECT_EQ(glow.vertices[0].color.a, 128);  // bone opacity 255 × the armature's 128
}

TEST_F(ArmatureTest, ContentSizeIsTheBoundsAndTheAnchorPutsTheSkeletonOriginAtThePosition) {
    // The anchor is the origin's place within the bounds: for "wand" 10 / 20 across and 15 / 45
    // up. The star's second display would reach x = 13, so only displays shown at rest count.
    // "boxed" states its bounds, which take the place of the 10 × 30 picture: 50 / 100 and 25 /
    // 50.
    const struct {
        const char* armature;
        Size size;
        Vec2 anchor;
    } cases[] = {
        // Stick 10 × 30 around (0, 0), star 20 × 20 around (0, 20): x −10..10, y −15..30.
        {"wand", Size(20, 45), Vec2(0.5f, 15.0f / 45.0f)},
        {"boxed", Size(100, 50), Vec2(0.5f, 0.5f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.armature);
        Armature* armature = Armature::create(c.armature);
        ASSERT_NE(armature, nullptr);
        EXPECT_EQ(armature->getContentSize(), c.size);
        EXPECT_TRUE(armature->getAnchorPoint().fuzzyEquals(c.anchor, 1e-5f));
        armature->setPosition(40, 60);
        animtest::BatchRenderer renderer;
        // This armature has no parent, so it is drawn with the identity and its position is
        // already the world position.
        renderer.drawNode(*armature);
        ASSERT_FALSE(renderer.batches.empty());
        EXPECT_TRUE(renderer.batches[0].quadCenter().fuzzyEquals(Vec2(40, 60), 1e-3f));  // the root bone's display
    }
}

TEST_F(ArmatureTest, ReplacedDisplaysShowAFrameOrATextWithTheBonesPoseAndOpacity) {
    // The text display below needs the font file in the resource folder.
    installFonts();
    Bone* star = m_wand->getBone("star");
    // Index 0 is the star.png display. The label takes its place in the bone, and getDisplay()
    // returns that same label.
    engine::Label* text = star->replaceDisplayWithText(0, "Juni", "fonts/arial.ttf", 24);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(star->getDisplay(0), text);
    ASSERT_TRUE(m_wand->getBone("stick")->replaceDisplayWithFrame(0, "glow.png"));

    m_wand->gotoAndPause("swing", 2.5f);  // star display 0, opacity 191.25
    animtest::BatchRenderer renderer;
    renderer.drawNode(*m_wand);
    ASSERT_EQ(renderer.batches.size(), 2u);
    const auto& stick = renderer.batches[0];
    // The glow's 16 × 16 size, not the stick's 10 × 30, shows that the new frame is drawn; the
    // stick bone is not scaled.
    EXPECT_NEAR(stick.vertices[0].position.distance(stick.vertices[3].position), 16.0f * std::sqrt(2.0f), 1e-2f);
    const auto& label = renderer.batches[1];
    EXPECT_EQ(label.texture, text->getTexture());
    // The text sits on the star as it would on a node with the star's pose: the stick at (7.5, 0)
    // turned 22.5°, the star 20 above it and scaled by 1.5.
    engine::Node* starSpace = engine::Node::create();
    starSpace->setPosition(Vec2(107.5f, 100) + Vec2(0, 20).rotatedClockwise(Vec2(), 22.5f));
    starSpace->setRotation(22.5f);
    starSpace->setScale(1.5f);
    // The label is drawn a second time on its own, under the transform worked out by hand, and the
    // two sets of corners are compared. 107.5 is the armature's 100 plus the stick's 7.5.
    animtest::BatchRenderer alone;
    text->visit(alone, starSpace->getNodeToParentTransform(), 0);
    ASSERT_EQ(alone.batches.size(), 1u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(label.vertices[i].position.fuzzyEquals(alone.batches[0].vertices[i].position, 1e-2f)) << i;
    }
    // The bone's 191.25 becomes a whole 191, as the armature itself is fully opaque.
    EXPECT_EQ(label.vertices[0].color.a, 191);

    // Each of these replacements must fail and log, and the display already there has to stay. The
    // star has displays 0 and 1, so index 2 would append one, while 3 would leave a gap.
    engine::LogCapture log;
    EXPECT_EQ(star->replaceDisplayWithText(0, "x", "fonts/missing.ttf", 24), nullptr);
    EXPECT_EQ(star->getDisplay(0), text);
    EXPECT_FALSE(star->replaceDisplayWithFrame(1, "no-such-frame.png"));
    EXPECT_FALSE(star->replaceDisplay(3, text));  // past the end + 1
    EXPECT_FALSE(log.lines().empty());
}
