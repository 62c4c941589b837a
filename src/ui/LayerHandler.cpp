/*
 * Manages modal dialogs as cached nodes of the running scene. open() reuses a cached dialog or has
 * create() build one through its registered factory; hide(), close() and show() change a cached
 * one, then call setTopDialog() and showOnlyOneMask(), in that order because the mask step reads
 * m_topDialog. That raw pointer refers into m_dialogs, so it has to be cleared whenever its entry
 * is dropped. Toast, loading layer and reward effect are not cached here but looked up by node
 * name in the running scene.
 */
#include "ui/LayerHandler.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "ui/BaseDialog.h"
#include "ui/LoadLayer.h"
#include "ui/RewardEffectLayer.h"
#include "ui/ToastLayer.h"
#include "util/ResourceHandler.h"

namespace {

engine::Scene* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

// Only 111 and 119 resist the back key; DIALOG_CHALLENGE_WIN (115) does close on it.
bool closedByBackKey(int name) {
    return name != DIALOG_GAME_WIN && name != DIALOG_CHALLENGE_REWARD;
}

}  // namespace

LayerHandler* LayerHandler::getInstance() {
    static LayerHandler* instance = [] {
        auto* handler = new LayerHandler();
        handler->init();
        return handler;
    }();
    return instance;
}

bool LayerHandler::init() {
    // An alert class registered before the first getInstance() call is kept; the default only
    // fills the gap.
    if (!isDialogRegistered(DIALOG_ALTER)) {
        registerDialog(DIALOG_ALTER, [] { return static_cast<BaseDialog*>(AlterLayer::create()); });
    }
    return true;
}

// [SECTION] Dialog classes

std::map<int, LayerHandler::DialogFactory>& LayerHandler::factories() {
    // A function-local static is built on first use, so dialog classes can be registered even
    // during static initialisation of other source files.
    static std::map<int, DialogFactory> table;
    return table;
}

void LayerHandler::registerDialog(DialogName name, DialogFactory factory) {
    if (name == 102) {
        engine::log("Korrath LayerHandler::registerDialog dialog = %d has no class", static_cast<int>(name));
        return;
    }
    if (!factory) {
        unregisterDialog(name);
        return;
    }
    factories()[name] = std::move(factory);
}

void LayerHandler::unregisterDialog(DialogName name) {
    // An instance that is already cached stays usable, since open() asks for a factory only when
    // it has to build a dialog.
    factories().erase(name);
}

bool LayerHandler::isDialogRegistered(DialogName name) {
    return factories().count(name) != 0;
}

BaseDialog* LayerHandler::create(DialogName name) {
    auto it = factories().find(name);
    if (it == factories().end()) {
        engine::log("Korrath LayerHandler::open no dialog class registered for dialog = %d", static_cast<int>(name));
        return nullptr;
    }
    BaseDialog* dialog = it->second();
    if (dialog == nullptr) {
        engine::log("Korrath LayerHandler::open the dialog = %d could not be created", static_cast<int>(name));
    }
    return dialog;
}

// [SECTION] Dialogs

int LayerHandler::nextZOrder() const {
    // Opening three dialogs in a row gives 400, 401 and 402. A top dialog below 400, possible
    // through show() with an explicit z-order, makes the count start at 400 again.
    if (m_topDialog == nullptr || m_topDialog->getLocalZOrder() < kDialogBaseZOrder) {
        return kDialogBaseZOrder;
    }
    return m_topDialog->getLocalZOrder() + 1;
}

BaseDialog* LayerHandler::open(DialogName name, int param) {
    // Opening another dialog dismisses the quit dialog first, so the z-order below is worked out
    // from the dialogs that remain. This happens even if the open then fails.
    if (name != DIALOG_QUIT_GAME) {
        hide(DIALOG_QUIT_GAME);
    }
    engine::Scene* scene = runningScene();
    auto cached = m_dialogs.find(name);
    // Without a running scene a cached dialog counts as stale too: it is dropped here and the call
    // ends in null further down.
    if (cached != m_dialogs.end() && (scene == nullptr || cached->second->getParent() != scene)) {
        // Left behind by an earlier scene: make it anew.
        if (m_topDialog == cached->second.get()) {
            // Cleared before the erase, which releases the cache's reference and could leave
            // m_topDialog dangling.
            m_topDialog = nullptr;
        }
        m_dialogs.erase(cached);
        cached = m_dialogs.end();
    }
    if (cached != m_dialogs.end()) {
        BaseDialog* dialog = cached->second.get();
        _show(dialog);
        dialog->setLocalZOrder(nextZOrder());
        if (param != -2) {
            dialog->setDialogParam(param);
            dialog->toOpenLayer();
        }
        m_topDialog = dialog;
        showOnlyOneMask();
        return dialog;
    }
    if (name == 102 || scene == nullptr) {
        if (scene == nullptr) {
            engine::log("Korrath LayerHandler::open dialog = %d without a running scene", static_cast<int>(name));
        }
        return nullptr;
    }
    BaseDialog* dialog = create(name);
    if (dialog == nullptr) {
        return nullptr;
    }
    const int z = nextZOrder();
    // isOpen(), getTopName(), showOnlyOneMask() and quit() recognise a dialog by its tag, so it
    // has to equal the name.
    dialog->setTag(name);
    dialog->setPosition(0.0f, 0.0f);
    scene->addChild(dialog, z);
    // The factory returns an autoreleased object; this reference keeps it alive for later opens.
    m_dialogs[name] = dialog;
    if (param != -2) {
        dialog->setDialogParam(param);
        dialog->toOpenLayer();
    }
    m_topDialog = dialog;
    showOnlyOneMask();
    return dialog;
}

void LayerHandler::hide(DialogName name) {
    BaseDialog* dialog = get(name);
    if (dialog == nullptr) {
        // A missing quit dialog is no news: open() tries to hide it for each other name, even if
        // it was never made.
        if (name != DIALOG_QUIT_GAME) {
            engine::log("Korrath not find dialog = %d", static_cast<int>(name));
        }
        return;
    }
    // Hiding comes first because setTopDialog() skips invisible dialogs; the mask then moves to
    // the new top.
    _hide(dialog);
    setTopDialog();
    showOnlyOneMask();
}

void LayerHandler::close(DialogName name) {
    BaseDialog* dialog = get(name);
    if (dialog == nullptr) {
        engine::log("Korrath close fail: not find dialog = %d", static_cast<int>(name));
    } else {
        // The dialog stays cached, so the next open() in the same scene reuses this instance and
        // its state.
        _hide(dialog);
        setTopDialog();
        showOnlyOneMask();
    }
    ResourceHandler::getInstance()->printTexturesInfo();
}

BaseDialog* LayerHandler::show(DialogName name, int zOrder) {
    BaseDialog* dialog = get(name);
    if (dialog == nullptr) {
        if (name != DIALOG_QUIT_GAME) {
            engine::log("Korrath not find dialog = %d", static_cast<int>(name));
        }
        return nullptr;
    }
    _show(dialog);
    // With -1 the dialog keeps its z-order, which is 400 after hiding. Shown again beside a dialog
    // at 401, it does not become the top one.
    if (zOrder != -1) {
        dialog->setLocalZOrder(zOrder);
    }
    setTopDialog();
    showOnlyOneMask();
    return dialog;
}

BaseDialog* LayerHandler::get(DialogName name) const {
    auto it = m_dialogs.find(name);
    return it == m_dialogs.end() ? nullptr : it->second.get();
}

bool LayerHandler::isOpen(DialogName name) const {
    BaseDialog* dialog = get(name);
    return dialog != nullptr && dialog->getTag() == name && dialog->isVisible();
}

int LayerHandler::getTopName() const {
    return m_topDialog == nullptr ? 0 : m_topDialog->getTag();
}

void LayerHandler::setTopDialog() {
    m_topDialog = nullptr;
    for (const auto& entry : m_dialogs) {
        BaseDialog* dialog = entry.second.get();
        if (!dialog->isVisible()) {
            continue;
        }
        // The strict comparison keeps the first of equals: with 105 and 116 both at 400, 105 is
        // the top.
        if (m_topDialog == nullptr || dialog->getLocalZOrder() > m_topDialog->getLocalZOrder()) {
            m_topDialog = dialog;
        }
    }
}

void LayerHandler::showOnlyOneMask() {
    // Without a top dialog the masks stay as they are. Otherwise the other visible dialogs lose
    // theirs, and hidden ones are not touched.
    if (m_topDialog == nullptr) {
        return;
    }
    m_topDialog->setMaskVisible(true);
    for (const auto& entry : m_dialogs) {
        BaseDialog* dialog = entry.second.get();
        if (dialog->isVisible() && dialog->getTag() != m_topDialog->getTag()) {
            dialog->setMaskVisible(false);
        }
    }
}

void LayerHandler::closeAll() {
    // A retained copy keeps the loop and its dialogs valid even if closing one changes m_dialogs.
    std::vector<engine::RefPtr<BaseDialog>> visible;
    for (const auto& entry : m_dialogs) {
        if (entry.second->isVisible()) {
            visible.push_back(entry.second);
        }
    }
    for (auto& dialog : visible) {
        dialog->setCloseCallback(nullptr);
        dialog->toCloseLayer(false);
    }
    m_topDialog = nullptr;
}

void LayerHandler::clear() {
    m_dialogs.clear();
    m_topDialog = nullptr;
}

// Undoes _hide() except for the z-order, which stays at the parking value until the caller sets
// it.
void LayerHandler::_show(BaseDialog* dialog) {
    dialog->setVisible(true);
    dialog->setPosition(0.0f, 0.0f);
    dialog->resume();
}

void LayerHandler::_hide(BaseDialog* dialog) {
    dialog->setVisible(false);
    dialog->setPosition(kParkingX, kParkingY);
    dialog->setLocalZOrder(kDialogBaseZOrder);
    dialog->pause();
}

// [SECTION] Transient UI

AlterLayer* LayerHandler::showAlter(const std::string& text, AlterType type, DialogCallback callback) {
    // With -2 the open cycle waits until text, type and callback are set below. There is one
    // cached alert, so a second call replaces the text and callback of the first.
    auto* alter = dynamic_cast<AlterLayer*>(open(DIALOG_ALTER, -2));
    if (alter == nullptr) {
        return nullptr;
    }
    alter->setData(text, type);
    alter->setCloseCallback(std::move(callback));
    alter->toOpenLayer();
    return alter;
}

void LayerHandler::showToast(const char* text) {
    engine::Scene* scene = runningScene();
    if (scene == nullptr) {
        return;
    }
    // One toast layer per scene is reused by name. Its z-order 600 lies above dialogs stacked from
    // 400 and below the loading layer at 700.
    auto* toast = dynamic_cast<ToastLayer*>(scene->getChildByName(kToastLayerName));
    if (toast == nullptr) {
        toast = ToastLayer::create();
        toast->setName(kToastLayerName);
        scene->addChild(toast, kToastZOrder);
    }
    toast->show(text);
}

void LayerHandler::showLoad(DialogCallback callback) {
    engine::Scene* scene = runningScene();
    if (scene == nullptr) {
        return;
    }
    // A second spinner would stay behind the first one's hideLoad.
    scene->removeChildByName(kLoadLayerName);
    LoadLayer* load = LoadLayer::create();
    if (load == nullptr) {
        return;
    }
    load->setName(kLoadLayerName);
    // With a callback the layer does not remove itself at the timeout, so the callback has to see
    // to that, for example through hideLoad().
    load->setTimeoutCallback(std::move(callback));
    scene->addChild(load, kLoadZOrder);
}

void LayerHandler::hideLoad() {
    if (engine::Scene* scene = runningScene()) {
        scene->removeChildByName(kLoadLayerName);
    }
}

void LayerHandler::showEffect(RewardEnum kind, int amount, int target, std::function<void()> callback) {
    engine::Scene* scene = runningScene();
    engine::Node* node = scene != nullptr ? scene->getChildByName(RewardEffectLayer::kNodeName) : nullptr;
    auto* effect = dynamic_cast<RewardEffectLayer*>(node);
    // The effect layer is not created here; it has to be in the scene already. Otherwise nothing
    // is shown and the callback does not run.
    if (effect == nullptr) {
        return;
    }
    node->setVisible(true);
    node->setPosition(0.0f, 0.0f);
    effect->show(kind, amount, target, std::move(callback));
}

void LayerHandler::setGameVisible(bool visible) {
    engine::Scene* scene = runningScene();
    if (engine::Node* game = scene != nullptr ? scene->getChildByName(kGameLayerName) : nullptr) {
        game->setVisible(visible);
    }
}

void LayerHandler::quit() {
    // The quit dialog is closed by this branch too, so a second press of the back key dismisses
    // it. A dialog that hid the table gives it back before closing.
    if (m_topDialog != nullptr && closedByBackKey(m_topDialog->getTag())) {
        if (m_topDialog->isHideGame()) {
            setGameVisible(true);
        }
        m_topDialog->toCloseLayer(true);
        return;
    }
    open(DIALOG_QUIT_GAME, -1);
}
