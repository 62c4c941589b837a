/*
 * Plays keyframed movements on a set of bones and draws their displays. play or gotoAndPause
 * selects a movement and a frame, and applyPose turns these into one pose per bone; update
 * advances the frame and calls applyPose again. draw then walks m_drawOrder, which is rebuilt when
 * some bone's z changes. The movement pointer refers into the shared data, so m_data must stay
 * held as long as the armature lives.
 */
#include "engine/anim/Armature.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/anim/ArmatureDataManager.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Frames a once-played movement may fall short of its end and still complete (float steps).
constexpr double kFrameEpsilon = 1e-3;

// Multiplies two 0..255 channels and rounds: 128 with factor 128 gives 64. The clamp keeps an
// out-of-range pose value from wrapping in the cast to eight bits.
std::uint8_t channel(float value, std::uint8_t factor) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f) * factor / 255.0f));
}

}  // namespace

Armature* Armature::create(const std::string& name) {
    std::shared_ptr<const ArmatureData> data = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data) {
        log("Armature: no armature named %s is registered", name.c_str());
        return nullptr;
    }
    return createWithData(std::move(data));
}

Armature* Armature::createWithData(std::shared_ptr<const ArmatureData> data) {
    Armature* armature = new (std::nothrow) Armature();
    if (armature != nullptr && armature->initWithData(std::move(data))) {
        armature->autorelease();
        return armature;
    }
    // Reached when allocation or initialisation failed; deleting a null pointer does nothing.
    delete armature;
    return nullptr;
}

Armature::~Armature() = default;

bool Armature::initWithData(std::shared_ptr<const ArmatureData> data) {
    if (!data || data->bones.empty() || !Node::init()) {
        return false;
    }
    m_data = std::move(data);
    m_bones.reserve(m_data->bones.size());
    for (const BoneData& bone : m_data->bones) {
        // A parent index must be smaller than the bone's own, since only bones already built can
        // be looked up here. The bones sit behind unique_ptr, so these raw parent pointers do not
        // depend on where the vector stores its elements.
        Bone* parent = bone.parent >= 0 ? m_bones[static_cast<std::size_t>(bone.parent)].get() : nullptr;
        m_bones.push_back(std::make_unique<Bone>(bone, parent));
    }
    m_drawOrder.resize(m_bones.size());
    sortDrawOrder();

    m_bounds = m_data->hasBounds ? m_data->bounds : setupBounds();
    setContentSize(m_bounds.size);
    // Places the anchor at the skeleton's origin: bounds starting at x = -40 with width 100 give
    // 0.4. An axis without extent gets 0, which avoids dividing by zero.
    setAnchorPoint(Vec2(m_bounds.size.width > 0.0f ? -m_bounds.origin.x / m_bounds.size.width : 0.0f,
                        m_bounds.size.height > 0.0f ? -m_bounds.origin.y / m_bounds.size.height : 0.0f));
    return true;
}

// Joins the boxes of the displays the bones currently show. init calls it before any movement is
// applied. Without displays the result is a default Rect.
Rect Armature::setupBounds() const {
    bool any = false;
    Rect box;
    for (const auto& bone : m_bones) {
        const Node* display = bone->getCurrentDisplay();
        if (display == nullptr) {
            continue;
        }
        const Size& size = display->getContentSize();
        // Read from right to left: display to skin, skin to bone, bone to armature. draw uses the
        // same chain, with visit covering the display's own part.
        const AffineTransform toArmature =
            bone->getArmatureTransform() * bone->skinOf(bone->getDisplayIndex()) * display->getNodeToParentTransform();
        const Rect r = toArmature.applyToRect(Rect(0.0f, 0.0f, size.width, size.height));
        // The first box replaces the default one, which would otherwise pull the origin into the
        // union.
        box = any ? box.unionWithRect(r) : r;
        any = true;
    }
    return box;
}

const std::string& Armature::getCurrentMovementName() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string kNone;
    return m_movement != nullptr ? m_movement->name : kNone;
}

Bone* Armature::getBone(const std::string& name) const {
    const int index = m_data->findBone(name);
    return index >= 0 ? m_bones[static_cast<std::size_t>(index)].get() : nullptr;
}

bool Armature::play(const std::string& movementName, PlayMode mode) {
    // Looked up before any state changes, so an unknown name leaves the running movement as it
    // was.
    const MovementData* movement = m_data->findMovement(movementName);
    if (movement == nullptr) {
        log("Armature %s: no movement named %s", m_data->name.c_str(), movementName.c_str());
        return false;
    }
    m_movement = movement;
    m_frame = 0.0;
    m_loop = mode == PlayMode::AsData ? movement->loop : mode == PlayMode::Loop;
    m_playing = true;
    applyPose();
    scheduleUpdate();
    return true;
}

void Armature::stop() {
    if (!m_playing) {
        return;
    }
    m_playing = false;
    unscheduleUpdate();
}

bool Armature::gotoAndPause(const std::string& movementName, float frame) {
    const MovementData* movement = m_data->findMovement(movementName);
    if (movement == nullptr) {
        log("Armature %s: no movement named %s", m_data->name.c_str(), movementName.c_str());
        return false;
    }
    // Ends playback first, so the next update does not move the chosen frame on.
    stop();
    m_movement = movement;
    m_frame = std::clamp(static_cast<double>(frame), 0.0, static_cast<double>(movement->duration));
    applyPose();
    return true;
}

void Armature::update(float dt) {
    if (!m_playing || m_movement == nullptr) {
        return;
    }
    const MovementData& movement = *m_movement;
    m_frame += static_cast<double>(dt) * movement.frameRate;
    if (m_loop) {
        // Carries the excess into the next round: with duration 20, frame 21 becomes 1. A movement
        // without length stays at frame 0, as fmod by zero would give NaN.
        m_frame = movement.duration > 0.0f ? std::fmod(m_frame, static_cast<double>(movement.duration)) : 0.0;
        applyPose();
        return;
    }
    if (m_frame + kFrameEpsilon < movement.duration) {
        applyPose();
        return;
    }
    // Snaps to the exact end, so the last pose shows even when a long step overshot it.
    m_frame = movement.duration;
    applyPose();
    // Cleared before the callback, so a play() made inside it can set the flag again and the check
    // afterwards can tell the two cases apart.
    m_playing = false;
    // The callback may release the last reference to this node or play the next movement.
    RefPtr<Armature> keepAlive(this);
    if (m_onComplete) {
        // A copy is called because the callback may replace m_onComplete while it runs.
        const MovementCompleteCallback callback = m_onComplete;
        callback(this, movement.name);
    }
    // Still false means that nothing new was started; otherwise the update must stay scheduled for
    // the new movement.
    if (!m_playing) {
        unscheduleUpdate();
    }
}

void Armature::cleanup() {
    Node::cleanup();  // the per-frame update is gone for good
    m_playing = false;
}

// Samples the current movement at m_frame for each bone. A bone without a track, or any bone while
// no movement is set, gets its setup pose, so nothing lingers from an earlier movement.
void Armature::applyPose() {
    bool zChanged = false;
    const float frame = static_cast<float>(m_frame);
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        Bone& bone = *m_bones[i];
        const int track = m_movement != nullptr ? m_movement->trackOfBone[i] : -1;
        const BonePose pose =
            track >= 0 ? m_movement->tracks[static_cast<std::size_t>(track)].sample(frame) : bone.getBoneData().setup;
        // Must be compared before setPose overwrites the old z.
        zChanged = zChanged || pose.z != bone.getPose().z;
        bone.setPose(pose);
        bone.markTransformDirty();
    }
    if (zChanged) {
        sortDrawOrder();
    }
}

void Armature::sortDrawOrder() {
    // Resetting to bone order first makes the stable sort break ties by bone index and not by the
    // previous order.
    for (std::size_t i = 0; i < m_drawOrder.size(); ++i) {
        m_drawOrder[i] = static_cast<int>(i);
    }
    std::stable_sort(m_drawOrder.begin(), m_drawOrder.end(), [this](int a, int b) {
        return m_bones[static_cast<std::size_t>(a)]->getPose().z < m_bones[static_cast<std::size_t>(b)]->getPose().z;
    });
}

void Armature::draw(Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t flags) {
    // Node space has its origin at the bounds' lower-left corner; the skeleton's origin lies at
    // minus that corner.
    AffineTransform toNode;
    // Undoes the offset of the bounds: with a left edge at -40, the skeleton's origin lands at x =
    // 40 in node space.
    toNode.tx = -m_bounds.origin.x;
    toNode.ty = -m_bounds.origin.y;
    const AffineTransform armatureToWorld = worldTransform * toNode;
    const Color3B tint = getColor();
    const std::uint8_t opacity = getOpacity();
    for (const int index : m_drawOrder) {
        const Bone& bone = *m_bones[static_cast<std::size_t>(index)];
        Node* display = bone.getCurrentDisplay();
        if (display == nullptr) {
            continue;
        }
        const BonePose& pose = bone.getPose();
        // Pose and node values are multiplied and written to the display on each draw, so an
        // opacity or colour set on the display elsewhere is overwritten.
        display->setOpacity(channel(pose.opacity, opacity));
        display->setColor(Color3B(channel(pose.red, tint.r), channel(pose.green, tint.g), channel(pose.blue, tint.b)));
        // The dirty flag is forced because the bone may have moved although the node itself did
        // not.
        display->visit(renderer, armatureToWorld * bone.getArmatureTransform() * bone.skinOf(bone.getDisplayIndex()),
                       flags | kFlagTransformDirty);
    }
}

}  // namespace engine
