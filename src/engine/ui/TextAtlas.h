#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Widget.h"

namespace engine {

/// A line of characters cut from a char-map image: a grid of cells of item width × item height
/// pixels, read left to right and top to bottom, the first cell holding the start character and
/// each next cell the next character code. With start character '0' the cells are "0123456789:"
/// and so on, so ':' is the cell after '9' (a char map may draw a percent sign there).
///
/// The content size is (characters × item width, item height). Characters outside the map are
/// left blank (logged once per string). The picture is an image file (TextureCache).
class TextAtlas : public Widget {
public:
    static TextAtlas* create();
    /// Null is never returned; a missing char map gives an atlas that draws nothing (logged).
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             char startChar);

    TextAtlas();
    bool init() override;

    /// False (logged) when the file cannot be loaded or the item size is not positive.
    bool setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     char startChar);
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    std::size_t getStringLength() const { return m_text.size(); }
    const std::string& getCharMapFile() const { return m_charMapFile; }
    int getItemWidth() const { return m_itemWidth; }
    int getItemHeight() const { return m_itemHeight; }
    char getStartChar() const { return m_startChar; }

    Size getVirtualRendererSize() const override;
    void draw(Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t flags) override;

protected:
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget* model) override;

private:
    void rebuild();

    std::string m_text;
    std::string m_charMapFile;
    int m_itemWidth = 0;
    int m_itemHeight = 0;
    char m_startChar = '0';
    RefPtr<Texture2D> m_texture;

    // Quads of the current string in node space (sized to the natural size), rebuilt on change.
    std::vector<Vertex> m_local;
    std::vector<Vertex> m_vertices;
    std::vector<std::uint16_t> m_indices;
};

}  // namespace engine
