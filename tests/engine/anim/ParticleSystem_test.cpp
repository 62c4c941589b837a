/*
 * Builds particle files from key and value maps, runs the systems in a scene and checks how many
 * particles live, where they are and how they are drawn. A test starts from baseKeys(), changes a
 * few keys with with(), and make() writes the file and puts the system at (200, 300). Stepping the
 * harness drives birth, motion and death at 60 frames per second. Positions are read from the
 * drawn quads, not from the system. The random generator is shared and seeded for each test, so
 * runs repeat.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "AnimTestSupport.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/TextureCache.h"

using engine::ParticleSystem;
using engine::Vec2;

namespace {

using Keys = std::map<std::string, std::string>;

// Still particles that live 10 s, 10 per second, from an emitter with no spread.
Keys baseKeys() {
    // A duration of -1 keeps the emission going until it is stopped, and a finish size of -1 keeps
    // particles at their start size. With speed 0 a particle moves only where a test asks for it.
    return {{"maxParticles", "100"}, {"particleLifespan", "10"}, {"duration", "-1"}, {"emitterType", "0"},
            {"speed", "0"},          {"startParticleSize", "8"},  {"finishParticleSize", "-1"}};
}

// Writes the keys as a property list, in the map's sorted order.
std::string plist(const Keys& keys) {
    std::string body;
    for (const auto& [key, value] : keys) {
        // The first character picks the tag: a letter makes a string, as in "dot.png", and
        // anything else a number, as in "-1". This is also how "fast" for "speed" ends up as a
        // string the loader has to refuse. The cast is needed because isalpha() is undefined for
        // negative char values.
        const bool text = !value.empty() && (std::isalpha(static_cast<unsigned char>(value[0])) != 0);
        body += "<key>" + key + "</key>" + (text ? "<string>" + value + "</string>" : "<real>" + value + "</real>");
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

// `keys` is a copy, so the caller's map stays as it is. A change overwrites a key or adds a new
// one, and calls can be nested, with the outer changes winning.
Keys with(Keys keys, const Keys& changes) {
    for (const auto& [key, value] : changes) {
        keys[key] = value;
    }
    return keys;
}

class ParticleSystemTest : public animtest::AnimFolder {
protected:
    void SetUp() override {
        AnimFolder::SetUp();
        // Other tests draw from the same generator; a fixed seed makes a result independent of
        // what ran before.
        engine::Random::seed(7);
    }
    /// A system from `keys`, added to the running scene at (200, 300).
    ParticleSystem* make(const Keys& keys, const std::string& file = "particle/test.plist") {
        // The default file is overwritten on each call, so a system always reflects the keys
        // passed here.
        writeText(file, plist(keys));
        ParticleSystem* system = ParticleSystem::create(file);
        // A refused file gives null, which is passed on for the test to assert; the scene is left
        // alone.
        if (system != nullptr) {
            system->setPosition(200, 300);
            m_scene->addChild(system);
        }
        return system;
    }
    animtest::BatchRenderer m_renderer;
};

}  // namespace

TEST_F(ParticleSystemTest, EmitsMaxParticlesOverLifespanPerSecond) {
    // The rate is maxParticles / particleLifespan, so 30 over 1 s gives 30 per second and 15 after
    // half a second. 4 over 100 s is 0.04 per second, and nothing is born within the first second.
    const struct {
        const char* maxParticles;
        const char* lifespan;
        int frames;
        std::size_t expected;
    } cases[] = {
        {"100", "10", 30, 5},   // 10 per second for 0.5 s
        {"100", "10", 60, 10},
        {"30", "1", 30, 15},    // 30 per second
        {"4", "100", 60, 0},    // one every 25 s
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.maxParticles) + " over " + c.lifespan + " s");
        ParticleSystem* system = make(with(baseKeys(), {{"maxParticles", c.maxParticles}, {"particleLifespan", c.lifespan}}));
        ASSERT_NE(system, nullptr);
        m_harness.stepFrames(c.frames);
        EXPECT_EQ(system->getParticleCount(), c.expected);
        // Taken out so that the next case has the scene to itself.
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, LiveParticlesNeverExceedMaxParticlesAndExpireAtTheEndOfTheirLife) {
    // 5 per second living 1 s: the pool fills after 1 s, then the oldest die as new ones come.
    ParticleSystem* system = make(with(baseKeys(), {{"maxParticles", "5"}, {"particleLifespan", "1"}}));
    ASSERT_NE(system, nullptr);
    std::size_t most = 0;
    // Stepping singly checks the limit after each frame. 180 frames are 3 s, or three lifetimes,
    // so births and deaths overlap for most of the run.
    for (int frame = 0; frame < 180; ++frame) {
        m_harness.stepFrames(1);
        EXPECT_LE(system->getParticleCount(), 5u);
        most = std::max(most, system->getParticleCount());
    }
    // The limit alone would also hold for a system that emits nothing; this shows that it is
    // really reached.
    EXPECT_EQ(most, 5u);

    // Stopped, no particle is born any more; the last one dies within its life.
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    const std::size_t left = system->getParticleCount();
    m_harness.stepFrames(1);
    // Fewer is allowed as well, since a particle may reach the end of its life in this very frame.
    EXPECT_LE(system->getParticleCount(), left);
    // 60 frames are the full lifetime of 1 s, so even a particle born just before the stop is
    // gone.
    m_harness.stepFrames(60);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_TRUE(system->isFinished());
    // A finished system no longer asks for updates, though it stays in the scene.
    EXPECT_FALSE(system->isUpdateScheduled());
    EXPECT_EQ(system->getParent(), m_scene);  // auto-remove is off
}

TEST_F(ParticleSystemTest, DurationEndsEmissionAndAFinishedSystemCanRemoveItselfOrBeReset) {
    // 10 per second for 0.55 s (born at 0.1 s .. 0.5 s) living 0.5 s: finished after 1 s.
    ParticleSystem* system =
        make(with(baseKeys(), {{"maxParticles", "5"}, {"particleLifespan", "0.5"}, {"duration", "0.55"}}));
    ASSERT_NE(system, nullptr);
    // 33 frames are 0.55 s. The births at 0.1, 0.2, 0.3, 0.4 and 0.5 s are done, and the oldest
    // particle lives until 0.6 s, so all five are there.
    m_harness.stepFrames(33);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 5u);
    // The 94 frames so far are about 1.57 s, well past the last death at 1 s.
    m_harness.stepFrames(61);
    EXPECT_TRUE(system->isFinished());

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    // Switched on only now: had it been on before, the system would have left the scene at its
    // first finish and there would be nothing to reset.
    system->setAutoRemoveOnFinish(true);
    // 12 frames are 0.2 s, so two births show that the reset started the emission from the
    // beginning.
    m_harness.stepFrames(12);
    EXPECT_EQ(system->getParticleCount(), 2u);
    // Two more seconds cover the remaining emission and the last lifetime. The system may be gone
    // after that, so only the scene is asked.
    m_harness.stepFrames(120);
    EXPECT_EQ(m_scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, GravityAndRadialModesMoveParticlesAsSet) {
    // One particle is born at 0.5 s (2 living 1 s); it is looked at 24 frames (0.4 s) later.
    constexpr float dt = engine::TestHarness::kFrameDelta;
    // With dt = 1/60 the offsets come to: gravity -100 × 300 / 3600 = -8.33, where the exact
    // parabola would give -8; speed 60 × 0.4 = 24; radius 100 - 40 = 60; and a turn of 90 × 0.4 =
    // 36° counter-clockwise, which is about (40.5, 29.4).
    const struct {
        const char* label;
        Keys keys;
        Vec2 offset;  // from the emitter
    } cases[] = {
        // Semi-implicit Euler: after n steps y = g · dt² · n (n + 1) / 2.
        {"gravity pulls down", {{"gravityy", "-100"}}, Vec2(0, -100 * dt * dt * 24 * 25 / 2)},
        {"speed along the angle", {{"speed", "60"}, {"angle", "0"}}, Vec2(60 * 24 * dt, 0)},
        {"radial: from maxRadius towards minRadius",
         {{"emitterType", "1"}, {"maxRadius", "100"}, {"minRadius", "0"}, {"angle", "90"}},
         Vec2(0, 100 - 100 * 24 * dt)},
        {"radial: turning at rotatePerSecond",
         {{"emitterType", "1"}, {"maxRadius", "50"}, {"minRadius", "50"}, {"rotatePerSecond", "90"}, {"angle", "0"}},
         Vec2(50 * std::cos(engine::degreesToRadians(90 * 24 * dt)), 50 * std::sin(engine::degreesToRadians(90 * 24 * dt)))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ParticleSystem* system = make(with(with(baseKeys(), {{"maxParticles", "2"}, {"particleLifespan", "1"}}), c.keys));
        ASSERT_NE(system, nullptr);
        // The particle appears in the 30th frame and has not moved yet, so the next 24 frames are
        // exactly 24 steps of motion. The second one is not due before frame 60, which leaves a
        // single quad to measure.
        m_harness.stepFrames(30);
        ASSERT_EQ(system->getParticleCount(), 1u);
        m_harness.stepFrames(24);
        m_renderer.drawNode(*system);
        ASSERT_EQ(m_renderer.batches.size(), 1u);
        const Vec2 center = m_renderer.batches[0].quadCenter();
        EXPECT_TRUE(center.fuzzyEquals(Vec2(200, 300) + c.offset, 1e-2f)) << center.x << ", " << center.y;
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhetherLiveParticlesFollowTheEmitter) {
    // The emitter and its parent are moved separately. Free particles stay in the world whatever
    // moves, Relative ones follow the parent only, and Grouped ones follow both, so their shift is
    // the sum (100, 50).
    const struct {
        engine::ParticleConfig::PositionType type;
        Vec2 nodeMove;
        Vec2 parentMove;
        Vec2 particleShift;
    } cases[] = {
        {ParticleSystem::PositionType::Free, Vec2(100, 0), Vec2(), Vec2()},
        {ParticleSystem::PositionType::Free, Vec2(), Vec2(0, 50), Vec2()},
        {ParticleSystem::PositionType::Relative, Vec2(100, 0), Vec2(), Vec2()},
        {ParticleSystem::PositionType::Relative, Vec2(), Vec2(0, 50), Vec2(0, 50)},
        {ParticleSystem::PositionType::Grouped, Vec2(100, 0), Vec2(0, 50), Vec2(100, 50)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        engine::Node* holder = engine::Node::create();
        m_scene->addChild(holder);
        writeText("particle/still.plist", plist(with(baseKeys(), {{"maxParticles", "2"}, {"particleLifespan", "1"}})));
        ParticleSystem* system = ParticleSystem::create("particle/still.plist");
        ASSERT_NE(system, nullptr);
        // Set before the first birth, so the particle lives under this type from the start.
        system->setPositionType(c.type);
        system->setPosition(200, 300);
        // The holder stands between scene and system to give the test a parent it can move.
        holder->addChild(system);
        m_harness.stepFrames(30);
        ASSERT_EQ(system->getParticleCount(), 1u);

        // No frame is stepped between the moves and the drawing, so a shift can only come from the
        // transforms.
        system->setPosition(system->getPosition() + c.nodeMove);
        holder->setPosition(holder->getPosition() + c.parentMove);
        m_renderer.drawNode(*system);
        ASSERT_EQ(m_renderer.batches.size(), 1u);
        const Vec2 center = m_renderer.batches[0].quadCenter();
        EXPECT_TRUE(center.fuzzyEquals(Vec2(200, 300) + c.particleShift, 1e-3f)) << center.x << ", " << center.y;
        // The system leaves the scene together with its holder.
        holder->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, DrawsEveryParticleInOneCallWithTheTextureColourAndBlendOfTheFile) {
    // The picture lies in the plist's own folder, and "textureFileName" is looked up from there.
    writePng("particle/dot.png", solid(4, 4, engine::Color4B(255, 255, 255, 255)));
    // Start and finish colours are equal, so a particle's age does not affect the colour that is
    // checked. The two blend numbers must come out as the Additive mode.
    ParticleSystem* system = make(with(baseKeys(), {{"textureFileName", "dot.png"},
                                                    {"startColorRed", "1"},
                                                    {"startColorGreen", "0.5"},
                                                    {"startColorBlue", "0"},
                                                    {"startColorAlpha", "1"},
                                                    {"finishColorRed", "1"},
                                                    {"finishColorGreen", "0.5"},
                                                    {"finishColorBlue", "0"},
                                                    {"finishColorAlpha", "1"},
                                                    {"blendFuncSource", "770"},
                                                    {"blendFuncDestination", "1"}}));
    ASSERT_NE(system, nullptr);
    m_harness.stepFrames(60);
    ASSERT_EQ(system->getParticleCount(), 10u);
    system->setOpacity(128);
    m_renderer.drawNode(*system);
    ASSERT_EQ(m_renderer.batches.size(), 1u);
    const auto& batch = m_renderer.batches[0];
    // Ten particles share one batch: 10 quads × 4 vertices are 40, and 10 × 6 indices are 60.
    EXPECT_EQ(batch.vertices.size(), 40u);
    EXPECT_EQ(batch.indexCount, 60u);
    EXPECT_EQ(batch.texture, engine::TextureCache::getInstance()->getTextureForKey(m_root + "particle/dot.png"));
    EXPECT_EQ(batch.blend, engine::BlendMode::Additive);
    // Green 0.5 × 255 = 127.5 is rounded to 128. The alpha of 1 is multiplied by the node's
    // opacity of 128.
    EXPECT_EQ(batch.vertices[0].color, engine::Color4B(255, 128, 0, 128));
    // Corners 0 and 3 of a square with side 8 are 8 × √2 apart, so the size has not changed with
    // age.
    EXPECT_NEAR(batch.vertices[0].position.distance(batch.vertices[3].position), 8.0f * std::sqrt(2.0f), 1e-3f);

    // A hidden system must send no batch at all, not an empty one.
    system->setVisible(false);
    m_renderer.drawNode(*system);
    EXPECT_TRUE(m_renderer.batches.empty());
}

TEST_F(ParticleSystemTest, VariancesComeFromTheEngineGeneratorSoASeedRepeatsTheEffect) {
    const Keys spread = with(baseKeys(), {{"speed", "40"},
                                          {"speedVariance", "30"},
                                          {"angleVariance", "180"},
                                          {"startParticleSizeVariance", "4"},
                                          {"particleLifespanVariance", "2"}});
    // The vertices are copied out, because the renderer drops its batches at the next drawing.
    std::vector<engine::Vertex> runs[2];
    for (auto& run : runs) {
        // Without a new seed the second system would go on in the random sequence where the first
        // one stopped.
        engine::Random::seed(42);
        ParticleSystem* system = make(spread);
        ASSERT_NE(system, nullptr);
        m_harness.stepFrames(90);
        m_renderer.drawNode(*system);
        ASSERT_EQ(m_renderer.batches.size(), 1u);
        run = m_renderer.batches[0].vertices;
        system->removeFromParent();
    }
    // Equal sizes are required before the loop uses one index for both runs. Births do not depend
    // on the random life, but the number still alive could.
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (std::size_t i = 0; i < runs[0].size(); ++i) {
        EXPECT_EQ(runs[0][i].position, runs[1][i].position) << i;
    }
    // The variance really spreads them: not every particle on one line.
    EXPECT_NE(runs[0][0].position.y, runs[0][4].position.y);
}

TEST_F(ParticleSystemTest, MalformedFilesAreLoggedAndGiveNull) {
    // The `text` is either raw or built from baseKeys() with one key spoiled. For the broken XML
    // only the file name is expected in the log, since the exact wording is left open.
    const struct {
        const char* label;
        std::string text;
        const char* reason;
    } cases[] = {
        {"not XML", "<plist><dict><key>maxParticles", "particle/bad.plist"},
        {"root array", "<plist version=\"1.0\"><array/></plist>", "not a property-list dictionary"},
        {"no maxParticles", plist({{"particleLifespan", "1"}}), "\"maxParticles\""},
        {"lifespan 0", plist(with(baseKeys(), {{"particleLifespan", "0"}})), "\"particleLifespan\""},
        {"unknown emitter", plist(with(baseKeys(), {{"emitterType", "2"}})), "\"emitterType\""},
        {"speed not a number", plist(with(baseKeys(), {{"speed", "fast"}})), "\"speed\" is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        writeText("particle/bad.plist", c.text);
        // Each case gets its own capture, so a reason logged earlier cannot count again.
        engine::LogCapture log;
        EXPECT_EQ(ParticleSystem::create("particle/bad.plist"), nullptr);
        EXPECT_TRUE(log.contains(c.reason)) << (log.lines().empty() ? "" : log.lines().back());
    }
    engine::LogCapture log;
    // A missing file gives null like a malformed one, but says that it was not found.
    EXPECT_EQ(ParticleSystem::create("particle/missing.plist"), nullptr);
    EXPECT_TRUE(log.contains("particle/missing.plist not found"));

    // A texture that cannot be found is not fatal: the particles draw as plain squares.
    log.clear();
    ParticleSystem* untextured = make(with(baseKeys(), {{"textureFileName", "gone.png"}}));
    ASSERT_NE(untextured, nullptr);
    EXPECT_TRUE(log.contains("texture gone.png not found"));
    // At 10 per second the first particle is born after 6 frames, which is just enough to have
    // something to draw.
    m_harness.stepFrames(6);
    m_renderer.drawNode(*untextured);
    ASSERT_EQ(m_renderer.batches.size(), 1u);
    EXPECT_EQ(m_renderer.batches[0].texture, nullptr);
}
