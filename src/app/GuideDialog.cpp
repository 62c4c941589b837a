/*
 * Builds the guide's pages by cloning one template from the layout, then keeps the arrows and the
 * page marker in step with the page view. toOpenLayer settles the close callback before the base
 * class opens the dialog; initView then looks up the nodes, fills the pages and attaches the
 * scroll listener. An arrow click only asks the page view to scroll. The scroll events lead to
 * onPageChanged, which reads the current index back, so swipes and arrows share one path. The node
 * pointers are borrowed from the layout, and resetView clears them for the next opening.
 */
#include "app/GuideDialog.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "lang/MultiLangManager.h"
#include "platform/AudioHandler.h"
#include "platform/PlatformFunc.h"
#include "play/PlayMessages.h"
#include "ui/UIMessages.h"

namespace {

// [SECTION] Layout nodes
constexpr const char* kLayoutFile = "GuideLayer.csb";
constexpr const char* kTitleKey = "new_how";
constexpr const char* kNodeBox = "box";
constexpr const char* kNodePlay = "playBtn";
constexpr const char* kNodeText = "txt";
constexpr const char* kNodeLeft = "leftBtn";
constexpr const char* kNodeRight = "rightBtn";
constexpr const char* kNodePageView = "pageView";
constexpr const char* kNodeIndicator = "indicator";
constexpr const char* kNodeDot = "index_";
constexpr const char* kNodeSelect = "select";
constexpr const char* kNodeTemplate = "item";
constexpr const char* kNodePicture = "sp";

constexpr const char* kKeyPlay = "mode_ok";
constexpr const char* kKeyRule = "new_rule_";
constexpr const char* kPictureFrame = "LayerGuide/classic_rule_pic";  // + n + ".jpg"

constexpr const char* kEventNext = "e_guide_next";
constexpr const char* kEventPlay = "e_guide_play";
constexpr const char* kEventClose = "e_guide_close";

// The page view counts pages from 0, while dots, pictures and rule texts count from 1; with six
// pages the last index is 5.
constexpr int kLastPage = GuideDialog::kPageCount - 1;

std::string inBox(const std::string& path) {
    return std::string(BaseLayer::kNodePanel) + "/" + kNodeBox + "/" + path;
}

}  // namespace

GuideDialog* GuideDialog::create() {
    return engine::createObject<GuideDialog>();
}

GuideDialog::GuideDialog() {
    m_openStyle = OPEN_STYLE_POP;
}

bool GuideDialog::init() {
    if (!BaseDialog::init()) {
        return false;
    }
    // Once, for the life of the dialog: the first close drops every observer of the dialog, and
    // addNotificationObserver (each open) does not add this one again.
    engine::NotificationCenter::getInstance()->addObserver(this, kMsgCloseBtnClick,
                                                           [this](engine::Ref* object) { msgCloseBtnClick(object); });
    return true;
}

const LayoutNodeList& GuideDialog::layoutNodes() {
    // The lambda runs on the first call only; later calls return the same list, so the reference
    // stays valid. A node renamed in the layout has to change here through the shared name
    // constants, which initView and buildPages search by as well.
    static const LayoutNodeList nodes = [] {
        LayoutNodeList list{kLayoutFile, {kNodePanel, kNodeClose, kNodeTitle}};
        const std::string panel = std::string(kNodePanel) + "/";
        list.nodePaths.push_back(panel + kNodeBox);
        list.nodePaths.push_back(panel + kNodePlay + "/" + kNodeText);
        list.nodePaths.push_back(inBox(kNodeLeft));
        list.nodePaths.push_back(inBox(kNodeRight));
        list.nodePaths.push_back(inBox(kNodePageView));
        for (int n = 1; n <= kPageCount; ++n) {
            list.nodePaths.push_back(inBox(std::string(kNodeIndicator) + "/" + kNodeDot + std::to_string(n)));
        }
        list.nodePaths.push_back(inBox(std::string(kNodeIndicator) + "/" + kNodeSelect));
        list.nodePaths.push_back(std::string(kNodeTemplate) + "/" + kNodePicture);
        list.nodePaths.push_back(std::string(kNodeTemplate) + "/" + kNodeText);
        return list;
    }();
    return nodes;
}

void GuideDialog::initResource() {
    // buildPages takes its pictures from the sprite frame cache by name, so this sheet has to be
    // loaded before initView runs.
    addResource(kSheet, RESOURCE_PLIST);
    m_asyncLoad = true;
}

// Only forgets the pointers, it frees nothing. Clearing m_nextLogged lets the next opening send
// its own "next" event.
void GuideDialog::resetView() {
    m_pageView = nullptr;
    m_leftBtn = nullptr;
    m_rightBtn = nullptr;
    m_playBtn = nullptr;
    m_dots.fill(nullptr);
    m_select = nullptr;
    m_nextLogged = false;
}

engine::Sprite* GuideDialog::getDot(int n) const {
    // The number is 1-based: 1 gives m_dots[0], 6 gives m_dots[5], 0 and 7 give null. A number in
    // range also gives null while the layout is not open or when it lacks that dot.
    return n >= 1 && n <= kPageCount ? m_dots[n - 1] : nullptr;
}

void GuideDialog::toOpenLayer() {
    // Set before the sheet loads: a guide closed while its spinner turns still reports it.
    if (getDialogParam() == kFirstRunParam) {
        setCloseCallback([](engine::Ref*) {
            engine::NotificationCenter::getInstance()->postNotification(kMsgGuideLayerClose);
        });
    } else {
        // The same dialog can be opened again with another parameter; without this reset, a
        // callback left from a first-run opening would post the message again.
        setCloseCallback(nullptr);
    }
    BaseDialog::toOpenLayer();
}

void GuideDialog::initView() {
    if (!initCSB(kLayoutFile, kTitleKey)) {
        return;
    }
    engine::Node* box = findImageViewByName(kNodeBox, m_rootPanel);
    // The play button sits in the panel, not in the box, so it is wired before the box is checked
    // and works even when the box is missing.
    m_playBtn = findImageViewByName(kNodePlay, m_rootPanel);
    if (m_playBtn != nullptr) {
        addMultiLangText(findTextByName(kNodeText, m_playBtn), kKeyPlay);
        addImageViewManage(m_playBtn, [this](engine::Widget* sender) { onClickPlay(sender); }, BUTTON_EFFECT_SHRINK);
    }
    if (box == nullptr) {
        return;
    }
    m_leftBtn = findLayoutByName(kNodeLeft, box);
    m_rightBtn = findLayoutByName(kNodeRight, box);
    addLayoutManage(m_leftBtn, [this](engine::Widget* sender) { onClickLeft(sender); }, BUTTON_EFFECT_SHRINK);
    addLayoutManage(m_rightBtn, [this](engine::Widget* sender) { onClickRight(sender); }, BUTTON_EFFECT_SHRINK);
    if (engine::Node* indicator = findChildByName(kNodeIndicator, box)) {
        for (int n = 1; n <= kPageCount; ++n) {
            m_dots[n - 1] = findSpriteByName(kNodeDot + std::to_string(n), indicator);
        }
        m_select = findSpriteByName(kNodeSelect, indicator);
    }
    m_pageView = findPageViewByName(kNodePageView, box);
    // Has to follow the lookup of m_pageView, which it inserts into, and come before index 0 is
    // selected, so that there is a page to select.
    buildPages(box);
    if (m_pageView != nullptr) {
        m_pageView->setScrollDuration(kScrollSeconds);
        m_pageView->setCurrentPageIndex(0);
        // Listens to both events so that the arrows follow during the movement and are right once
        // it stops. The lambda holds a plain `this`, which is why willClosing detaches it.
        m_pageView->addEventListener([this](engine::Ref*, engine::ScrollView::EventType type) {
            if (type == engine::ScrollView::EventType::Scrolling ||
                type == engine::ScrollView::EventType::ScrollingEnded) {
                onPageChanged();
            }
        });
    }
    // Sets the first page's state directly, because onPageChanged below returns early when there
    // is no page view.
    if (m_leftBtn != nullptr) {
        m_leftBtn->setVisible(false);
    }
    if (m_rightBtn != nullptr) {
        m_rightBtn->setVisible(true);
    }
    onPageChanged();
}

void GuideDialog::buildPages(engine::Node*) {
    auto* model = dynamic_cast<engine::Layout*>(findChildByName(kNodeTemplate, m_csbRoot));
    if (model == nullptr) {
        return;
    }
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // With no page view the loop ends at once, and the template is still removed below.
    for (int n = 1; n <= kPageCount && m_pageView != nullptr; ++n) {
        auto* page = dynamic_cast<engine::Layout*>(model->clone());
        if (page == nullptr) {
            continue;
        }
        page->setVisible(true);
        if (auto* picture = dynamic_cast<engine::ImageView*>(NodeEx::findPath(page, kNodePicture))) {
            // The number is part of the name: page 3 asks for "LayerGuide/classic_rule_pic3.jpg".
            // If the frame is missing, the page keeps the template's picture and is still inserted
            // with its text.
            const std::string frame = kPictureFrame + std::to_string(n) + ".jpg";
            if (engine::SpriteFrame* spriteFrame = frames->getSpriteFrameByName(frame)) {
                picture->loadTexture(frame, engine::ImageView::TextureResType::Plist);
                // The node takes the size of its own frame instead of keeping the template's size.
                picture->setContentSize(spriteFrame->getOriginalSize());
            } else {
                engine::log("Korrath GuideDialog: no sprite frame \"%s\"", frame.c_str());
            }
        }
        if (auto* text = dynamic_cast<engine::Text*>(NodeEx::findPath(page, kNodeText))) {
            text->setFontName(MultiLangManager::getInstance()->getLanguageFont());
            addMultiLangText(text, kKeyRule + std::to_string(n));
        }
        m_pageView->insertPage(page, n - 1);
    }
    // The template is only a pattern and must not remain visible beside the pages. It goes after
    // the last clone, since the removal may destroy it.
    model->removeFromParent();
}

void GuideDialog::willClosing() {
    if (m_pageView != nullptr) {
        // From here on, a page that is still scrolling cannot call onPageChanged while the dialog
        // is being taken down.
        m_pageView->addEventListener(nullptr);
    }
}

// [SECTION] Navigation

void GuideDialog::onPageChanged() {
    if (m_pageView == nullptr) {
        return;
    }
    const int page = m_pageView->getCurrentPageIndex();
    if (m_leftBtn != nullptr) {
        m_leftBtn->setVisible(page != 0);
    }
    if (m_rightBtn != nullptr) {
        m_rightBtn->setVisible(page != kLastPage);
    }
    // Clamps the index before turning it into a dot number: -1 becomes 0 and gives dot 1, 2 gives
    // dot 3, 7 becomes 5 and gives dot 6.
    engine::Sprite* dot = getDot(std::min(std::max(page, 0), kLastPage) + 1);
    if (m_select != nullptr && dot != nullptr) {
        // The marker and the dots are children of the same indicator node, so the position can be
        // copied without conversion.
        m_select->setPosition(dot->getPosition());
    }
}

void GuideDialog::onClickLeft(engine::Ref*) {
    AudioHandler::getInstance()->playClickSound();
    // The click sound has already played, but a click during a scroll or a drag turns no page, so
    // quick taps cannot pile up scrolls from an index that is still changing.
    if (m_pageView == nullptr || m_pageView->isScrolling() || m_pageView->isDragging()) {
        return;
    }
    const int page = m_pageView->getCurrentPageIndex();
    if (page > 0) {
        m_pageView->scrollToPage(page - 1);
    }
}

void GuideDialog::onClickRight(engine::Ref*) {
    AudioHandler::getInstance()->playClickSound();
    if (m_pageView == nullptr || m_pageView->isScrolling() || m_pageView->isDragging()) {
        return;
    }
    const int page = m_pageView->getCurrentPageIndex();
    // Returns before the event below, so a click on the last page is not reported as a page turn.
    if (page >= kLastPage) {
        return;
    }
    m_pageView->scrollToPage(page + 1);
    if (!m_nextLogged) {
        m_nextLogged = true;
        PlatformFunc::logFBNullParamEvent(kEventNext);
    }
}

void GuideDialog::onClickPlay(engine::Ref*) {
    // A second click while the dialog is closing gives no sound, no event and no second close.
    if (isClosing()) {
        return;
    }
    AudioHandler::getInstance()->playClickSound();
    PlatformFunc::logFBNullParamEvent(kEventPlay);
    toCloseLayer(true);
}

// Only reports the click; the closing itself is not started here.
void GuideDialog::msgCloseBtnClick(engine::Ref*) {
    engine::log("Korrath GuideDialog::msgCloseBtnClick");
    PlatformFunc::logFBNullParamEvent(kEventClose);
}
