/*
 * Writes small layout files, loads them through LayoutLoader and checks which nodes come out. The
 * fixture registers the armature and particle factories and writes the skeleton, sheet and
 * particle file that the layouts refer to. One test reads the finished nodes back; the other
 * separates errors that refuse the layout from missing resources that only cost the node its
 * picture.
 */
#include <gtest/gtest.h>

#include <string>

#include "AnimTestSupport.h"
#include "engine/anim/AnimLayoutNodes.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutLoader.h"

using engine::Armature;
using engine::LayoutLoader;
using engine::ParticleSystem;

namespace {

// The data says "loop": true so that a layout's "loop": false has something to override. The 20 ×
// 20 star is raised by 10, so it covers y 0..20 above the origin, which gives the anchor (0.5, 0).
const char* kSkeleton = R"({"armatures":[{"name":"wand","bones":[{"name":"b","displays":[{"frame":"star.png","y":10}]}],
  "movements":[{"name":"shine","duration":10,"loop":true}]}]})";
const char* kParticle =
    "<plist version=\"1.0\"><dict><key>maxParticles</key><integer>4</integer>"
    "<key>particleLifespan</key><real>1</real></dict></plist>";

class AnimLayoutNodesTest : public animtest::AnimFolder {
protected:
    void SetUp() override {
        AnimFolder::SetUp();
        // The loader must know both type names before load() is called.
        engine::AnimLayoutNodes::registerFactories();
        // The sheet takes the skeleton's base name plus "0", so it is found without a "sheets"
        // list in the skeleton.
        writeSheet("anim/wand0");
        writeText("anim/wand.ExportJson", kSkeleton);
        writeText("particle/p.plist", kParticle);
    }
    void TearDown() override {
        // The factories are registered with the loader's static functions, not with this fixture,
        // so they would outlast the test if they were not taken out here.
        LayoutLoader::unregisterNodeFactory("Armature");
        LayoutLoader::unregisterNodeFactory("Particle");
        AnimFolder::TearDown();
    }
    // Puts `children`, one JSON object or several separated by commas, into the root's child list
    // and loads the result. The same file is overwritten on each call. Returns null when the
    // loader refuses the layout.
    engine::Node* load(const std::string& children) {
        writeText("Screen.csb", R"({"root":{"type":"Node","size":[400,400],"children":[)" + children + "]}}");
        return LayoutLoader::createNode("Screen.csb");
    }
};

}  // namespace

TEST_F(AnimLayoutNodesTest, LayoutFilesMakePlayingArmaturesAndParticleSystems) {
    engine::Node* root = load(
        R"({"type":"Armature","name":"lightAnim","armature":"wand","file":"anim/wand.ExportJson","movement":"shine",
            "loop":false,"position":[100,120]},
           {"type":"Particle","name":"trail","file":"particle/p.plist","positionType":"grouped","active":false})");
    ASSERT_NE(root, nullptr);
    auto* armature = dynamic_cast<Armature*>(root->getChildByName("lightAnim"));
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getCurrentMovementName(), "shine");
    EXPECT_FALSE(armature->isLooping());  // "loop": false overrides the data
    EXPECT_EQ(armature->getPosition(), engine::Vec2(100, 120));
    // The picture lies above the skeleton's origin: the anchor (0.5, 0) survives the loader.
    EXPECT_EQ(armature->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));

    auto* particles = dynamic_cast<ParticleSystem*>(root->getChildByName("trail"));
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->getPositionType(), ParticleSystem::PositionType::Grouped);
    EXPECT_FALSE(particles->isActive());
}

TEST_F(AnimLayoutNodesTest, WrongMembersFailTheFileMissingResourcesGetAStandIn) {
    // A member that is missing or has a wrong type or value makes the whole layout fail. A
    // well-formed member naming an armature or file that does not exist still lets the layout
    // load, with a logged message and a plain node in that place.
    const struct {
        const char* node;
        bool fileLoads;
        const char* logged;
    } cases[] = {
        {R"({"type":"Armature","name":"a","armature":7})", false, "\"armature\" must be a non-empty string"},
        {R"({"type":"Armature","name":"a"})", false, "\"armature\" is required"},
        {R"({"type":"Armature","name":"a","armature":"wand","file":"anim/wand.ExportJson","loop":"yes"})", false,
         "\"loop\" must be true or false"},
        {R"({"type":"Particle","name":"p","file":"particle/p.plist","positionType":"sideways"})", false,
         "unknown value \"sideways\""},
        {R"({"type":"Armature","name":"a","armature":"nobody"})", true, "a plain node stands in"},
        {R"({"type":"Particle","name":"p","file":"particle/none.plist"})", true, "a plain node stands in"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        // A capture made anew for each case keeps a message of an earlier case from satisfying
        // this one.
        engine::LogCapture log;
        engine::Node* root = load(c.node);
        EXPECT_EQ(root != nullptr, c.fileLoads);
        EXPECT_TRUE(log.contains(c.logged)) << (log.lines().empty() ? "" : log.lines().front());
        if (root != nullptr) {
            engine::Node* standIn = root->getChildren().at(0);
            EXPECT_EQ(dynamic_cast<Armature*>(standIn), nullptr);
            EXPECT_EQ(dynamic_cast<ParticleSystem*>(standIn), nullptr);
        }
    }
}
