/*
 * Sizes a nine-slice frame and an optional cover once, in init; a later content size change on the
 * node does not reach the pictures.
 */
#include "ui/qorNodeFrame.h"

#include "engine/render/Scale9Sprite.h"
#include "ui/SpriteFactories.h"

qorNodeFrame* qorNodeFrame::create(const engine::Size& size, const std::string& frameImage,
                                   const std::string& coverImage) {
    return engine::createObject<qorNodeFrame>(size, frameImage, coverImage);
}

bool qorNodeFrame::init(const engine::Size& size, const std::string& frameImage, const std::string& coverImage) {
    if (!engine::Node::init()) {
        return false;
    }
    setContentSize(size);
    m_frame = qor_CreateScale9Sprite(frameImage);
    m_frame->setPreferredSize(size);
    addChild(m_frame, kFrameZOrder);
    // Without a cover name m_cover stays null, so code using getCover has to check for it.
    if (!coverImage.empty()) {
        m_cover = qor_CreateScale9Sprite(coverImage);
        m_cover->setPreferredSize(size);
        addChild(m_cover, kCoverZOrder);
    }
    return true;
}
