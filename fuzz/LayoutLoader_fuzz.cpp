// A layout file (".csb", JSON) as a screen loads it: the node tree at the screen's size and its
// timeline, played on the tree for a few frames in a scene.
#include "FuzzSupport.h"
#include "engine/anim/AnimLayoutNodes.h"
#include "engine/math/Size.h"
#include "engine/scene/Node.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/LayoutLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    static const bool factories = [] {
        engine::AnimLayoutNodes::registerFactories();
        return true;
    }();
    (void)factories;
    fuzz::writeScratchFile("fuzz.csb", data, size);

    engine::Node* designed = engine::LayoutLoader::createNode("fuzz.csb");
    engine::Node* node = engine::LayoutLoader::createNode("fuzz.csb", engine::Size(720.0f, 1560.0f));
    FUZZ_CHECK((designed == nullptr) == (node == nullptr));
    engine::ActionTimeline* timeline = engine::LayoutLoader::createTimeline("fuzz.csb");
    if (node != nullptr) {
        if (timeline != nullptr) {
            node->runAction(timeline);
            timeline->gotoFrameAndPlay(0, true);
        }
        fuzz::runInScene(node, 3);
        if (timeline != nullptr) {
            timeline->gotoFrameAndPause(7);
            timeline->play("", false);
        }
        fuzz::runInScene(nullptr, 1);
    }
    fuzz::drainPool();
    return 0;
}
