/*
 * Plays the part of an ad network with timers and scene nodes. Each ad kind has a slot of flags: a
 * load arms a one-shot timer that settles the slot, and showing a full-window ad clears the loaded
 * flag and puts up an overlay whose close handler leads to the answer. The banner stays loaded
 * when shown and tracks separately whether it is wanted and visible. Overlay and banner share one
 * per-frame update, so each side stops it only when the other is gone.
 */
#include "platform/SimulatedAdNetwork.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sched/Scheduler.h"
#include "platform/GameEngineAdapter.h"
#include "platform/SimulatedAdOverlay.h"

namespace {

constexpr const char* kFont = "fonts/arial.ttf";
constexpr const char* kImpressionText = "simulated";
const engine::Color4B kBannerColor(58, 62, 80, 255);
const engine::Color4B kBannerMarkColor(255, 214, 0, 255);

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

std::string loadKey(SimulatedAdNetwork::AdKind kind) {
    return "sim_ad_load_" + std::to_string(static_cast<int>(kind));
}

// Removes the node from the scene now and lets it go at the end of the frame: a button may be
// removing its own overlay from inside its click handler.
template <class T>
void releaseAtFrameEnd(engine::RefPtr<T>& node) {
    if (!node) {
        return;
    }
    // This extra reference passes to the autorelease pool, so the drops by the parent and by the
    // pointer below cannot destroy the node while its own code is running.
    node->retain();
    node->autorelease();
    node->removeFromParent();
    node = engine::RefPtr<T>();
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork() = default;

SimulatedAdNetwork::~SimulatedAdNetwork() {
    engine::Scheduler* timers = scheduler();
    // The timers capture this object, so they go first. The overlay is then removed without
    // close(), so its handler does not run and no completion is reported from here.
    timers->unscheduleAllForTarget(this);
    if (m_overlay) {
        m_overlay->removeFromParent();
    }
    if (m_banner) {
        m_banner->removeFromParent();
    }
}

void SimulatedAdNetwork::initialize() {
    m_initialized = true;
    GameEngineAdapter::onAdInitializedNative();
}

const char* SimulatedAdNetwork::kindName(AdKind kind) {
    switch (kind) {
        case AdKind::Reward: return "Rewarded video";
        case AdKind::Full: return "Interstitial";
        case AdKind::Open: return "App open";
        case AdKind::Banner: return "Banner";
    }
    return "Ad";
}

// [SECTION] Loads

void SimulatedAdNetwork::load(AdKind kind) {
    Slot& s = slot(kind);
    if (s.loaded) {
        reportLoad(kind, true);
        return;
    }
    if (s.loading) {
        return;
    }
    s.loading = true;
    // The key differs by kind, for example sim_ad_load_1 for Full, so loads of different kinds
    // wait side by side under one target.
    scheduler()->scheduleOnce([this, kind](float) { finishLoad(kind); }, this, m_loadDelay, loadKey(kind));
}

bool SimulatedAdNetwork::isLoaded(AdKind kind) const { return slot(kind).loaded; }

void SimulatedAdNetwork::finishLoad(AdKind kind) {
    Slot& s = slot(kind);
    s.loading = false;
    // Availability is read now, not when the load began: a kind made unavailable during the delay
    // fails this load.
    s.loaded = s.available;
    reportLoad(kind, s.loaded);
    // A banner asked for before it was loaded appears here. If the report above already led to
    // showing it, showBanner() finds it visible and does nothing.
    if (kind == AdKind::Banner && s.loaded && m_bannerWanted) {
        showBanner(true);
    }
}

void SimulatedAdNetwork::reportLoad(AdKind kind, bool loaded) {
    switch (kind) {
        case AdKind::Reward:
            loaded ? GameEngineAdapter::onRewardAdLoadedNative() : GameEngineAdapter::onRewardAdLoadFailedNative(kNoFillCode);
            break;
        case AdKind::Full:
            loaded ? GameEngineAdapter::onFullAdLoadedNative() : GameEngineAdapter::onFullAdLoadFailedNative(kNoFillCode);
            break;
        case AdKind::Open:
            loaded ? GameEngineAdapter::onOpenAdLoadedNative() : GameEngineAdapter::onOpenAdLoadFailedNative(kNoFillCode);
            break;
        case AdKind::Banner:
            loaded ? GameEngineAdapter::onBannerAdLoadedNative()
                   : GameEngineAdapter::onBannerAdLoadFailedNative(kNoFillCode);
            break;
    }
}

void SimulatedAdNetwork::setLoadDelay(float seconds) { m_loadDelay = seconds > 0.0f ? seconds : 0.0f; }

void SimulatedAdNetwork::setAvailable(AdKind kind, bool available) {
    Slot& s = slot(kind);
    s.available = available;
    if (!available) {
        // A load in progress keeps its timer and settles by the availability at that moment. The
        // wish for a banner also stays, so a later successful load can bring the strip back.
        s.loaded = false;
        if (kind == AdKind::Banner) {
            removeBannerStrip();
        }
    }
}

bool SimulatedAdNetwork::isAvailable(AdKind kind) const { return slot(kind).available; }

// [SECTION] Full-window ads

void SimulatedAdNetwork::show(AdKind kind) {
    if (kind == AdKind::Banner) {
        showBanner(true);
        return;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    const char* refusal = nullptr;
    // A refusal leaves the slot untouched, so an ad refused because another one is on screen stays
    // loaded for a later show.
    if (!slot(kind).loaded) {
        refusal = "nothing is loaded";
    } else if (m_overlay) {
        refusal = "another ad is on screen";
    } else if (scene == nullptr) {
        refusal = "there is no running scene";
    }
    if (refusal != nullptr) {
        engine::log("SimulatedAdNetwork: cannot show the %s ad: %s", kindName(kind), refusal);
        reportClosed(kind, false, kNotReadyCode);
        return;
    }
    slot(kind).loaded = false;
    m_showingKind = kind;
    m_overlay = SimulatedAdOverlay::create(kindName(kind), m_countdown, kind == AdKind::Reward,
                                           [this](bool countdownDone) { finishAd(countdownDone); });
    scene->addChild(m_overlay.get(), kOverlayZOrder);
    switch (kind) {
        case AdKind::Reward: GameEngineAdapter::onRewardAdImpressionNative(kImpressionText); break;
        case AdKind::Full: GameEngineAdapter::onFullAdImpressionNative(kImpressionText); break;
        default: GameEngineAdapter::onOpenAdImpressionNative(kImpressionText); break;
    }
    // The script calls finishAd() directly, so the countdown has no say: Viewed counts as viewed
    // even with seconds left.
    if (kind == AdKind::Reward && m_scriptedOutcome != RewardOutcome::None) {
        const bool viewed = m_scriptedOutcome == RewardOutcome::Viewed;
        scheduler()->scheduleOnce([this, viewed](float) { finishAd(viewed); }, this, 0.0f, "sim_ad_scripted");
    }
    scheduler()->scheduleUpdate(this, 0, false, [this](float) { updateWatch(); });
}

bool SimulatedAdNetwork::closeCurrentAd() {
    if (!m_overlay) {
        return false;
    }
    m_overlay->close();
    return true;
}

void SimulatedAdNetwork::finishAd(bool viewed) {
    if (!m_overlay) {
        return;
    }
    // Without this, the timer of an ad closed early could end another ad shown before it fires.
    scheduler()->unschedule("sim_ad_scripted", this);
    releaseAtFrameEnd(m_overlay);
    if (!m_banner) {
        scheduler()->unscheduleUpdate(this);
    }
    // Reported last, with the overlay pointer empty and the shared update settled, so a game
    // callback can show the next ad from inside this answer without being refused or losing its
    // scene watch.
    reportClosed(m_showingKind, viewed, 0);
}

void SimulatedAdNetwork::reportClosed(AdKind kind, bool viewed, int code) {
    switch (kind) {
        case AdKind::Reward:
            viewed ? GameEngineAdapter::onRewardAdViewedNative() : GameEngineAdapter::onRewardAdCanceledNative();
            break;
        case AdKind::Full: GameEngineAdapter::onFullAdClosedNative(code); break;
        case AdKind::Open: GameEngineAdapter::onOpenAdClosedNative(); break;
        case AdKind::Banner: break;
    }
}

// [SECTION] Banner

void SimulatedAdNetwork::showBanner(bool show) {
    m_bannerWanted = show;
    if (!show) {
        removeBannerStrip();
        return;
    }
    if (m_bannerVisible || !slot(AdKind::Banner).loaded) {
        return;  // shown already, or shown when its load completes
    }
    // Set before the strip is built: without a running scene addBannerStrip() adds nothing, yet
    // the banner counts as visible and the watch adds the strip once a scene runs.
    m_bannerVisible = true;
    addBannerStrip();
    GameEngineAdapter::onBannerAdImpressionNative(kImpressionText);
    GameEngineAdapter::onBannerAdShownNative();
    scheduler()->scheduleUpdate(this, 0, false, [this](float) { updateWatch(); });
}

void SimulatedAdNetwork::addBannerStrip() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return;  // added when a scene runs (updateWatch)
    }
    const float width = engine::Director::getInstance()->getWinSize().width;
    m_banner = engine::LayerColor::create(kBannerColor, width, kBannerHeight);
    m_banner->setPosition(0.0f, 0.0f);
    if (engine::Label* label = engine::Label::createWithTTF("TEST AD  Banner", kFont, 36.0f)) {
        label->setTextColor(kBannerMarkColor);
        label->setPosition(width / 2.0f, kBannerHeight / 2.0f);
        m_banner->addChild(label, 0, "test_ad_banner_title");
    }
    // A native banner sits over the game and takes the taps that land on it.
    engine::TouchListener* swallow = engine::TouchListener::create();
    swallow->setSwallowTouches(true);
    engine::LayerColor* strip = m_banner.get();
    swallow->onTouchBegan = [strip](engine::Touch* touch, engine::Event*) {
        const engine::Vec2 point = strip->convertTouchToNodeSpace(touch);
        // The edges count as inside: on a strip 100 points high a touch at y = 100 is claimed, one
        // at y = 101 is not.
        const engine::Size& size = strip->getContentSize();
        return point.x >= 0.0f && point.y >= 0.0f && point.x <= size.width && point.y <= size.height;
    };
    m_banner->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, m_banner.get());
    scene->addChild(m_banner.get(), kBannerZOrder, "test_ad_banner");
}

void SimulatedAdNetwork::removeBannerStrip() {
    // The watch rebuilds a missing strip while this flag is set, so the flag must fall together
    // with the strip.
    m_bannerVisible = false;
    releaseAtFrameEnd(m_banner);
    if (!m_overlay) {
        scheduler()->unscheduleUpdate(this);
    }
}

// [SECTION] Scene changes

void SimulatedAdNetwork::updateWatch() { followRunningScene(); }

void SimulatedAdNetwork::followRunningScene() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The overlay closes with its countdown state, so a rewarded ad whose countdown had run out
    // still counts as viewed. Through its handler, close() ends in finishAd(), which empties
    // m_overlay.
    if (m_overlay && m_overlay->getParent() != scene) {
        engine::log("SimulatedAdNetwork: the scene changed under the %s ad; it counts as closed",
                    kindName(m_showingKind));
        m_overlay->close();
    }
    // Covers a strip left in the previous scene and one that could not be built for lack of a
    // scene. Rebuilding does not report the banner shown again.
    if (m_bannerVisible && scene != nullptr && (!m_banner || m_banner->getParent() != scene)) {
        if (m_banner) {
            releaseAtFrameEnd(m_banner);
        }
        addBannerStrip();
    }
}
