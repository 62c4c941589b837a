#pragma once

#include <string>
#include <vector>

#include "engine/anim/ArmatureData.h"
#include "engine/core/Ref.h"
#include "engine/math/AffineTransform.h"

namespace engine {

class Label;
class Node;

/// One bone of an Armature: its current pose and its displays (a sprite per display of the
/// data, each placed by the data's skin offset relative to the bone). The armature owns its
/// bones; a Bone pointer stays valid as long as the armature lives.
///
/// Displays are nodes the armature draws itself; they are not children in the scene graph, so
/// actions or timers run on them do nothing. A replaced display keeps the slot's skin offset:
/// the new node is drawn with its own transform on top of it (a Label at position (0, 0) with
/// its default centre anchor is centred on the skin point).
class Bone {
public:
    Bone(const BoneData& data, Bone* parent);
    Bone(const Bone&) = delete;
    Bone& operator=(const Bone&) = delete;

    const std::string& getName() const { return m_data.name; }
    Bone* getParentBone() const { return m_parent; }
    const BoneData& getBoneData() const { return m_data; }

    /// The current pose, in the parent bone's space (set by the armature's movement).
    const BonePose& getPose() const { return m_pose; }
    /// The bone's space → the armature's space (its skeleton origin at (0, 0)).
    const AffineTransform& getArmatureTransform() const;

    /// The display the pose selects; null when it selects none (-1) or the slot is empty.
    Node* getCurrentDisplay() const;
    Node* getDisplay(int index) const;
    std::size_t getDisplayCount() const { return m_slots.size(); }
    int getDisplayIndex() const { return m_pose.displayIndex; }

    /// Puts `display` into slot `index` (retained); an index equal to the count adds a slot
    /// (with no skin offset), null empties the slot. Other indexes are refused (logged).
    bool replaceDisplay(int index, Node* display);
    /// A sprite of the named frame (SpriteFrameCache); false (logged) when there is none.
    bool replaceDisplayWithFrame(int index, const std::string& frameName);
    /// A Label showing `text`; null (logged) when the font cannot be opened or the index is
    /// refused, the slot then keeps its display.
    Label* replaceDisplayWithText(int index, const std::string& text, const std::string& fontFile, float fontSize);

private:
    friend class Armature;

    struct Slot {
        RefPtr<Node> node;
        AffineTransform skin;
    };

    void setPose(const BonePose& pose) { m_pose = pose; }
    void markTransformDirty() { m_transformDirty = true; }
    const AffineTransform& skinOf(int index) const { return m_slots[static_cast<std::size_t>(index)].skin; }

    const BoneData& m_data;
    Bone* m_parent;
    BonePose m_pose;
    std::vector<Slot> m_slots;
    mutable AffineTransform m_armatureTransform;
    mutable bool m_transformDirty = true;
};

}  // namespace engine
