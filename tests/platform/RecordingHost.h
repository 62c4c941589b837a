#pragma once

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/HostBridge.h"

/// A host for tests: records every call as "method(arg,arg)" and answers queries from its fields.
class RecordingHost : public HostBridge {
public:
    std::vector<std::string> calls;
    std::map<std::string, std::string> remote;  // remote configuration, by key
    std::string versionName = "9.8.7";
    std::string versionCode = "987";
    bool debug = true;
    bool chromeBook = true;
    bool custom = true;
    // Ad and consent answers.
    bool rewardLoaded = false;
    bool fullLoaded = false;
    bool openLoaded = false;
    bool bannerLoaded = false;
    bool bannerVisible = false;
    float bannerHeight = 0.0f;
    bool gdprCountry = false;
    int adLevels = 0;

    /// The recorded calls whose text starts with `prefix`.
    std::vector<std::string> callsStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& call : calls) {
            if (call.compare(0, prefix.size(), prefix) == 0) {
                found.push_back(call);
            }
        }
        return found;
    }

    void initAndroidData(int width, int height) override {
        record("initAndroidData(" + std::to_string(width) + "," + std::to_string(height) + ")");
    }
    std::string getVersionName() override { return versionName; }
    std::string getVersionCode() override { return versionCode; }
    bool isInDebugModel() override { return debug; }
    bool isChromeBook() override { return chromeBook; }
    void rateGame() override { record("rateGame()"); }
    void shareText(const std::string& text) override { record("shareText(" + text + ")"); }
    void showToast(const std::string& text) override { record("showToast(" + text + ")"); }
    void copyToClipboard(const std::string& text) override { record("copyToClipboard(" + text + ")"); }
    bool supportCustom() override { return custom; }
    void getPhotoByGallery() override { record("getPhotoByGallery()"); }
    void trackAdjustEvent(int count) override { record("trackAdjustEvent(" + std::to_string(count) + ")"); }
    void logSingularEvent(const std::string& name) override { record("logSingularEvent(" + name + ")"); }
    int getIntRemoteConfig(const std::string& key) override {
        const auto found = remote.find(key);
        return found == remote.end() ? 0 : std::atoi(found->second.c_str());
    }
    std::string getStringRemoteConfig(const std::string& key) override {
        const auto found = remote.find(key);
        return found == remote.end() ? std::string() : found->second;
    }
    void logFBNullParamEvent(const std::string& name) override { record("logFBNullParamEvent(" + name + ")"); }
    void logFBParamsEvent(const std::string& name, const std::string& paramNames,
                          const std::string& paramValues) override {
        record("logFBParamsEvent(" + name + "," + paramNames + "," + paramValues + ")");
    }

    void loadRewardAd() override { record("loadRewardAd()"); }
    void loadFullAd() override { record("loadFullAd()"); }
    void loadBannerAd() override { record("loadBannerAd()"); }
    void loadOpenAd() override { record("loadOpenAd()"); }
    bool isRewardAdLoaded() override { return rewardLoaded; }
    bool isFullAdLoaded() override { return fullLoaded; }
    bool isOpenAdLoaded() override { return openLoaded; }
    bool isBannerLoaded() override { return bannerLoaded; }
    bool isBannerAdVisible() override { return bannerVisible; }
    void showRewardAd() override { record("showRewardAd()"); }
    void showFullAd() override { record("showFullAd()"); }
    void showOpenAd() override { record("showOpenAd()"); }
    void showBannerAd(bool show) override { record(show ? "showBannerAd(1)" : "showBannerAd(0)"); }
    float getBannerAdHeight() override { return bannerHeight; }
    bool isGDPRCountry() override { return gdprCountry; }
    int getAdLevels() override { return adLevels; }
    void startGDPR() override { record("startGDPR()"); }
    void updateGDPR() override { record("updateGDPR()"); }
    void setURL(const std::string& first, const std::string& second) override {
        record("setURL(" + first + "," + second + ")");
    }

private:
    void record(const std::string& call) { calls.push_back(call); }
};
