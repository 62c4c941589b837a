#include "platform/DesktopHost.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "platform/PlatformFunc.h"

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

bool envIsOne(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && std::string(value) == "1";
}

void writeString(JsonWriter& writer, const std::string& text) {
    writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

// Starts an analytics line: {"time":...,"kind":kind
void beginLine(JsonWriter& writer, const char* kind) {
    writer.StartObject();
    writer.Key("time");
    writer.Int64(PlatformFunc::getUnixTimeSecond());
    writer.Key("kind");
    writer.String(kind);
}

// Whole decimal numbers only ("12", "-3"); anything else, or out of range, gives 0.
int parseWholeNumber(const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || value < INT_MIN || value > INT_MAX) {
        return 0;
    }
    return static_cast<int>(value);
}

int clampToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    return static_cast<int>(value);
}

}  // namespace

DesktopHost::DesktopHost(bool debugFlag) : m_debug(debugFlag || envIsOne("BRAMBLETON_DEBUG")) {}

void DesktopHost::initAndroidData(int width, int height) {
    engine::log("Korrath DesktopHost window size %d x %d", width, height);
}

std::string DesktopHost::getVersionName() { return BRAMBLETON_VERSION_NAME; }

std::string DesktopHost::getVersionCode() { return BRAMBLETON_VERSION_CODE; }

void DesktopHost::rateGame() { engine::log("Korrath DesktopHost rateGame"); }

void DesktopHost::shareText(const std::string& text) {
    engine::log("Korrath DesktopHost shareText: %s", text.c_str());
}

void DesktopHost::showToast(const std::string& text) {
    engine::log("Korrath DesktopHost showToast: %s", text.c_str());
}

void DesktopHost::copyToClipboard(const std::string& text) {
    engine::log("Korrath DesktopHost copyToClipboard: %s", text.c_str());
}

void DesktopHost::getPhotoByGallery() { engine::log("Korrath DesktopHost getPhotoByGallery: no photo picker"); }

// [SECTION] Analytics

void DesktopHost::logFBNullParamEvent(const std::string& name) {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    beginLine(writer, "event");
    writer.Key("name");
    writeString(writer, name);
    writer.EndObject();
    appendAnalytics(buffer.GetString());
}

void DesktopHost::logFBParamsEvent(const std::string& name, const std::string& paramNames,
                                   const std::string& paramValues) {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    beginLine(writer, "params");
    writer.Key("name");
    writeString(writer, name);
    writer.Key("names");
    writeString(writer, paramNames);
    writer.Key("values");
    writeString(writer, paramValues);
    writer.EndObject();
    appendAnalytics(buffer.GetString());
}

void DesktopHost::logSingularEvent(const std::string& name) {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    beginLine(writer, "singular");
    writer.Key("name");
    writeString(writer, name);
    writer.EndObject();
    appendAnalytics(buffer.GetString());
}

void DesktopHost::trackAdjustEvent(int count) {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    beginLine(writer, "adjust");
    writer.Key("count");
    writer.Int(count);
    writer.EndObject();
    appendAnalytics(buffer.GetString());
}

std::string DesktopHost::analyticsFilePath() {
    return engine::FileUtils::getInstance()->getWritablePath() + "analytics.jsonl";
}

void DesktopHost::appendAnalytics(const std::string& line) {
    const std::string path = analyticsFilePath();
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr) {
        engine::log("Korrath Error: DesktopHost cannot open %s, analytics line dropped: %s", path.c_str(),
                    line.c_str());
        return;
    }
    const bool written = std::fputs(line.c_str(), file) >= 0 && std::fputc('\n', file) != EOF;
    if (std::fclose(file) != 0 || !written) {
        engine::log("Korrath Error: DesktopHost cannot write %s", path.c_str());
    }
}

// [SECTION] Remote configuration

std::string DesktopHost::remoteConfigFilePath() {
    const char* path = std::getenv("BRAMBLETON_REMOTE_CONFIG");
    if (path != nullptr && *path != '\0') {
        return path;
    }
    return engine::FileUtils::getInstance()->getWritablePath() + "remote_config.json";
}

void DesktopHost::reloadRemoteConfig() {
    m_remoteLoaded = true;
    m_remote.clear();
    const std::string path = remoteConfigFilePath();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        engine::log("Korrath DesktopHost remote config %s not found, no values", path.c_str());
        return;
    }
    const std::vector<unsigned char> data = files->getRawDataFromFile(path);
    rapidjson::Document document;
    const char* text = data.empty() ? "" : reinterpret_cast<const char*>(data.data());
    document.Parse(text, data.size());
    if (document.HasParseError()) {
        engine::log("Korrath Error: DesktopHost remote config %s: %s at offset %zu, no values", path.c_str(),
                    rapidjson::GetParseError_En(document.GetParseError()), document.GetErrorOffset());
        return;
    }
    if (!document.IsObject()) {
        engine::log("Korrath Error: DesktopHost remote config %s is not a JSON object, no values", path.c_str());
        return;
    }
    for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
        const rapidjson::Value& value = member->value;
        RemoteValue entry;
        if (value.IsString()) {
            entry.text.assign(value.GetString(), value.GetStringLength());
            entry.number = parseWholeNumber(entry.text);
        } else {
            rapidjson::StringBuffer buffer;
            JsonWriter writer(buffer);
            value.Accept(writer);
            entry.text = buffer.GetString();
            if (value.IsNumber()) {
                entry.number = clampToInt(value.GetDouble());
            } else if (value.IsBool()) {
                entry.number = value.GetBool() ? 1 : 0;
            }
        }
        m_remote[std::string(member->name.GetString(), member->name.GetStringLength())] = std::move(entry);
    }
}

const DesktopHost::RemoteValue* DesktopHost::findRemote(const std::string& key) {
    if (!m_remoteLoaded) {
        reloadRemoteConfig();
    }
    const auto found = m_remote.find(key);
    return found == m_remote.end() ? nullptr : &found->second;
}

int DesktopHost::getIntRemoteConfig(const std::string& key) {
    const RemoteValue* value = findRemote(key);
    return value != nullptr ? value->number : 0;
}

std::string DesktopHost::getStringRemoteConfig(const std::string& key) {
    const RemoteValue* value = findRemote(key);
    return value != nullptr ? value->text : std::string();
}
