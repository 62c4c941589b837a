#include "engine/anim/Bone.h"

#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace engine {

Bone::Bone(const BoneData& data, Bone* parent) : m_data(data), m_parent(parent), m_pose(data.setup) {
    m_slots.reserve(data.displays.size());
    for (const DisplayData& display : data.displays) {
        // A missing frame leaves the slot empty (Sprite logs the name).
        m_slots.push_back(Slot{RefPtr<Node>(Sprite::createWithSpriteFrameName(display.frameName)),
                               display.skinTransform()});
    }
}

const AffineTransform& Bone::getArmatureTransform() const {
    if (m_transformDirty) {
        const AffineTransform local = m_pose.toTransform();
        m_armatureTransform = m_parent != nullptr ? m_parent->getArmatureTransform() * local : local;
        m_transformDirty = false;
    }
    return m_armatureTransform;
}

Node* Bone::getDisplay(int index) const {
    if (index < 0 || index >= static_cast<int>(m_slots.size())) {
        return nullptr;
    }
    return m_slots[static_cast<std::size_t>(index)].node.get();
}

Node* Bone::getCurrentDisplay() const {
    return getDisplay(m_pose.displayIndex);
}

bool Bone::replaceDisplay(int index, Node* display) {
    if (index < 0 || index > static_cast<int>(m_slots.size())) {
        log("Bone %s: display index %d out of range (%zu displays)", m_data.name.c_str(), index, m_slots.size());
        return false;
    }
    if (index == static_cast<int>(m_slots.size())) {
        m_slots.push_back(Slot{RefPtr<Node>(display), AffineTransform::identity()});
    } else {
        m_slots[static_cast<std::size_t>(index)].node = RefPtr<Node>(display);
    }
    return true;
}

bool Bone::replaceDisplayWithFrame(int index, const std::string& frameName) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(frameName);
    if (sprite == nullptr) {
        log("Bone %s: no frame %s for display %d", m_data.name.c_str(), frameName.c_str(), index);
        return false;
    }
    return replaceDisplay(index, sprite);
}

Label* Bone::replaceDisplayWithText(int index, const std::string& text, const std::string& fontFile,
                                    float fontSize) {
    if (index < 0 || index > static_cast<int>(m_slots.size())) {
        log("Bone %s: display index %d out of range (%zu displays)", m_data.name.c_str(), index, m_slots.size());
        return nullptr;
    }
    Label* label = Label::createWithTTF(text, fontFile, fontSize);
    if (label == nullptr) {
        log("Bone %s: cannot show text with font %s", m_data.name.c_str(), fontFile.c_str());
        return nullptr;
    }
    replaceDisplay(index, label);
    return label;
}

}  // namespace engine
