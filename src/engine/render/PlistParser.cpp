#include "engine/render/PlistParser.h"

#include <cstring>

#include <tinyxml2.h>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/math/NumberConvert.h"

namespace engine {
namespace {

constexpr int kMaxDepth = 256;

const char* textOf(const tinyxml2::XMLElement* element) {
    const char* text = element->GetText();
    return text != nullptr ? text : "";
}

bool readElement(const tinyxml2::XMLElement* element, Value& out, const std::string& source, int depth);

bool readDict(const tinyxml2::XMLElement* element, Value& out, const std::string& source, int depth) {
    ValueMap& map = out.asValueMap();
    const tinyxml2::XMLElement* child = element->FirstChildElement();
    while (child != nullptr) {
        if (std::strcmp(child->Name(), "key") != 0) {
            log("PlistParser: %s: <%s> in a dict where a <key> belongs (line %d)", source.c_str(), child->Name(),
                child->GetLineNum());
            return false;
        }
        const std::string key = textOf(child);
        const tinyxml2::XMLElement* valueElement = child->NextSiblingElement();
        if (valueElement == nullptr) {
            log("PlistParser: %s: key \"%s\" has no value (line %d)", source.c_str(), key.c_str(),
                child->GetLineNum());
            return false;
        }
        Value value;
        if (readElement(valueElement, value, source, depth + 1)) {
            map[key] = std::move(value);
        }
        child = valueElement->NextSiblingElement();
    }
    return true;
}

bool readArray(const tinyxml2::XMLElement* element, Value& out, const std::string& source, int depth) {
    ValueVector& vector = out.asValueVector();
    for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        Value value;
        if (readElement(child, value, source, depth + 1)) {
            vector.push_back(std::move(value));
        }
    }
    return true;
}

// Fills `out` from one value element; false (logged) when the element is not a plist value.
bool readElement(const tinyxml2::XMLElement* element, Value& out, const std::string& source, int depth) {
    if (depth > kMaxDepth) {
        log("PlistParser: %s: nested too deep (line %d)", source.c_str(), element->GetLineNum());
        return false;
    }
    const char* name = element->Name();
    if (std::strcmp(name, "dict") == 0) {
        return readDict(element, out, source, depth);
    }
    if (std::strcmp(name, "array") == 0) {
        return readArray(element, out, source, depth);
    }
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0) {
        out = Value(std::string(textOf(element)));
        return true;
    }
    if (std::strcmp(name, "integer") == 0) {
        int value = 0;
        if (!parseInt(textOf(element), value)) {
            log("PlistParser: %s: <integer> \"%s\" is not a whole number in the int range, skipped (line %d)",
                source.c_str(), textOf(element), element->GetLineNum());
            return false;
        }
        out = Value(value);
        return true;
    }
    if (std::strcmp(name, "real") == 0) {
        double value = 0.0;
        if (!parseFiniteDouble(textOf(element), value)) {
            log("PlistParser: %s: <real> \"%s\" is not a finite number, skipped (line %d)", source.c_str(),
                textOf(element), element->GetLineNum());
            return false;
        }
        out = Value(value);
        return true;
    }
    if (std::strcmp(name, "true") == 0) {
        out = Value(true);
        return true;
    }
    if (std::strcmp(name, "false") == 0) {
        out = Value(false);
        return true;
    }
    log("PlistParser: %s: unknown element <%s> skipped (line %d)", source.c_str(), name, element->GetLineNum());
    return false;
}

}  // namespace

Value PlistParser::parseString(const std::string& xml, const std::string& sourceName) {
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        log("PlistParser: %s is not well-formed XML: %s", sourceName.c_str(), document.ErrorStr());
        return Value();
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr) {
        log("PlistParser: %s has no root element", sourceName.c_str());
        return Value();
    }
    if (std::strcmp(root->Name(), "plist") == 0) {
        root = root->FirstChildElement();
        if (root == nullptr) {
            log("PlistParser: %s: <plist> is empty", sourceName.c_str());
            return Value();
        }
    }
    Value value;
    if (!readElement(root, value, sourceName, 0)) {
        return Value();
    }
    return value;
}

Value PlistParser::parseFile(const std::string& name) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(name);
    if (path.empty()) {
        log("PlistParser: %s not found", name.c_str());
        return Value();
    }
    const std::string text = files->getStringFromFile(path);
    if (text.empty()) {
        log("PlistParser: %s is empty", path.c_str());
        return Value();
    }
    return parseString(text, path);
}

ValueMap PlistParser::getValueMapFromFile(const std::string& name) {
    Value root = parseFile(name);
    if (root.getType() != Value::Type::Map) {
        return ValueMap();
    }
    return std::move(root.asValueMap());
}

ValueVector PlistParser::getValueVectorFromFile(const std::string& name) {
    Value root = parseFile(name);
    if (root.getType() != Value::Type::Vector) {
        return ValueVector();
    }
    return std::move(root.asValueVector());
}

}  // namespace engine
