#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Scale9Sprite;
}

/// A framed box: a nine-slice frame picture behind the content (z-order -10) and an optional
/// nine-slice cover in front of it (z-order 100), both stretched to the node's size. Used
/// behind the table views (qorUITableView::setEnableFrame).
///
/// Trap: both pictures keep their centre anchor at the node's origin (0, 0), so the node's
/// position is the centre of the drawn frame whatever the node's own anchor. The pictures are
/// children, held by the node. Sizes in points. Missing pictures draw nothing (logged).
class qorNodeFrame : public engine::Node {
public:
    static constexpr int kFrameZOrder = -10;
    static constexpr int kCoverZOrder = 100;

    /// An empty `coverImage` means no cover. Autoreleased.
    static qorNodeFrame* create(const engine::Size& size, const std::string& frameImage,
                                const std::string& coverImage = std::string());
    using engine::Node::init;
    bool init(const engine::Size& size, const std::string& frameImage, const std::string& coverImage);

    engine::Scale9Sprite* getFrame() const { return m_frame; }
    /// Null without a cover.
    engine::Scale9Sprite* getCover() const { return m_cover; }

private:
    engine::Scale9Sprite* m_frame = nullptr;  // child
    engine::Scale9Sprite* m_cover = nullptr;  // child or null
};
