/*
 * Runs a modal dialog through repeated open and close cycles on one object. toOpenLayer drops the
 * old view, asks the subclass for its resources and loads them either in one pass or as a chain of
 * background sheet loads; both paths meet in finishOpen, which builds the view and animates it in.
 * Closing animates out, tears the view down in onLayerClosed and leaves the unloading and the
 * hand-back to LayerHandler to a short timer. m_openSerial ties a background load to the cycle
 * that started it.
 */
#include "ui/BaseDialog.h"

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseBackIn.h"
#include "engine/action/EaseBackOut.h"
#include "engine/action/EaseSineOut.h"
#include "engine/action/MoveTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "platform/AudioHandler.h"
#include "ui/LayerHandler.h"
#include "ui/UIHelper.h"
#include "ui/UIMessages.h"
#include "util/ResourceHandler.h"

namespace {

// Timers are cancelled by these keys, so schedule and unschedule must go on sharing the same
// constant.
constexpr const char* kRemovedTimerKey = "onLayerRemoved";
constexpr const char* kLoadingTimerKey = "scheduleLoading";

}  // namespace

bool BaseDialog::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    // The flag has to be settled before init runs. A mask that cannot be created leaves m_mask
    // null and does not fail the dialog.
    if (m_showMask) {
        m_mask = createLayerMask();
    }
    return true;
}

void BaseDialog::addResource(const std::string& fileName, int type) {
    m_resources.push_back(LayerResource{fileName, type, true, true});
}

// [SECTION] Open

void BaseDialog::toOpenLayer() {
    // A close that has not reached onLayerRemoved yet would park the dialog just opened.
    unschedule(kRemovedTimerKey);
    // Makes a sheet load still pending from the previous cycle stale before the resource list is
    // rebuilt.
    ++m_openSerial;
    removeCsbRoot();
    clearRegistries();

    resetView();
    m_resources.clear();
    m_isOpening = false;
    m_isClosing = false;
    initResource();

    // With an empty list the background path has nothing to wait for, so the dialog opens within
    // this call and no spinner is shown.
    if (m_asyncLoad && !m_resources.empty()) {
        setLoadingVisible(true);
        m_nextResourceIndex = 0;
        toloadResourceAsync();
        return;
    }
    toloadResourceSync();
    finishOpen();
}

void BaseDialog::finishOpen() {
    // onLayerClosed removed every observer of this dialog, so each open has to register them
    // again.
    addNotificationObserver();
    initView();
    runOpenAction();
}

void BaseDialog::toloadResourceSync() {
    ResourceHandler* handler = ResourceHandler::getInstance();
    for (const LayerResource& resource : m_resources) {
        if (!resource.loadOnOpen) {
            continue;
        }
        switch (resource.type) {
            case RESOURCE_ARMATURE:
                handler->toloadArmatureWithFileName(resource.fileName);
                break;
            case RESOURCE_PLIST:
                handler->toloadPlistWithFileName(resource.fileName);
                break;
            case RESOURCE_IMAGE:
                handler->toloadImage(resource.fileName);
                break;
            default:
                engine::log("Korrath BaseDialog unknown resource type %d of %s", resource.type,
                            resource.fileName.c_str());
                break;
        }
    }
}

void BaseDialog::toloadResourceAsync() {
    ResourceHandler* handler = ResourceHandler::getInstance();
    // The index lives in a member so that the loop can stop at a sheet and resume from its
    // callback. With image A, sheet B, image C, the first call loads A, requests B with the index
    // already at 2 and returns; the callback then loads C and goes on to finishOpen.
    while (m_nextResourceIndex >= 0 && m_nextResourceIndex < static_cast<int>(m_resources.size())) {
        const LayerResource resource = m_resources[static_cast<std::size_t>(m_nextResourceIndex)];
        ++m_nextResourceIndex;
        if (!resource.loadOnOpen) {
            continue;
        }
        switch (resource.type) {
            case RESOURCE_IMAGE:
                handler->toloadImage(resource.fileName);
                break;
            case RESOURCE_ARMATURE:
                handler->toloadArmatureWithFileName(resource.fileName);
                break;
            case RESOURCE_PLIST: {
                // The dialog is kept alive until the sheet arrives; a later open or a close
                // meanwhile makes this chain stale.
                engine::RefPtr<BaseDialog> self(this);
                const unsigned serial = m_openSerial;
                handler->toloadPlistAsyncWithFileName(resource.fileName, [self, serial] {
                    // The serial differs once the dialog has been closed or reopened. Going on
                    // regardless would walk the new cycle's list and finish its open a second
                    // time.
                    if (self->m_openSerial == serial) {
                        self->toloadResourceAsync();
                    }
                });
                return;
            }
            default:
                engine::log("Korrath BaseDialog unknown resource type %d of %s", resource.type,
                            resource.fileName.c_str());
                break;
        }
    }
    setLoadingVisible(false);
    finishOpen();
}

void BaseDialog::runOpenAction() {
    // Without a layout root or a known style there is nothing to animate, so the opened hook runs
    // at once and m_isOpening stays false.
    if (m_csbRoot == nullptr || m_openStyle < OPEN_STYLE_LEFT || m_openStyle > OPEN_STYLE_POP) {
        onLayerOpened();
        return;
    }
    m_isOpening = true;
    const engine::Size& win = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 centre(win.width / 2.0f, win.height / 2.0f);
    engine::FiniteTimeAction* motion = nullptr;
    if (m_openStyle == OPEN_STYLE_POP) {
        m_csbRoot->stopAllActions();
        m_csbRoot->setScale(kPopStartScale);
        motion = engine::EaseBackOut::create(engine::ScaleTo::create(m_popDuration, 1.0f));
    } else {
        // The slide starts half a window beyond the edge: for a width of 540 the left style starts
        // at x = -270 and the right one at 810, both ending at 270.
        const float startX = m_openStyle == OPEN_STYLE_LEFT ? -0.5f * win.width : 1.5f * win.width;
        m_csbRoot->setPosition(startX, centre.y);
        motion = engine::EaseSineOut::create(engine::MoveTo::create(kSlideSeconds, centre));
    }
    // The hook follows the motion by the settle pause, so the default pop reports opened after 0.3
    // + 0.01 seconds.
    m_csbRoot->runAction(engine::Sequence::create(motion, engine::DelayTime::create(kSettleSeconds),
                                                  engine::CallFunc::create([this] { onLayerOpened(); })));
}

void BaseDialog::onLayerOpened() {
    m_isOpening = false;
    updateView();
    ResourceHandler::getInstance()->printTexturesInfo();
}

// [SECTION] Close

void BaseDialog::toCloseLayer(bool animated) {
    if (m_isClosing) {
        return;
    }
    // Set before the hooks run, so a close requested from inside willClosing is ignored.
    m_isClosing = true;
    // Stops further clicks while the panel animates out. Nothing has to switch touch back on,
    // since onLayerClosed forgets these widgets and the next open builds new ones.
    setButtonsTouchEnabled(false);
    willClosing();
    if (animated) {
        runCloseAction();
    } else {
        onLayerClosed();
    }
}

void BaseDialog::runCloseAction() {
    if (m_csbRoot == nullptr || m_openStyle < OPEN_STYLE_LEFT || m_openStyle > OPEN_STYLE_POP) {
        onLayerClosed();
        return;
    }
    const engine::Size& win = engine::Director::getInstance()->getWinSize();
    engine::FiniteTimeAction* motion = nullptr;
    if (m_openStyle == OPEN_STYLE_POP) {
        m_csbRoot->stopAllActions();
        // Mirrors the open: the scale returns from 1.0 to kPopStartScale, and the easing swells it
        // slightly before it shrinks.
        motion = engine::EaseBackIn::create(engine::ScaleTo::create(m_popDuration, kPopStartScale));
    } else {
        const float endX = m_openStyle == OPEN_STYLE_LEFT ? -0.5f * win.width : 1.5f * win.width;
        motion = engine::EaseSineOut::create(engine::MoveTo::create(kSlideSeconds, engine::Vec2(endX, 0.5f * win.height)));
    }
    m_csbRoot->runAction(engine::Sequence::create(motion, engine::DelayTime::create(kSettleSeconds),
                                                  engine::CallFunc::create([this] { onLayerClosed(); })));
}

void BaseDialog::onLayerClosed() {
    // A sheet arriving after this point must not build a view for a dialog that is already closed.
    ++m_openSerial;
    resetView();
    if (m_closeCallback) {
        // The callback is moved out and the member emptied before the call, so it runs once and
        // may itself install a new close callback without that being wiped. The layout root is
        // still attached while it runs.
        CloseCallback callback = std::move(m_closeCallback);
        m_closeCallback = nullptr;
        callback(this);
    }
    removeCsbRoot();
    clearRegistries();
    stopAllActions();
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    // Unloading waits until the view has been torn down. toOpenLayer cancels this timer by its key
    // when the dialog is opened again first.
    scheduleOnce([this](float dt) { onLayerRemoved(dt); }, kSettleSeconds, kRemovedTimerKey);
}

void BaseDialog::onLayerRemoved(float) {
    if (m_mask != nullptr) {
        m_mask->setVisible(false);
    }
    setLoadingVisible(false);
    m_isOpening = false;
    unscheduleAllCallbacks();
    unloadResource();
    // The node's tag must hold the DialogName the dialog is known by, as it is the only
    // identification passed on here.
    LayerHandler::getInstance()->close(static_cast<DialogName>(getTag()));
}

void BaseDialog::unloadResource() {
    ResourceHandler* handler = ResourceHandler::getInstance();
    for (const LayerResource& resource : m_resources) {
        // Only unloadOnClose counts here; loadOnOpen is not consulted, so an entry the dialog did
        // not load itself is unloaded too unless this flag is off.
        if (!resource.unloadOnClose) {
            continue;
        }
        switch (resource.type) {
            case RESOURCE_ARMATURE:
                handler->unloadArmatureWithFileName(resource.fileName);
                break;
            case RESOURCE_PLIST:
                handler->unloadPlistWithFileName(resource.fileName);
                break;
            case RESOURCE_IMAGE:
                handler->unloadImage(resource.fileName);
                break;
            default:
                break;
        }
    }
}

void BaseDialog::onClickClosed(engine::Ref*) {
    // toCloseLayer has the same guard, but without this one a second tap would still play the
    // sound and post the message again.
    if (m_isClosing) {
        return;
    }
    AudioHandler::getInstance()->playClickSound();
    toCloseLayer(true);
    engine::NotificationCenter::getInstance()->postNotification(kMsgCloseBtnClick);
}

// [SECTION] Mask and spinner

void BaseDialog::setMaskVisible(bool visible) {
    // Before init the flag decides whether a mask is created at all; afterwards the call only
    // shows or hides an existing one.
    m_showMask = visible;
    if (m_mask != nullptr) {
        m_mask->setVisible(visible);
    }
}

void BaseDialog::setLoadingVisible(bool visible) {
    if (!visible) {
        unschedule(kLoadingTimerKey);
        if (m_loading != nullptr) {
            // The sprite is kept for reuse, so its angle is reset to let the next show start
            // upright.
            m_loading->setRotation(0.0f);
            m_loading->stopAllActions();
            m_loading->setVisible(false);
        }
        return;
    }
    if (m_loading == nullptr) {
        m_loading = UIHelper::createSpriteByFrameName(kLoadingFrame);
        if (m_loading == nullptr) {
            engine::log("Korrath BaseDialog::setLoadingVisible no frame %s", kLoadingFrame);
            return;
        }
        const engine::Size& win = engine::Director::getInstance()->getWinSize();
        m_loading->setPosition(win.width / 2.0f, win.height / 2.0f);
        addChild(m_loading, kLoadingZOrder);
    }
    m_loading->setVisible(true);
    // 30 degrees every 0.1 seconds gives a full turn in 12 steps, or 1.2 seconds.
    schedule([this](float dt) { scheduleLoading(dt); }, kLoadingStepSeconds, kLoadingTimerKey);
}

void BaseDialog::scheduleLoading(float) {
    if (m_loading != nullptr) {
        m_loading->setRotation(m_loading->getRotation() + kLoadingStepDegrees);
    }
}
