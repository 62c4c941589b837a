#include "platform/DesktopHost.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/math/NumberConvert.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "platform/PlatformFunc.h"
#include "player/UDManager.h"
#include "ui/LayerHandler.h"

namespace fs = std::filesystem;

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
    int value = 0;
    return engine::parseInt(text.c_str(), value) ? value : 0;
}

constexpr const char* kRemoteWatchKey = "desktop_remote_config_watch";
constexpr const char* kPhotoRefused = "Image cannot be loaded!";

}  // namespace

DesktopHost::DesktopHost(bool debugFlag) : m_debug(debugFlag || envIsOne("BRAMBLETON_DEBUG")) {}

DesktopHost::~DesktopHost() {
    engine::Director::getInstance()->getScheduler()->unschedule(kRemoteWatchKey, this);
}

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
    LayerHandler::getInstance()->showToast(text.c_str());  // nothing without a running scene
}

void DesktopHost::copyToClipboard(const std::string& text) {
    engine::log("Korrath DesktopHost copyToClipboard: %s", text.c_str());
}

void DesktopHost::getPhotoByGallery() {
    engine::log("Korrath DesktopHost getPhotoByGallery: no photo picker; drop a picture onto the window or use --photo");
}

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

bool DesktopHost::reloadRemoteConfig() {
    m_remoteLoaded = true;
    const std::string path = remoteConfigFilePath();
    std::error_code ec;
    const fs::file_time_type stamp = fs::last_write_time(path, ec);
    m_remoteSeen = !ec;
    m_remoteStamp = ec ? 0 : static_cast<std::int64_t>(stamp.time_since_epoch().count());
    m_remoteSize = ec ? 0 : fs::file_size(path, ec);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        engine::log("Korrath DesktopHost remote config %s not found, no values", path.c_str());
        m_remote.clear();
        return false;
    }
    const char* kept = m_remote.empty() ? "no values" : "the last good values stay";
    const std::vector<unsigned char> data = files->getRawDataFromFile(path);
    rapidjson::Document document;
    const char* text = data.empty() ? "" : reinterpret_cast<const char*>(data.data());
    document.Parse(text, data.size());
    if (document.HasParseError()) {
        engine::log("Korrath Error: DesktopHost remote config %s: %s at offset %zu, %s", path.c_str(),
                    rapidjson::GetParseError_En(document.GetParseError()), document.GetErrorOffset(), kept);
        return false;
    }
    if (!document.IsObject()) {
        engine::log("Korrath Error: DesktopHost remote config %s is not a JSON object, %s", path.c_str(), kept);
        return false;
    }
    std::map<std::string, RemoteValue> values;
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
                entry.number = engine::clampToInt(value.GetDouble(), 0);
            } else if (value.IsBool()) {
                entry.number = value.GetBool() ? 1 : 0;
            }
        }
        values[std::string(member->name.GetString(), member->name.GetStringLength())] = std::move(entry);
    }
    m_remote = std::move(values);
    return true;
}

bool DesktopHost::pollRemoteConfig() {
    const std::string path = remoteConfigFilePath();
    std::error_code ec;
    const fs::file_time_type stamp = fs::last_write_time(path, ec);
    const bool exists = !ec;
    const std::int64_t time = exists ? static_cast<std::int64_t>(stamp.time_since_epoch().count()) : 0;
    const std::uintmax_t size = exists ? fs::file_size(path, ec) : 0;
    if (m_remoteLoaded && exists == m_remoteSeen && time == m_remoteStamp && size == m_remoteSize) {
        return false;
    }
    return reloadRemoteConfig();
}

void DesktopHost::startRemoteConfigWatch() {
    if (reloadRemoteConfig()) {
        PlatformFunc::onRemoteConfigLoaded();
    }
    engine::Director::getInstance()->getScheduler()->schedule(
        [this](float) {
            if (pollRemoteConfig()) {
                engine::log("Korrath DesktopHost remote config %s changed", remoteConfigFilePath().c_str());
                PlatformFunc::onRemoteConfigLoaded();
            }
        },
        this, kRemoteConfigPollSeconds, kRemoteWatchKey);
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

// [SECTION] The player's photo

namespace {

std::uint32_t bigEndian32(const unsigned char* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

/// The picture's format ("png", "jpg") and size from its header; "" when it is neither or the
/// header is cut short.
std::string probePicture(const std::vector<unsigned char>& bytes, unsigned& width, unsigned& height) {
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() >= 24 && std::equal(kPng, kPng + 8, bytes.begin()) &&
        std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR")) {
        width = bigEndian32(&bytes[16]);
        height = bigEndian32(&bytes[20]);
        return "png";
    }
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) {
        return std::string();
    }
    // JPEG: walk the marker segments to the first start-of-frame (C0..CF but C4, C8, CC).
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) {
            return std::string();
        }
        const unsigned char marker = bytes[at + 1];
        if (marker == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        const std::size_t length = (static_cast<std::size_t>(bytes[at + 2]) << 8) | bytes[at + 3];
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > bytes.size()) {
                return std::string();
            }
            height = (static_cast<unsigned>(bytes[at + 5]) << 8) | bytes[at + 6];
            width = (static_cast<unsigned>(bytes[at + 7]) << 8) | bytes[at + 8];
            return "jpg";
        }
        if (length < 2) {
            return std::string();
        }
        at += 2 + length;
    }
    return std::string();
}

bool refusePhoto(const std::string& source, const std::string& reason) {
    engine::log("Korrath Error: DesktopHost importPhoto %s: %s", source.c_str(), reason.c_str());
    PlatformFunc::showToast(kPhotoRefused);
    return false;
}

}  // namespace

bool DesktopHost::importPhoto(const std::string& source) {
    std::error_code ec;
    const fs::file_status status = fs::status(source, ec);
    if (ec || !fs::is_regular_file(status)) {
        return refusePhoto(source, "not a regular file");
    }
    const std::uintmax_t size = fs::file_size(source, ec);
    if (ec || size == 0) {
        return refusePhoto(source, "empty or unreadable");
    }
    if (size > kMaxPhotoBytes) {
        return refusePhoto(source, "larger than " + std::to_string(kMaxPhotoBytes / (1024u * 1024u)) + " MB");
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    std::ifstream in(source, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in || in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        return refusePhoto(source, "cannot be read");
    }
    unsigned width = 0;
    unsigned height = 0;
    const std::string format = probePicture(bytes, width, height);
    if (format.empty()) {
        return refusePhoto(source, "not a PNG or JPEG picture");
    }
    if (width == 0 || height == 0 || width > kMaxPhotoSide || height > kMaxPhotoSide) {
        return refusePhoto(source, std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
                                       std::to_string(kMaxPhotoSide) + " a side");
    }

    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string folder = files->getWritablePath();
    const std::string kept = UDManager::getInstance()->getCustomBgPath();
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kPhotoPrefix, 0) == 0 && entry.path().string() != kept) {
            std::error_code removeError;
            fs::remove(entry.path(), removeError);
        }
    }
    // A new name each time: the stored photo stays intact until the new one has been shown.
    const std::string copy = folder + kPhotoPrefix + std::to_string(PlatformFunc::getUnixTimeMicroSeconds()) + "." + format;
    if (!files->writeDataToFile(bytes.data(), bytes.size(), copy)) {
        return refusePhoto(source, "cannot be copied to " + copy);
    }
    engine::log("Korrath DesktopHost importPhoto %s -> %s (%u x %u)", source.c_str(), copy.c_str(), width, height);
    PlatformFunc::onImageSaved(copy);
    return true;
}
