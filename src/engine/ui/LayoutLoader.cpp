#include "engine/ui/LayoutLoader.h"

#include <map>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TimelineData.h"

namespace engine {
namespace {

// Created on first use, never destroyed.
std::map<std::string, LayoutLoader::NodeFactory>& factories() {
    static auto* registry = new std::map<std::string, LayoutLoader::NodeFactory>();
    return *registry;
}

void logFailure(const std::string& fileName, const std::string& reason) {
    log("LayoutLoader: %s: %s", fileName.c_str(), reason.c_str());
}

// Reads and parses the file and checks its envelope; false (logged) on failure.
bool readDocument(const std::string& fileName, rapidjson::Document& document) {
    const std::string text = FileUtils::getInstance()->getStringFromFile(fileName);
    if (text.empty()) {
        logFailure(fileName, FileUtils::getInstance()->isFileExist(fileName) ? "the file is empty"
                                                                             : "the file is missing");
        return false;
    }
    constexpr unsigned kFlags =
        rapidjson::kParseIterativeFlag | rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag;
    document.Parse<kFlags>(text.c_str(), text.size());
    if (document.HasParseError()) {
        logFailure(fileName, std::string("not valid JSON at byte ") + std::to_string(document.GetErrorOffset()) +
                                 ": " + rapidjson::GetParseError_En(document.GetParseError()));
        return false;
    }
    if (!document.IsObject()) {
        logFailure(fileName, "the file must hold one JSON object");
        return false;
    }
    const auto format = document.FindMember("format");
    if (format != document.MemberEnd() &&
        (!format->value.IsString() || std::string(format->value.GetString()) != LayoutLoader::kFormat)) {
        logFailure(fileName, std::string("\"format\" must be \"") + LayoutLoader::kFormat + "\"");
        return false;
    }
    const auto version = document.FindMember("version");
    if (version != document.MemberEnd() && (!version->value.IsInt() || version->value.GetInt() != LayoutLoader::kVersion)) {
        logFailure(fileName, "\"version\" must be " + std::to_string(LayoutLoader::kVersion));
        return false;
    }
    for (auto it = document.MemberBegin(); it != document.MemberEnd(); ++it) {
        const std::string name = it->name.GetString();
        if (name != "format" && name != "version" && name != "root" && name != "timeline") {
            log("LayoutLoader: %s: unknown key \"%s\" ignored", fileName.c_str(), name.c_str());
        }
    }
    return true;
}

}  // namespace

void LayoutLoader::registerNodeFactory(const std::string& type, NodeFactory factory) {
    factories()[type] = std::move(factory);
}

void LayoutLoader::unregisterNodeFactory(const std::string& type) {
    factories().erase(type);
}

const LayoutLoader::NodeFactory* LayoutLoader::findNodeFactory(const std::string& type) {
    const auto it = factories().find(type);
    return it != factories().end() && it->second ? &it->second : nullptr;
}

Node* LayoutLoader::createNode(const std::string& fileName) {
    return load(fileName, nullptr);
}

Node* LayoutLoader::createNode(const std::string& fileName, const Size& rootSize) {
    return load(fileName, &rootSize);
}

Node* LayoutLoader::load(const std::string& fileName, const Size* rootSize) {
    rapidjson::Document document;
    if (!readDocument(fileName, document)) {
        return nullptr;
    }
    const auto root = document.FindMember("root");
    if (root == document.MemberEnd()) {
        logFailure(fileName, "there is no \"root\" node");
        return nullptr;
    }
    LayoutReader reader(fileName);
    Node* node = reader.readTree(root->value, rootSize);
    if (node == nullptr) {
        logFailure(fileName, reader.error());
    }
    return node;
}

ActionTimeline* LayoutLoader::createTimeline(const std::string& fileName) {
    rapidjson::Document document;
    if (!readDocument(fileName, document)) {
        return nullptr;
    }
    LayoutReader reader(fileName);
    const auto timeline = document.FindMember("timeline");
    TimelineData* data = timeline != document.MemberEnd() ? reader.readTimeline(timeline->value) : TimelineData::create();
    if (data == nullptr) {
        logFailure(fileName, reader.error());
        return nullptr;
    }
    return ActionTimeline::create(data);
}

}  // namespace engine
