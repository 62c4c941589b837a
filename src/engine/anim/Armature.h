// Armature: a node that shows a skeletal animation registered with ArmatureDataManager.
//
// Design note
// - The bones are not scene-graph nodes. The armature keeps them in a flat vector, parents
//   before children (the data guarantees the order), computes each bone's transform into the
//   armature's space from its pose, and draws the bones' current displays itself in the order of
//   their z (equal z in bone order). Nested nodes were rejected: z would only order siblings,
//   while a skeleton's draw order runs across the whole tree.
// - Playing advances a frame counter by dt × the movement's frame rate on the node's per-frame
//   update, which is scheduled only while a movement plays. Each step samples every bone's
//   keyframe track (BoneTrack::sample); bones the movement leaves alone take their setup pose.
// - Content size is the armature's bounds (from the file, else the box around the setup pose's
//   displays); the anchor point is set so that the skeleton's origin (0, 0) sits at the node's
//   position and scaling and rotation pivot about it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ArmatureData.h"
#include "engine/anim/Bone.h"
#include "engine/scene/Node.h"

namespace engine {

class Armature : public Node {
public:
    enum class PlayMode {
        AsData,  ///< loop or once as the movement's "loop" says
        Once,
        Loop,
    };
    /// Called once when a movement played once reaches its end; never for a looping movement.
    /// The callback may play another movement, stop, or remove the armature.
    using MovementCompleteCallback = std::function<void(Armature* armature, const std::string& movementName)>;

    /// An armature of the registered data of that name; null (logged) when none is registered.
    static Armature* create(const std::string& name);
    /// Null when `data` is null.
    static Armature* createWithData(std::shared_ptr<const ArmatureData> data);

    Armature() = default;
    ~Armature() override;
    bool initWithData(std::shared_ptr<const ArmatureData> data);

    const std::string& getArmatureName() const { return m_data->name; }
    const ArmatureData& getArmatureData() const { return *m_data; }

    // --- Movements
    /// Starts the movement from its first frame (the pose of frame 0 shows at once). False
    /// (logged) when the armature has no movement of that name; what played before goes on.
    bool play(const std::string& movementName, PlayMode mode = PlayMode::AsData);
    /// Holds the current pose; no completion callback follows. The movement stays current.
    void stop();
    /// Shows the pose at `frame` (clamped to 0..duration) of the movement and stops there.
    bool gotoAndPause(const std::string& movementName, float frame);
    bool isPlaying() const { return m_playing; }
    bool isLooping() const { return m_loop; }
    bool hasMovement(const std::string& movementName) const { return m_data->findMovement(movementName) != nullptr; }
    /// "" before the first play.
    const std::string& getCurrentMovementName() const;
    /// Frames of the current movement since its start (wrapped for loops).
    float getCurrentFrame() const { return static_cast<float>(m_frame); }
    void setMovementCompleteCallback(MovementCompleteCallback callback) { m_onComplete = std::move(callback); }

    // --- Bones
    /// Null when there is no bone of that name. Valid while the armature lives.
    Bone* getBone(const std::string& name) const;
    std::size_t getBoneCount() const { return m_bones.size(); }
    /// The bounds in the armature's space (content size = its size).
    const Rect& getArmatureBounds() const { return m_bounds; }

    void update(float dt) override;
    void cleanup() override;
    void draw(Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t flags) override;

private:
    void applyPose();
    void sortDrawOrder();
    Rect setupBounds() const;

    std::shared_ptr<const ArmatureData> m_data;
    std::vector<std::unique_ptr<Bone>> m_bones;
    std::vector<int> m_drawOrder;  // bone indexes, by z then bone order
    Rect m_bounds;

    const MovementData* m_movement = nullptr;  // points into m_data
    double m_frame = 0.0;
    bool m_playing = false;
    bool m_loop = false;
    MovementCompleteCallback m_onComplete;
};

}  // namespace engine
