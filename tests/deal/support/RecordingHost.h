#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/UserDefault.h"
#include "platform/HostBridge.h"
#include "platform/PlatformFunc.h"
#include "player/GameData.h"
#include "player/UDManager.h"

namespace dealtest {

/// A host that records analytics events and answers remote configuration and debug mode as set.
class RecordingHost : public HostBridge {
public:
    bool debug = false;
    std::map<std::string, std::string> remote;
    std::vector<std::string> events;

    bool isInDebugModel() override { return debug; }
    std::string getStringRemoteConfig(const std::string& key) override {
        const auto found = remote.find(key);
        return found == remote.end() ? std::string() : found->second;
    }
    void logFBNullParamEvent(const std::string& name) override { events.push_back(name); }

    int count(const std::string& name) const {
        int n = 0;
        for (const std::string& event : events) {
            n += event == name ? 1 : 0;
        }
        return n;
    }
};

/// Installs a RecordingHost for the lifetime of the object (the NullHost again afterwards).
class ScopedHost {
public:
    ScopedHost() : m_host(std::make_shared<RecordingHost>()) { PlatformFunc::setHost(m_host); }
    ~ScopedHost() { PlatformFunc::setHost(nullptr); }
    ScopedHost(const ScopedHost&) = delete;
    ScopedHost& operator=(const ScopedHost&) = delete;

    RecordingHost& operator*() const { return *m_host; }
    RecordingHost* operator->() const { return m_host.get(); }

private:
    std::shared_ptr<RecordingHost> m_host;
};

/// An empty settings store, with the player data read back from it as on a first launch.
inline void freshStore() {
    engine::UserDefault::getInstance()->clear();
    UDManager::getInstance()->init();
    GameData::getInstance()->init();
}

}  // namespace dealtest
