#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include <rapidjson/document.h>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Widget.h"

namespace engine {

/// Typed reading of the members of one layout-file JSON object, with the error report the
/// loader logs. Every getter leaves `out` alone and returns true when the key is absent, and
/// returns false (recording the first error: where, which key, what was expected) when the key
/// holds the wrong kind of value. Used by LayoutReader.
class LayoutFields {
public:
    LayoutFields(const rapidjson::Value& object, std::string where, std::string* error)
        : m_object(object), m_where(std::move(where)), m_error(error) {}

    bool has(const char* key) const { return m_object.HasMember(key); }
    const rapidjson::Value* get(const char* key) const;
    const std::string& where() const { return m_where; }

    bool getFloat(const char* key, float& out) const;
    bool getFloat(const char* key, std::optional<float>& out) const;
    bool getInt(const char* key, int& out) const;
    bool getByte(const char* key, std::uint8_t& out) const;
    bool getBool(const char* key, bool& out) const;
    bool getString(const char* key, std::string& out) const;
    /// A one-character string.
    bool getChar(const char* key, char& out) const;
    /// [x, y].
    bool getVec2(const char* key, Vec2& out) const;
    /// A number (both axes) or [x, y].
    bool getScale(const char* key, Vec2& out) const;
    /// [width, height], not negative.
    bool getSize(const char* key, Size& out) const;
    /// [x, y, width, height].
    bool getRect(const char* key, Rect& out) const;
    /// [r, g, b], each 0..255.
    bool getColor3(const char* key, Color3B& out) const;
    /// [r, g, b] or [r, g, b, a], each 0..255.
    bool getColor4(const char* key, Color4B& out) const;
    /// {"frame": name} (a sprite frame) or {"file": path} (an image file).
    bool getImage(const char* key, std::string& name, Widget::TextureResType& type) const;
    /// One of the given words; `index` becomes its position in the list.
    bool getChoice(const char* key, std::initializer_list<const char*> words, int& index) const;
    bool getChoice(const char* key, const char* const* words, std::size_t count, int& index) const;

    /// Records an error about `key` (the first error wins). Returns false.
    bool fail(const char* key, const std::string& reason) const;
    /// Logs the members that are neither in `known` nor in `alsoKnown` (typing mistakes).
    void warnUnknown(const std::string& fileName, std::initializer_list<const char*> known,
                     std::initializer_list<const char*> alsoKnown = {}) const;

private:
    bool readNumbers(const char* key, float* out, std::size_t min, std::size_t max, std::size_t& count) const;

    const rapidjson::Value& m_object;
    std::string m_where;
    std::string* m_error;
};

}  // namespace engine
