#pragma once

#include <string>

#include "engine/action/ProgressTarget.h"
#include "engine/core/Ref.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Widget.h"

namespace engine {

/// A horizontal bar filled to a percentage (0..100) from the left (or from the right).
///
/// The picture is cut at the percentage (a ProgressTimer of bar type); with nine-slicing on it
/// is instead drawn nine-sliced at the filled width. The content size follows the picture unless
/// ignoreContentAdaptWithSize(false) stretches it. Implements ProgressTarget, so ProgressFromTo
/// animates it.
class LoadingBar : public Widget, public ProgressTarget {
public:
    enum class Direction { Left, Right };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& textureName, TextureResType type = TextureResType::Local,
                              float percent = 0.0f);

    LoadingBar();
    bool init() override;

    /// False (logged) when the picture cannot be found.
    bool loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
    const std::string& getTextureName() const { return m_textureName; }
    void setDirection(Direction direction);
    Direction getDirection() const { return m_direction; }
    /// Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return m_percent; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_scale9; }
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return m_capInsets; }

    void setPercentage(float percent) override { setPercent(percent); }
    float getPercentage() const override { return m_percent; }

    Size getVirtualRendererSize() const override;
    void draw(Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t flags) override;

protected:
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget* model) override;
    void onSizeChanged() override;
    void updateRendererAppearance() override;

private:
    void layoutRenderers();

    RefPtr<ProgressTimer> m_bar;        // without nine-slicing
    RefPtr<Scale9Sprite> m_nineSlice;   // with nine-slicing
    std::string m_textureName;
    TextureResType m_resType = TextureResType::Local;
    Size m_pictureSize;
    Direction m_direction = Direction::Left;
    float m_percent = 100.0f;
    bool m_scale9 = false;
    Rect m_capInsets;
};

}  // namespace engine
