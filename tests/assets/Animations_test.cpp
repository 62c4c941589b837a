// The built skeletons and particle effects, read and played the way the game does: through the
// resource folder's search path, the data decode hook, the image decryption and the engine's
// armature data manager, driven by the test harness clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "assets/BuiltResources.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/anim/Bone.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"

using engine::Armature;
using engine::ArmatureDataManager;
using engine::Bone;

namespace {

// A static table pairs skeleton files with the armature and movements they must hold, and the
// fixture loads all those files before each test and unloads them afterwards. Tests put armatures
// on a running scene through stage(), start a movement or pause it at a chosen time, step the
// harness clock and then read bone poses, displays or completion calls. Two of the tests walk the
// whole table, so a new row is covered by them without further code; the others name the armatures
// and particle files they need. Loading must come before stage(), because armatures are created by
// name from the loaded data.
struct Movement {
    const char* name;
    bool loops;  // as the data says: the game plays several of them without a mode
};

// The file and the armature inside it are named separately, since a file is found by its path and
// an armature by its bare name: "anim/claim" holds "claim". The movement list need not be
// complete; movements that are in the data but not here go untested.
struct Skeleton {
    const char* base;
    const char* armature;
    std::vector<Movement> movements;
};

// Built on the first call and kept for the rest of the run, so the returned reference and the name
// pointers in it stay valid across tests.
const std::vector<Skeleton>& skeletons() {
    static const std::vector<Skeleton> table = {
        {"loading", "loading", {{"Animation1", true}}},
        {"anim/CardCollect", "CardCollect", {{"Animation1", false}}},
        {"anim/magicwand", "magicwand", {{"Animation1", false}}},
        {"anim/claimwand", "claimwand", {{"Animation1", false}}},
        {"anim/coin_light", "coin_light", {{"Animation1", false}}},
        {"anim/shop_coin", "shop_coin", {{"Animation1", true}}},
        {"anim/dc_light", "dc_light", {{"normal", true}, {"appear", false}}},
        {"anim/congratulation", "congratulation", {{"light", false}, {"light_2", true}, {"flag", false}}},
        {"anim/claim", "claim", {{"Animation1", true}}},
    };
    return table;
}

// The same key must be used to load, query and unload a skeleton, so all three go through here:
// "anim/claim" becomes "anim/claim.ExportJson".
std::string fileOf(const Skeleton& s) {
    return std::string(s.base) + ".ExportJson";
}

bool startsWith(const std::string& text, const char* prefix) {
    // Searching backwards from position 0 can match only at the very start, so "light_2" passes
    // for "light" while "flag_light" does not.
    return text.rfind(prefix, 0) == 0;
}

bool showsNothing(const Bone* bone) {
    // Opacity is an interpolated float, so anything under 1 counts as hidden instead of requiring
    // an exact 0: a leftover of 0.4 passes as hidden, 1.0 does not.
    return bone->getCurrentDisplay() == nullptr || bone->getPose().opacity < 1.0f;
}

class AnimationsTest : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so tests may rely on all
    // skeletons being loaded and m_scene being set. TearDown still runs in that case.
    void SetUp() override {
        for (const Skeleton& s : skeletons()) {
            ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(fileOf(s)))
                << "build the resources first: " << fileOf(s) << " in " << BRAMBLETON_RESOURCE_DIR;
        }
        m_scene = engine::Scene::create();
        m_harness.runScene(m_scene);
    }
    // Unloading happens here and not in a destructor because m_resources, the last member, is
    // destroyed first and takes the search path and decode hook with it.
    void TearDown() override {
        for (const Skeleton& s : skeletons()) {
            ArmatureDataManager::getInstance()->removeArmatureFileInfo(fileOf(s));
        }
    }

    /// A new armature on the running scene, or null.
    Armature* stage(const char* name) {
        Armature* armature = Armature::create(name);
        if (armature != nullptr) {
            // Reached only for a non-null armature; callers assert on the result themselves, so a
            // missing name fails in the test that asked for it.
            armature->setPosition(360, 640);
            m_scene->addChild(armature);
        }
        return armature;
    }

    // Declaration order matters: members are destroyed in reverse, so the resource setup is undone
    // while the harness still exists.
    engine::TestHarness m_harness;
    engine::Scene* m_scene = nullptr;
    assettest::BuiltResources m_resources;
};

}  // namespace

TEST_F(AnimationsTest, EverySkeletonHasItsArmatureMovementsAndPicturesAndAUsableSize) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const Skeleton& s : skeletons()) {
        SCOPED_TRACE(s.base);
        const std::vector<std::string> names = ArmatureDataManager::getInstance()->getArmatureNames(fileOf(s));
        EXPECT_NE(std::find(names.begin(), names.end(), s.armature), names.end());
        Armature* armature = stage(s.armature);
        ASSERT_NE(armature, nullptr);
        for (const Movement& m : s.movements) {
            // Looping is read straight after play() because it belongs to the movement just
            // started; the next turn of the loop replaces it.
            ASSERT_TRUE(armature->play(m.name)) << m.name;
            EXPECT_EQ(armature->isLooping(), m.loops) << m.name;
        }
        // Every picture a bone can show comes from the skeleton's own sheet.
        for (const engine::BoneData& bone : armature->getArmatureData().bones) {
            for (const engine::DisplayData& display : bone.displays) {
                EXPECT_TRUE(frames->hasSpriteFrame(display.frameName)) << bone.name << ": " << display.frameName;
            }
        }
        // The game scales effects by their content size (the collect flash to the card).
        EXPECT_GT(armature->getContentSize().width, 0.0f);
        EXPECT_GT(armature->getContentSize().height, 0.0f);
    }
}

TEST_F(AnimationsTest, CardCollectFitsTheCardAtTheScaleTheFoundationGivesIt) {
    Armature* collect = stage("CardCollect");
    ASSERT_NE(collect, nullptr);
    // A foundation scales it to (W + 6, H + 22) over the 92 × 130 card: the flash is drawn for that box.
    EXPECT_NEAR((92.0f + 6.0f) / collect->getContentSize().width, 1.0f, 0.05f);
    // With the 5 % tolerance the content width must lie between about 93.3 and 103.2 (98 / 1.05
    // and 98 / 0.95), and the height between about 144.8 and 160.
    EXPECT_NEAR((130.0f + 22.0f) / collect->getContentSize().height, 1.0f, 0.05f);
}

TEST_F(AnimationsTest, OnceMovementsCompleteExactlyOnceWithinTwoSecondsAndLoopsNever) {
    for (const Skeleton& s : skeletons()) {
        for (const Movement& m : s.movements) {
            SCOPED_TRACE(std::string(s.armature) + " " + m.name);
            // Every movement gets a fresh armature, so a completion call can only come from the
            // movement under test.
            Armature* armature = stage(s.armature);
            ASSERT_NE(armature, nullptr);
            std::vector<std::string> completed;
            int completedAt = -1;
            // The callback writes to locals of this loop turn by reference. The armature must
            // therefore leave the scene before the turn ends, or a later step could call into
            // variables that are gone.
            armature->setMovementCompleteCallback([&](Armature*, const std::string& name) {
                completed.push_back(name);
                completedAt = m_harness.frameCount();
            });
            const int start = m_harness.frameCount();
            ASSERT_TRUE(armature->play(m.name));
            // Five seconds is well past the two-second limit, so a late completion or a second one
            // is still recorded and fails the checks below.
            m_harness.stepSeconds(5.0f);
            if (m.loops) {
                EXPECT_TRUE(completed.empty());
                EXPECT_TRUE(armature->isPlaying());
            } else {
                // Fatal on purpose: the lines below read completed[0] and completedAt, which hold
                // real values only after a completion.
                ASSERT_EQ(completed.size(), 1u);
                EXPECT_EQ(completed[0], m.name);
                // At 60 frames a second, 120 frames are the two seconds in the test's name.
                EXPECT_LE(completedAt - start, 120) << "the flows that wait for it stall";
                EXPECT_FALSE(armature->isPlaying());
            }
            armature->removeFromParent();
        }
    }
}

TEST_F(AnimationsTest, OpeningMovementsEndOnTheFirstPoseOfTheLoopThatFollows) {
    const struct {
        const char* armature;
        const char* once;
        const char* loop;
    } handoffs[] = {{"dc_light", "appear", "normal"}, {"congratulation", "light", "light_2"}};
    for (const auto& h : handoffs) {
        SCOPED_TRACE(std::string(h.armature) + " " + h.once + " -> " + h.loop);
        // Two armatures of the same skeleton let both poses be held at once and compared bone by
        // bone under the same names.
        Armature* ending = stage(h.armature);
        Armature* starting = stage(h.armature);
        ASSERT_NE(ending, nullptr);
        ASSERT_NE(starting, nullptr);
        const float duration = ending->getArmatureData().findMovement(h.once)->duration;
        // Pausing at the full duration gives the last pose of the opening, and pausing the loop at
        // 0 gives its first; no clock step is involved, so the comparison has no timing error.
        ASSERT_TRUE(ending->gotoAndPause(h.once, duration));
        ASSERT_TRUE(starting->gotoAndPause(h.loop, 0));
        for (std::size_t i = 0; i < ending->getArmatureData().bones.size(); ++i) {
            const std::string& name = ending->getArmatureData().bones[i].name;
            const Bone* a = ending->getBone(name);
            const Bone* b = starting->getBone(name);
            // Opacity is compared before hidden bones are skipped; otherwise a bone that is hidden
            // at the end of the opening but visible in the loop would pop in unnoticed.
            EXPECT_NEAR(a->getPose().opacity, b->getPose().opacity, 1.0f) << name;
            if (showsNothing(a)) {
                continue;  // its place does not matter
            }
            const engine::AffineTransform& ta = a->getArmatureTransform();
            const engine::AffineTransform& tb = b->getArmatureTransform();
            // These four terms carry scale, rotation and skew, where small differences are
            // visible, hence 0.001; the translation below is in points and gets 0.1.
            for (const auto& pair : {std::make_pair(ta.a, tb.a), std::make_pair(ta.b, tb.b), std::make_pair(ta.c, tb.c),
                                     std::make_pair(ta.d, tb.d)}) {
                EXPECT_NEAR(pair.first, pair.second, 1e-3f) << name;
            }
            EXPECT_NEAR(ta.tx, tb.tx, 0.1f) << name;
            EXPECT_NEAR(ta.ty, tb.ty, 0.1f) << name;
        }
    }
}

TEST_F(AnimationsTest, CongratulationFlagShowsTheTextSetOnItsTextBonesAndHidesTheLights) {
    Armature* flag = stage("congratulation");
    ASSERT_NE(flag, nullptr);
    std::vector<engine::Label*> labels;
    for (const char* name : {"text", "text_shadow"}) {
        Bone* bone = flag->getBone(name);
        ASSERT_NE(bone, nullptr) << name;
        engine::Label* label = bone->replaceDisplayWithText(0, "Glückwunsch!", "fonts/arial.ttf", 34);
        ASSERT_NE(label, nullptr) << name;
        labels.push_back(label);
    }
    ASSERT_TRUE(flag->play("flag"));
    m_harness.stepSeconds(2.0f);
    // Comparing pointers shows that two seconds of the movement left the replaced display in place
    // and did not switch back to the skeleton's own picture.
    EXPECT_EQ(flag->getBone("text")->getCurrentDisplay(), labels[0]);
    EXPECT_EQ(flag->getBone("text_shadow")->getCurrentDisplay(), labels[1]);
    EXPECT_GT(flag->getBone("text")->getPose().opacity, 200.0f);
    for (const engine::BoneData& bone : flag->getArmatureData().bones) {
        if (startsWith(bone.name, "light")) {
            EXPECT_TRUE(showsNothing(flag->getBone(bone.name))) << bone.name;
        }
    }
    // The other node of the dialog plays the lights with the same armature: no banner there.
    Armature* lights = stage("congratulation");
    ASSERT_NE(lights, nullptr);
    ASSERT_TRUE(lights->play("light_2"));
    m_harness.stepSeconds(1.0f);
    for (const engine::BoneData& bone : lights->getArmatureData().bones) {
        if (startsWith(bone.name, "flag") || startsWith(bone.name, "text")) {
            EXPECT_TRUE(showsNothing(lights->getBone(bone.name))) << bone.name;
        }
    }
}

TEST_F(AnimationsTest, EveryParticleEffectLoadsWithItsPictureAndEmits) {
    for (const char* file : {"particle/trophyloading_1.plist", "particle/crown_tail_1.plist"}) {
        SCOPED_TRACE(file);
        engine::ParticleSystem* system = engine::ParticleSystem::create(file);
        ASSERT_NE(system, nullptr);
        EXPECT_NE(system->getSpriteFrame(), nullptr) << "the picture beside the plist was not found or not decoded";
        system->setPosition(360, 640);
        m_scene->addChild(system);
        m_harness.stepSeconds(1.0f);
        // Still active after one second means the effect keeps emitting, so the particle count
        // below is not just the remains of a short burst.
        EXPECT_TRUE(system->isActive());
        EXPECT_GT(system->getParticleCount(), 0u);
        EXPECT_LE(static_cast<int>(system->getParticleCount()), system->getTotalParticles());
    }
}
