/*
 * Asks before leaving the application and wires the two answers. initView loads the layout, looks
 * up both buttons and the question inside the panel, and registers their texts by language key; a
 * button the layout lacks is skipped. resetView only drops the pointers, because the nodes live in
 * the layout, and initView has to fetch them again for the next opening.
 */
#include "app/QuitGameDialog.h"

#include <string>

#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "platform/AudioHandler.h"

namespace {

// [SECTION] Layout nodes
constexpr const char* kLayoutFile = "QuitLayer.csb";
constexpr const char* kTitleKey = "quit_quit";
constexpr const char* kNodeOk = "okBtn";
constexpr const char* kNodeNo = "noBtn";
constexpr const char* kNodeButtonText = "txt";
constexpr const char* kNodeDesc = "txt_desc";

constexpr const char* kKeyYes = "quit_yes";
constexpr const char* kKeyNo = "quit_no";
constexpr const char* kKeyQuery = "quit_query";

// initView searches from m_rootPanel with bare names, while the node list needs the whole path, so
// "okBtn/txt" becomes the panel's name, a slash and "okBtn/txt".
std::string inPanel(const std::string& path) {
    return std::string(BaseLayer::kNodePanel) + "/" + path;
}

}  // namespace

QuitGameDialog* QuitGameDialog::create() {
    return engine::createObject<QuitGameDialog>();
}

const LayoutNodeList& QuitGameDialog::layoutNodes() {
    static const LayoutNodeList nodes{
        kLayoutFile,
        {kNodePanel, kNodeClose, kNodeTitle, inPanel(kNodeOk), inPanel(std::string(kNodeOk) + "/" + kNodeButtonText),
         inPanel(kNodeNo), inPanel(std::string(kNodeNo) + "/" + kNodeButtonText), inPanel(kNodeDesc)}};
    return nodes;
}

void QuitGameDialog::initResource() {}

void QuitGameDialog::resetView() {
    m_okBtn = nullptr;
    m_noBtn = nullptr;
    m_desc = nullptr;
}

void QuitGameDialog::initView() {
    if (!initCSB(kLayoutFile, kTitleKey)) {
        return;
    }
    m_okBtn = findImageViewByName(kNodeOk, m_rootPanel);
    if (m_okBtn != nullptr) {
        addMultiLangText(findTextByName(kNodeButtonText, m_okBtn), kKeyYes);
        addImageViewManage(m_okBtn, [this](engine::Widget* sender) { onClickQuit(sender); }, BUTTON_EFFECT_SHRINK);
    }
    m_noBtn = findImageViewByName(kNodeNo, m_rootPanel);
    if (m_noBtn != nullptr) {
        addMultiLangText(findTextByName(kNodeButtonText, m_noBtn), kKeyNo);
        addImageViewManage(m_noBtn, [this](engine::Widget* sender) { onClickClosed(sender); }, BUTTON_EFFECT_SHRINK);
    }
    m_desc = findTextByName(kNodeDesc, m_rootPanel);
    addMultiLangText(m_desc, kKeyQuery);
}

void QuitGameDialog::onClickQuit(engine::Ref*) {
    // A tap that arrives while the dialog is already closing is dropped, so choosing "noBtn" first
    // cannot still end the application.
    if (isClosing()) {
        return;
    }
    AudioHandler::getInstance()->playClickSound();
    engine::Director::getInstance()->end();
}
