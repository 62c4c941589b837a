/*
 * Asks the player a question with one or two buttons and reports the answer through callbacks.
 * setData stores the message key and button type, which initView turns into a text and a choice of
 * visible buttons. Confirming goes through onOKClick and cancelling through onClickClosed; each
 * runs its own callback, discards the other and then closes.
 */
#include "ui/AlterLayer.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/AudioHandler.h"

namespace {

// [SECTION] Layout nodes
constexpr const char* kLayoutFile = "AlterLayer.csb";
constexpr const char* kTitleKey = "mode_info";
constexpr const char* kNodeDesc = "txt_desc";
constexpr const char* kNodeOkBtn = "okBtn";
constexpr const char* kNodeOkBtn2 = "okBtn2";
constexpr const char* kNodeNoBtn = "noBtn";
constexpr const char* kNodeButtonText = "txt";

constexpr const char* kKeyOk = "mode_ok";
constexpr const char* kKeyOk2 = "reset_yes";
constexpr const char* kKeyNo = "reset_concel";
constexpr const char* kKeyResetQuery = "reset_query";
constexpr int kParamResetQuery = 1;

std::string inPanel(const char* name) {
    return std::string(BaseLayer::kNodePanel) + "/" + name;
}

}  // namespace

AlterLayer* AlterLayer::create() {
    return engine::createObject<AlterLayer>();
}

const LayoutNodeList& AlterLayer::layoutNodes() {
    static const LayoutNodeList nodes{
        kLayoutFile,
        {kNodePanel, kNodeClose, kNodeTitle, inPanel(kNodeDesc),
         inPanel(kNodeOkBtn), inPanel(kNodeOkBtn) + "/" + kNodeButtonText,
         inPanel(kNodeOkBtn2), inPanel(kNodeOkBtn2) + "/" + kNodeButtonText,
         inPanel(kNodeNoBtn), inPanel(kNodeNoBtn) + "/" + kNodeButtonText}};
    return nodes;
}

void AlterLayer::setData(const std::string& text, AlterType type) {
    m_text = text;
    m_type = type;
}

void AlterLayer::initResource() {}

// Clearing the callbacks keeps an answer meant for an earlier alert from running in this one. The
// message and type stay, so setData may be called before opening.
void AlterLayer::resetView() {
    m_sureCallback = nullptr;
    m_cancelCallback = nullptr;
    m_desc = nullptr;
    m_okBtn = nullptr;
    m_okBtn2 = nullptr;
    m_noBtn = nullptr;
}

void AlterLayer::initView() {
    if (!initCSB(kLayoutFile, kTitleKey)) {
        return;
    }
    // The parameter wins over setData: with 1, even a one-button alert becomes the reset question
    // with two buttons.
    if (getDialogParam() == kParamResetQuery) {
        m_text = kKeyResetQuery;
        m_type = ALTER_TWO_BUTTONS;
    }
    m_desc = findTextByName(kNodeDesc, m_rootPanel);
    addMultiLangText(m_desc, m_text);
    // All three buttons are set up whatever the type, and only their visibility differs: one
    // button shows okBtn2, two show okBtn and noBtn.
    const bool one = m_type == ALTER_ONE_BUTTON;
    m_okBtn = initButton(kNodeOkBtn, kKeyOk, !one, true);
    m_okBtn2 = initButton(kNodeOkBtn2, kKeyOk2, one, true);
    m_noBtn = initButton(kNodeNoBtn, kKeyNo, !one, false);
}

// `sure` selects the handler, confirm or cancel. Returns null when the layout has no such button.
engine::Button* AlterLayer::initButton(const char* name, const char* key, bool visible, bool sure) {
    engine::Button* button = findButtonByName(name, m_rootPanel, BUTTON_EFFECT_SHRINK);
    if (button == nullptr) {
        return nullptr;
    }
    button->setVisible(visible);
    addMultiLangText(findTextByName(kNodeButtonText, button), key);
    if (sure) {
        button->addClickEventListener([this](engine::Ref* sender) { onOKClick(sender); });
    } else {
        button->addClickEventListener([this](engine::Ref* sender) { onClickClosed(sender); });
    }
    addButtonManage(button);
    return button;
}

void AlterLayer::onOKClick(engine::Ref*) {
    if (isClosing()) {
        return;
    }
    AudioHandler::getInstance()->playClickSound();
    if (m_sureCallback) {
        // The callback is moved out and the member emptied before the call, so it runs once even
        // if it leads back here. The explicit null matters because a moved-from std::function has
        // an unspecified state.
        Callback callback = std::move(m_sureCallback);
        m_sureCallback = nullptr;
        callback();
    }
    // A confirmed alert must not report a cancel as well.
    m_cancelCallback = nullptr;
    toCloseLayer(true);
}

void AlterLayer::onClickClosed(engine::Ref* sender) {
    if (isClosing()) {
        return;
    }
    // Runs before the base class starts closing, while the alert is still open.
    if (m_cancelCallback) {
        Callback callback = std::move(m_cancelCallback);
        m_cancelCallback = nullptr;
        callback();
    }
    m_sureCallback = nullptr;
    BaseDialog::onClickClosed(sender);
}
