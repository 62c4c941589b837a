/*
 * Fills the key-to-text map from an XML file and answers lookups from it. The file name lives
 * outside the object, so it can be set before the table exists; the first getInstance then runs
 * the constructor, which loads the file named at that moment. Later loads go into the same map.
 */
#include "lang/CStrinCfg.h"

#include <tinyxml2.h>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace {

// The function-local static is built on first call, so the name is ready whatever the order of
// static initialisation, and it is never freed, so it stays valid during exit.
std::string& stringFile() {
    static std::string* file = new std::string("config/strMap.xml");
    return *file;
}

}  // namespace

CStrinCfg* CStrinCfg::getInstance() {
    static CStrinCfg* instance = new CStrinCfg();
    return instance;
}

CStrinCfg::CStrinCfg() {
    loadString();
}

void CStrinCfg::setStringFile(const std::string& file) {
    stringFile() = file;
}

const std::string& CStrinCfg::getStringFile() {
    return stringFile();
}

bool CStrinCfg::loadString() {
    const std::string& file = stringFile();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (file.empty() || !files->isFileExist(file)) {
        engine::log("Korrath CStrinCfg::loadString %s not found", file.c_str());
        return false;
    }
    const std::string text = files->getStringFromFile(file);
    tinyxml2::XMLDocument document;
    // The whole text is parsed before the map is touched, which is why a syntax error leaves the
    // earlier texts in place.
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        engine::log("Korrath Error: %s is not valid XML (%s) by CStrinCfg::loadString", file.c_str(),
                    document.ErrorStr());
        return false;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr || std::string(root->Name()) != "string") {
        engine::log("Korrath Error: %s has no root element \"string\" by CStrinCfg::loadString", file.c_str());
        return false;
    }
    for (const tinyxml2::XMLElement* item = root->FirstChildElement("item"); item != nullptr;
         item = item->NextSiblingElement("item")) {
        const char* key = item->Attribute("key");
        const char* value = item->Attribute("value");
        if (key == nullptr || value == nullptr) {
            engine::log("Korrath Error: an item of %s (line %d) lacks its key or value by CStrinCfg::loadString",
                        file.c_str(), item->GetLineNum());
            continue;
        }
        // Assignment overwrites an existing text, where emplace would keep the old one; switching
        // languages relies on this.
        m_strings[key] = value;
    }
    return true;
}

// Uses find because the map's own operator[] would insert an empty text for an unknown key. The
// result is a copy, so a later loadString cannot change it.
std::string CStrinCfg::operator[](const std::string& key) const {
    const auto it = m_strings.find(key);
    return it == m_strings.end() ? key : it->second;
}

std::string getLocalString(const char* key) {
    if (key == nullptr) {
        return std::string();
    }
    return (*CStrinCfg::getInstance())[key];
}
