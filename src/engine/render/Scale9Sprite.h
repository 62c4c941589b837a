#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

/// A nine-slice picture: the frame is cut by its cap insets into corners (drawn unscaled),
/// edges (stretched along one axis) and a centre (stretched both ways) so that it fills its
/// preferred size (= content size). When the preferred size is smaller than the two caps
/// together, the caps shrink proportionally and the centre vanishes.
///
/// Cap insets are the centre rectangle in the frame's pixels, origin at its top-left corner,
/// y down, e.g. (4, 4, 1, 1) for a 9 × 9 picture with 4-pixel borders. An empty rectangle means
/// the middle third in each direction; insets reaching outside the frame are clamped (logged).
/// Trimmed sheet frames are sliced as their trimmed rectangle. The grey state draws the frame's
/// texture in grey (luminance). Retains its frame. The anchor point defaults to the centre.
class Scale9Sprite : public Node {
public:
    enum class State { Normal, Grey };

    static Scale9Sprite* create();
    /// Null (logged) when the file cannot be loaded.
    static Scale9Sprite* create(const std::string& fileName, const Rect& capInsets = Rect());
    /// Null (logged) when the frame is not in the SpriteFrameCache.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());

    bool init() override;
    bool initWithFile(const std::string& fileName, const Rect& capInsets);
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    /// Shows another frame with the given insets; the preferred size stays unless it was empty.
    void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }

    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return m_capInsets; }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    /// The frame's picture size, untrimmed (the sheet may store less: a trimmed frame is drawn
    /// where its stored part lies in the whole picture). Cap insets are in these pixels.
    Size getOriginalSize() const;

    void setState(State state);
    State getState() const { return m_state; }

    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t flags) override;

private:
    void updateGrid();

    RefPtr<SpriteFrame> m_frame;
    Rect m_capInsets;
    State m_state = State::Normal;
    bool m_gridDirty = true;
    Vec2 m_local[16];  // 4 × 4 grid points, row by row from the bottom
    Vertex m_vertices[16];
};

}  // namespace engine
