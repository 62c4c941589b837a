#include "engine/ui/LayoutFields.h"

#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/math/NumberConvert.h"

namespace engine {

const rapidjson::Value* LayoutFields::get(const char* key) const {
    const auto it = m_object.FindMember(key);
    return it != m_object.MemberEnd() ? &it->value : nullptr;
}

bool LayoutFields::fail(const char* key, const std::string& reason) const {
    if (m_error != nullptr && m_error->empty()) {
        *m_error = m_where + ": \"" + key + "\" " + reason;
    }
    return false;
}

bool LayoutFields::getFloat(const char* key, float& out) const {
    const rapidjson::Value* value = get(key);
    if (value == nullptr) {
        return true;
    }
    // Numbers beyond float range (1e39) are refused as well: they would turn into infinities.
    if (!value->IsNumber() || !toFloat(value->GetDouble(), out)) {
        return fail(key, "must be a number");
    }
    return true;
}

bool LayoutFields::getFloat(const char* key, std::optional<float>& out) const {
    float value = 0.0f;
    if (!has(key)) {
        return true;
    }
    if (!getFloat(key, value)) {
        return false;
    }
    out = value;
    return true;
}

bool LayoutFields::getInt(const char* key, int& out) const {
    const rapidjson::Value* value = get(key);
    if (value == nullptr) {
        return true;
    }
    if (!value->IsInt()) {
        return fail(key, "must be a whole number");
    }
    out = value->GetInt();
    return true;
}

bool LayoutFields::getByte(const char* key, std::uint8_t& out) const {
    int value = out;
    if (!getInt(key, value)) {
        return false;
    }
    if (value < 0 || value > 255) {
        return fail(key, "must be 0..255");
    }
    out = static_cast<std::uint8_t>(value);
    return true;
}

bool LayoutFields::getBool(const char* key, bool& out) const {
    const rapidjson::Value* value = get(key);
    if (value == nullptr) {
        return true;
    }
    if (!value->IsBool()) {
        return fail(key, "must be true or false");
    }
    out = value->GetBool();
    return true;
}

bool LayoutFields::getString(const char* key, std::string& out) const {
    const rapidjson::Value* value = get(key);
    if (value == nullptr) {
        return true;
    }
    if (!value->IsString()) {
        return fail(key, "must be a string");
    }
    out.assign(value->GetString(), value->GetStringLength());
    return true;
}

bool LayoutFields::getChar(const char* key, char& out) const {
    std::string text;
    if (!has(key)) {
        return true;
    }
    if (!getString(key, text)) {
        return false;
    }
    if (text.size() != 1) {
        return fail(key, "must be a string of one character");
    }
    out = text[0];
    return true;
}

bool LayoutFields::readNumbers(const char* key, float* out, std::size_t min, std::size_t max,
                               std::size_t& count) const {
    const rapidjson::Value* value = get(key);
    count = 0;
    if (value == nullptr) {
        return true;
    }
    if (!value->IsArray() || value->Size() < min || value->Size() > max) {
        const std::string expected = min == max ? std::to_string(min) : std::to_string(min) + " or " + std::to_string(max);
        return fail(key, "must be an array of " + expected + " numbers");
    }
    for (rapidjson::SizeType i = 0; i < value->Size(); ++i) {
        if (!(*value)[i].IsNumber() || !toFloat((*value)[i].GetDouble(), out[i])) {
            return fail(key, "must hold numbers only");
        }
    }
    count = value->Size();
    return true;
}

bool LayoutFields::getVec2(const char* key, Vec2& out) const {
    float v[2];
    std::size_t count = 0;
    if (!readNumbers(key, v, 2, 2, count)) {
        return false;
    }
    if (count == 2) {
        out = Vec2(v[0], v[1]);
    }
    return true;
}

bool LayoutFields::getScale(const char* key, Vec2& out) const {
    const rapidjson::Value* value = get(key);
    if (value != nullptr && value->IsNumber()) {
        float s = 0.0f;
        if (!toFloat(value->GetDouble(), s)) {
            return fail(key, "must be a number or an array of two numbers");
        }
        out = Vec2(s, s);
        return true;
    }
    if (value != nullptr && !value->IsArray()) {
        return fail(key, "must be a number or an array of two numbers");
    }
    return getVec2(key, out);
}

bool LayoutFields::getSize(const char* key, Size& out) const {
    float v[2];
    std::size_t count = 0;
    if (!readNumbers(key, v, 2, 2, count)) {
        return false;
    }
    if (count == 2) {
        if (v[0] < 0.0f || v[1] < 0.0f) {
            return fail(key, "must not be negative");
        }
        out = Size(v[0], v[1]);
    }
    return true;
}

bool LayoutFields::getRect(const char* key, Rect& out) const {
    float v[4];
    std::size_t count = 0;
    if (!readNumbers(key, v, 4, 4, count)) {
        return false;
    }
    if (count == 4) {
        if (v[2] < 0.0f || v[3] < 0.0f) {
            return fail(key, "must not have a negative width or height");
        }
        out = Rect(v[0], v[1], v[2], v[3]);
    }
    return true;
}

bool LayoutFields::getColor3(const char* key, Color3B& out) const {
    Color4B color(out, 255);
    const rapidjson::Value* value = get(key);
    if (value != nullptr && (!value->IsArray() || value->Size() != 3)) {
        return fail(key, "must be an array [r, g, b] of 0..255");
    }
    if (!getColor4(key, color)) {
        return false;
    }
    out = Color3B(color.r, color.g, color.b);
    return true;
}

bool LayoutFields::getColor4(const char* key, Color4B& out) const {
    float v[4] = {0.0f, 0.0f, 0.0f, 255.0f};
    std::size_t count = 0;
    if (!readNumbers(key, v, 3, 4, count)) {
        return false;
    }
    if (count == 0) {
        return true;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        if (v[i] < 0.0f || v[i] > 255.0f || std::floor(v[i]) != v[i]) {
            return fail(key, "must hold whole numbers 0..255");
        }
    }
    out = Color4B(static_cast<std::uint8_t>(v[0]), static_cast<std::uint8_t>(v[1]), static_cast<std::uint8_t>(v[2]),
                  static_cast<std::uint8_t>(v[3]));
    return true;
}

bool LayoutFields::getImage(const char* key, std::string& name, Widget::TextureResType& type) const {
    const rapidjson::Value* value = get(key);
    if (value == nullptr) {
        return true;
    }
    if (!value->IsObject() || value->MemberCount() != 1) {
        return fail(key, "must be {\"frame\": name} or {\"file\": path}");
    }
    const auto& member = *value->MemberBegin();
    const bool frame = std::strcmp(member.name.GetString(), "frame") == 0;
    const bool file = std::strcmp(member.name.GetString(), "file") == 0;
    if ((!frame && !file) || !member.value.IsString() || member.value.GetStringLength() == 0) {
        return fail(key, "must be {\"frame\": name} or {\"file\": path} with a name");
    }
    name.assign(member.value.GetString(), member.value.GetStringLength());
    type = frame ? Widget::TextureResType::Plist : Widget::TextureResType::Local;
    return true;
}

bool LayoutFields::getChoice(const char* key, std::initializer_list<const char*> words, int& index) const {
    return getChoice(key, words.begin(), words.size(), index);
}

bool LayoutFields::getChoice(const char* key, const char* const* words, std::size_t count, int& index) const {
    std::string text;
    if (!has(key)) {
        return true;
    }
    if (!getString(key, text)) {
        return false;
    }
    std::string list;
    for (std::size_t i = 0; i < count; ++i) {
        if (text == words[i]) {
            index = static_cast<int>(i);
            return true;
        }
        list += (i == 0 ? "\"" : ", \"") + std::string(words[i]) + "\"";
    }
    return fail(key, "must be one of " + list + " (not \"" + text + "\")");
}

void LayoutFields::warnUnknown(const std::string& fileName, std::initializer_list<const char*> known,
                               std::initializer_list<const char*> alsoKnown) const {
    for (auto it = m_object.MemberBegin(); it != m_object.MemberEnd(); ++it) {
        const char* name = it->name.GetString();
        bool found = false;
        for (const char* k : known) found = found || std::strcmp(k, name) == 0;
        for (const char* k : alsoKnown) found = found || std::strcmp(k, name) == 0;
        if (!found) {
            log("LayoutLoader: %s: %s: unknown key \"%s\" ignored", fileName.c_str(), m_where.c_str(), name);
        }
    }
}

}  // namespace engine
