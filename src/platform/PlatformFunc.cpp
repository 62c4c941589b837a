#include "platform/PlatformFunc.h"

#include <chrono>
#include <cstdlib>

#include "deal/DealManager.h"
#include "engine/core/Log.h"
#include "engine/math/NumberConvert.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "platform/NullHost.h"
#include "platform/PlatformMessages.h"
#include "platform/SdkTools.h"
#include "player/GameData.h"
#include "player/UDManager.h"

namespace {

constexpr std::int64_t kMicrosPerSecond = 1000000;
constexpr std::int64_t kSecondsPerDay = 86400;

std::int64_t systemMicroseconds() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// Floor division, so a (test) clock before 1970 still rounds towards the earlier day.
std::int64_t floorDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}  // namespace

PlatformFunc* PlatformFunc::getInstance() {
    // Function-local static: thread-safe creation when a host callback comes first.
    static PlatformFunc* instance = [] {
        auto* created = new PlatformFunc();
        created->init();
        return created;
    }();
    return instance;
}

PlatformFunc::PlatformFunc() : m_host(std::make_shared<NullHost>()) {}

PlatformFunc::~PlatformFunc() = default;

bool PlatformFunc::init() {
    m_topNotchHeight.store(0);
    return true;
}

int PlatformFunc::getTopNotchHeight() const { return m_topNotchHeight.load(); }

void PlatformFunc::setTopNotchHeight(int height) { m_topNotchHeight.store(height); }

void PlatformFunc::setHost(std::shared_ptr<HostBridge> host) {
    getInstance()->m_host = host ? std::move(host) : std::make_shared<NullHost>();
}

HostBridge& PlatformFunc::getHost() { return *getInstance()->m_host; }

// [SECTION] Host calls

void PlatformFunc::initAndroidData(int width, int height) { getHost().initAndroidData(width, height); }
std::string PlatformFunc::getVersionName() { return getHost().getVersionName(); }
std::string PlatformFunc::getVersionCode() { return getHost().getVersionCode(); }
bool PlatformFunc::isInDebugModel() { return getHost().isInDebugModel(); }
bool PlatformFunc::isChromeBook() { return getHost().isChromeBook(); }
void PlatformFunc::rateGame() { getHost().rateGame(); }
void PlatformFunc::shareText(const std::string& text) { getHost().shareText(text); }
void PlatformFunc::showToast(const std::string& text) { getHost().showToast(text); }
void PlatformFunc::copyToClipboard(const std::string& text) { getHost().copyToClipboard(text); }
bool PlatformFunc::supportCustom() { return getHost().supportCustom(); }
void PlatformFunc::getPhotoByGallery() { getHost().getPhotoByGallery(); }
void PlatformFunc::trackAdjustEvent(int count) { getHost().trackAdjustEvent(count); }
void PlatformFunc::logSingularEvent(const std::string& name) { getHost().logSingularEvent(name); }
int PlatformFunc::getIntRemoteConfig(const std::string& key) { return getHost().getIntRemoteConfig(key); }

std::string PlatformFunc::getStringRemoteConfig(const std::string& key) {
    return getHost().getStringRemoteConfig(key);
}

void PlatformFunc::logFBNullParamEvent(const std::string& name) { getHost().logFBNullParamEvent(name); }

void PlatformFunc::logFBParamsEvent(const std::string& name, const std::string& paramNames,
                                    const std::string& paramValues) {
    getHost().logFBParamsEvent(name, paramNames, paramValues);
}

// [SECTION] Host callbacks

void PlatformFunc::onImageSaved(const std::string& path) {
    getInstance();
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [path] { handleImageSaved(path); });
}

void PlatformFunc::onRemoteConfigLoaded() {
    getInstance();
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([] { handleRemoteConfigLoaded(); });
}

void PlatformFunc::handleImageSaved(const std::string& path) {
    UDManager::getInstance()->setCustomBgPath(path);
    engine::NotificationCenter::getInstance()->postNotification(kMsgAppCustomThemes);
}

void PlatformFunc::handleRemoteConfigLoaded() {
    const int count = engine::textToIntClamped(getStringRemoteConfig("front_random_count").c_str());
    engine::log("Korrath get remote config front_random_count = %d", count);
    GameData* data = GameData::getInstance();
    data->setFrontRandomCount(count);
    data->updateSingularWinCountVec();
    SdkTools::getInstance()->updateAdLoadLimitRound();
    DealManager::getInstance()->loadDealRemoteConfig();
}

// [SECTION] Safe area

float PlatformFunc::getSafeAreaTopHeight() { return static_cast<float>(getInstance()->getTopNotchHeight()); }

int PlatformFunc::getSafeAreaBottomHeight() {
    const HeightProvider& provider = getInstance()->m_bottomHeight;
    return provider ? provider() : 0;
}

void PlatformFunc::setSafeAreaBottomProvider(HeightProvider provider) {
    getInstance()->m_bottomHeight = std::move(provider);
}

// [SECTION] Time

std::int64_t PlatformFunc::getUnixTimeMicroSeconds() {
    const Clock& clock = getInstance()->m_clock;
    return clock ? clock() : systemMicroseconds();
}

int PlatformFunc::getUnixTimeSecond() {
    return static_cast<int>(floorDiv(getUnixTimeMicroSeconds(), kMicrosPerSecond));
}

int PlatformFunc::getZeroUnixTimeSecond() {
    const std::int64_t seconds = floorDiv(getUnixTimeMicroSeconds(), kMicrosPerSecond);
    return static_cast<int>(floorDiv(seconds, kSecondsPerDay) * kSecondsPerDay);
}

void PlatformFunc::setClock(Clock clock) { getInstance()->m_clock = std::move(clock); }
