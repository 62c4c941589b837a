/*
 * Asks the player for a star rating and leads them through up to three boxes of one layout, shown
 * one at a time. openIfDue checks GameData's gate and opens the dialog; initView then records the
 * prompt, caches the nodes and leaves only the rating box visible. Touching a star sets m_rating,
 * from which the send buttons are refreshed. Sending five stars goes to the platform's rating call
 * and closes the dialog, while fewer stars lead to the feedback form and, once an item is ticked,
 * to the thanks box.
 */
#include "player/RateDialog.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "platform/AudioHandler.h"
#include "platform/PlatformFunc.h"
#include "player/GameData.h"
#include "player/RateDataMgr.h"
#include "ui/LayerHandler.h"

namespace {

// [SECTION] Layout nodes
constexpr const char* kLayoutFile = "RateLayer.csb";
constexpr const char* kSheet = "LayerRate";
constexpr const char* kTitleKey = "rate_us";

constexpr const char* kNodeRateBox = "box_rate";
constexpr const char* kNodeRateText = "txt_rate";
constexpr const char* kNodeStarPrefix = "star";  // 1..5
constexpr const char* kNodeSendBtn = "sendBtn";
constexpr const char* kNodeSendGreyBtn = "sendBtnGrey";
constexpr const char* kNodeFeedbackBox = "box_feedback";
constexpr const char* kNodeItemPrefix = "item";  // 1..4
constexpr const char* kNodeItemCheck = "check";
constexpr const char* kNodeThanksBox = "box_thanks";
constexpr const char* kNodeThanksText = "txt_tanks";
constexpr const char* kNodeButtonText = "txt";

constexpr const char* kFrameStarOn = "LayerRate/rate_star_on.png";
constexpr const char* kFrameStarOff = "LayerRate/rate_star_off.png";
constexpr const char* kFrameCheckOn = "LayerRate/rate_check_on.png";
constexpr const char* kFrameCheckOff = "LayerRate/rate_check_off.png";

constexpr const char* kKeyPlease = "rate_please";
constexpr const char* kKeyOk = "rate_ok";
constexpr const char* kKeyFeedbackPrefix = "rate_fb_";
constexpr const char* kKeyFinish = "rate_finish";
constexpr const char* kToastSelect = "please select one or more items";
constexpr const char* kEventFiveStars = "rate_5";

// Ratings are 0-based star indexes, so the fifth star is 4.
constexpr int kFiveStars = 4;

/// prefix, n in decimal, suffix: "star" 2 gives "star2".
std::string numbered(const char* prefix, int n, const char* suffix = "") {
    // std::to_string makes this a string concatenation; adding the int directly to the prefix
    // would move the pointer instead.
    return prefix + std::to_string(n) + suffix;
}

std::string inPanel(const std::string& path) {
    return std::string(BaseLayer::kNodePanel) + "/" + path;
}

// Box "box_rate" and path "star2" give the panel's name followed by "/box_rate/star2".
std::string inBox(const char* box, const std::string& path) {
    return inPanel(std::string(box) + "/" + path);
}

}  // namespace

RateDialog* RateDialog::create() {
    return engine::createObject<RateDialog>();
}

// What happens to onClosed depends on the outcome. If the prompt is not due, it is not called and
// the result is false. If opening fails, it is called at once and the result is also false. If the
// dialog opens, it is called on closing and the result is true. A caller that gets false therefore
// cannot tell from it alone whether onClosed has run.
bool RateDialog::openIfDue(std::function<void()> onClosed) {
    GameData* data = GameData::getInstance();
    if (!data->canShowRate()) {
        return false;
    }
    // Set before opening is attempted, so the flag stays set even when the dialog cannot open.
    data->setIsShowedRate(true);
    BaseDialog* dialog = LayerHandler::getInstance()->open(DIALOG_RATE, -2);
    if (dialog == nullptr) {
        engine::log("Korrath RateDialog::openIfDue the rate dialog cannot open");
        // An empty std::function throws when called, hence the test here and before the callback
        // is registered below.
        if (onClosed) {
            onClosed();
        }
        return false;
    }
    if (onClosed) {
        // The function is moved into the closure, so onClosed must not be used after this line.
        // The callback is attached before the dialog starts to open.
        dialog->setCloseCallback([callback = std::move(onClosed)](engine::Ref*) { callback(); });
    }
    dialog->toOpenLayer();
    return true;
}

// Built once, on the first call. The entries mirror the lookups in initView and have to change
// together with them. Full paths are needed because names repeat: "sendBtn" is in both the rating
// and the feedback box, and "txt" is in every button and item.
const LayoutNodeList& RateDialog::layoutNodes() {
    static const LayoutNodeList nodes = [] {
        LayoutNodeList list{kLayoutFile, {kNodePanel, kNodeClose, kNodeTitle}};
        list.nodePaths.push_back(inPanel(kNodeRateBox));
        list.nodePaths.push_back(inBox(kNodeRateBox, kNodeRateText));
        for (int n = 1; n <= kStarCount; ++n) {
            list.nodePaths.push_back(inBox(kNodeRateBox, numbered(kNodeStarPrefix, n)));
        }
        for (const char* button : {kNodeSendBtn, kNodeSendGreyBtn}) {
            list.nodePaths.push_back(inBox(kNodeRateBox, button));
            list.nodePaths.push_back(inBox(kNodeRateBox, std::string(button) + "/" + kNodeButtonText));
        }
        list.nodePaths.push_back(inPanel(kNodeFeedbackBox));
        for (int n = 1; n <= kFeedbackCount; ++n) {
            // Each feedback item adds three paths: the item itself, its caption and its check
            // image, for example "item1", "item1/txt" and "item1/check".
            const std::string item = numbered(kNodeItemPrefix, n);
            list.nodePaths.push_back(inBox(kNodeFeedbackBox, item));
            list.nodePaths.push_back(inBox(kNodeFeedbackBox, item + "/" + kNodeButtonText));
            list.nodePaths.push_back(inBox(kNodeFeedbackBox, item + "/" + kNodeItemCheck));
        }
        list.nodePaths.push_back(inBox(kNodeFeedbackBox, kNodeSendBtn));
        list.nodePaths.push_back(inBox(kNodeFeedbackBox, std::string(kNodeSendBtn) + "/" + kNodeButtonText));
        list.nodePaths.push_back(inPanel(kNodeThanksBox));
        list.nodePaths.push_back(inBox(kNodeThanksBox, kNodeThanksText));
        return list;
    }();
    return nodes;
}

void RateDialog::initResource() {
    addResource(kSheet, RESOURCE_PLIST);
    m_asyncLoad = true;
}

// Returns to no rating and no ticked items and forgets the nodes. The pointers hold no reference,
// so nothing is released here.
void RateDialog::resetView() {
    m_rating = kNoRating;
    m_selected.fill(false);
    m_rateBox = nullptr;
    m_feedbackBox = nullptr;
    m_thanksBox = nullptr;
    m_stars.fill(nullptr);
    m_items.fill(nullptr);
    m_checks.fill(nullptr);
    m_sendBtn = nullptr;
    m_sendGreyBtn = nullptr;
    m_feedbackSendBtn = nullptr;
}

void RateDialog::initView() {
    if (!initCSB(kLayoutFile, kTitleKey)) {
        return;
    }
    // Placed after the layout check, so a dialog whose layout failed to load is not counted as a
    // shown prompt.
    RateDataMgr::getInstance()->show();

    // The rating box: no star lit, only the greyed-out send button.
    m_rateBox = findChildByName(kNodeRateBox, m_rootPanel);
    if (m_rateBox != nullptr) {
        m_rateBox->setVisible(true);
        addMultiLangText(findTextByName(kNodeRateText, m_rateBox), kKeyPlease);
        for (int i = 0; i < kStarCount; ++i) {
            // Nodes are named from 1 while slots, tags and ratings count from 0: i = 0 finds
            // "star1".
            engine::ImageView* star = findImageViewByName(numbered(kNodeStarPrefix, i + 1), m_rateBox);
            m_stars[static_cast<std::size_t>(i)] = star;
            if (star == nullptr) {
                continue;
            }
            star->setTag(i);
            star->setTouchEnabled(true);
            // The raw touch events are used instead of a click, because a star has to light up on
            // the press and not on the release.
            star->addTouchEventListener([this, i](engine::Ref*, engine::Widget::TouchEventType type) {
                onStarTouch(i, type);
            });
            addButtonManage(star);
        }
        m_sendBtn = findButtonByName(kNodeSendBtn, m_rateBox, BUTTON_EFFECT_SHRINK);
        if (m_sendBtn != nullptr) {
            addMultiLangText(findTextByName(kNodeButtonText, m_sendBtn), kKeyOk);
            m_sendBtn->addClickEventListener([this](engine::Ref* sender) { onClickSend(sender); });
            addButtonManage(m_sendBtn);
        }
        m_sendGreyBtn = findButtonByName(kNodeSendGreyBtn, m_rateBox);
        if (m_sendGreyBtn != nullptr) {
            addMultiLangText(findTextByName(kNodeButtonText, m_sendGreyBtn), kKeyOk);
            // The grey button only stands in for the real one until a star is chosen: it is
            // disabled and has no listener.
            m_sendGreyBtn->setEnabled(false);
        }
    }
    // These run after the stars and both buttons are cached, since each skips null pointers and
    // would otherwise change nothing. With no rating yet, the grey button is the one left visible.
    refreshStars(0);
    refreshSendButtons();

    // The feedback form, hidden until one to four stars are sent.
    m_feedbackBox = findChildByName(kNodeFeedbackBox, m_rootPanel);
    if (m_feedbackBox != nullptr) {
        m_feedbackBox->setVisible(false);
        for (int i = 0; i < kFeedbackCount; ++i) {
            engine::Layout* item = findLayoutByName(numbered(kNodeItemPrefix, i + 1), m_feedbackBox);
            m_items[static_cast<std::size_t>(i)] = item;
            if (item == nullptr) {
                continue;
            }
            // Item i takes the text key numbered i + 1, so the first item shows "rate_fb_1".
            addMultiLangText(findTextByName(kNodeButtonText, item), numbered(kKeyFeedbackPrefix, i + 1));
            m_checks[static_cast<std::size_t>(i)] = findImageViewByName(kNodeItemCheck, item);
            addLayoutManage(item, [this, i](engine::Widget*) { onClickFeedbackItem(i); }, BUTTON_EFFECT_NONE);
        }
        m_feedbackSendBtn = findButtonByName(kNodeSendBtn, m_feedbackBox, BUTTON_EFFECT_SHRINK);
        if (m_feedbackSendBtn != nullptr) {
            addMultiLangText(findTextByName(kNodeButtonText, m_feedbackSendBtn), kKeyOk);
            m_feedbackSendBtn->addClickEventListener([this](engine::Ref* sender) { onClickFeedbackSend(sender); });
            addButtonManage(m_feedbackSendBtn);
        }
    }
    // Makes the images agree with m_selected, which resetView has set to false throughout. The
    // loop can stand outside the box test because missing checks are null and skipped.
    for (int i = 0; i < kFeedbackCount; ++i) {
        if (engine::ImageView* check = m_checks[static_cast<std::size_t>(i)]) {
            setImageViewResource(check, kFrameCheckOff, false, 1);
        }
    }

    m_thanksBox = findChildByName(kNodeThanksBox, m_rootPanel);
    if (m_thanksBox != nullptr) {
        m_thanksBox->setVisible(false);
        addMultiLangText(findTextByName(kNodeThanksText, m_thanksBox), kKeyFinish);
    }
}

// [SECTION] Stars

void RateDialog::onStarTouch(int index, engine::Widget::TouchEventType type) {
    switch (type) {
        case engine::Widget::TouchEventType::Began:
            // The rating is taken on the press: touching the third star stores 2 and lights 2 + 1
            // = 3 stars. Pressing another star simply replaces it.
            m_rating = index;
            refreshStars(index + 1);
            refreshSendButtons();
            break;
        // The release adds only the sound, as the press has already set the rating.
        case engine::Widget::TouchEventType::Ended:
            AudioHandler::getInstance()->playClickSound();
            break;
        case engine::Widget::TouchEventType::Canceled:
            // A cancelled touch clears the rating altogether. An earlier choice does not come
            // back, because the press has already overwritten it.
            m_rating = kNoRating;
            refreshStars(0);
            refreshSendButtons();
            break;
        case engine::Widget::TouchEventType::Moved:
            break;
    }
}

void RateDialog::refreshStars(int litCount) {
    for (int i = 0; i < kStarCount; ++i) {
        if (engine::ImageView* star = m_stars[static_cast<std::size_t>(i)]) {
            // The first litCount stars are lit: 3 lights indexes 0, 1 and 2, and 0 turns them all
            // off.
            setImageViewResource(star, i < litCount ? kFrameStarOn : kFrameStarOff, false, 1);
        }
    }
}

// Shows one button or the other, never both, according to m_rating; call it after every change of
// m_rating.
void RateDialog::refreshSendButtons() {
    const bool rated = m_rating != kNoRating;
    if (m_sendBtn != nullptr) {
        m_sendBtn->setVisible(rated);
    }
    if (m_sendGreyBtn != nullptr) {
        m_sendGreyBtn->setVisible(!rated);
    }
}

bool RateDialog::isStarLit(int index) const {
    const engine::ImageView* star = getStar(index);
    // Judges by the frame the image carries, not by m_rating, so it reports what is on screen; a
    // missing star counts as unlit.
    return star != nullptr && star->getTextureName() == kFrameStarOn;
}

engine::ImageView* RateDialog::getStar(int index) const {
    return index >= 0 && index < kStarCount ? m_stars[static_cast<std::size_t>(index)] : nullptr;
}

// [SECTION] Send and feedback

void RateDialog::onClickSend(engine::Ref*) {
    // Checked here as well as through the button's visibility, so a direct call without a rating
    // does nothing.
    if (isClosing() || m_rating == kNoRating) {
        return;
    }
    AudioHandler::getInstance()->playClickSound();
    if (m_rating == kFiveStars) {
        PlatformFunc::logFBNullParamEvent(kEventFiveStars);
        PlatformFunc::rateGame();
        // Five stars skip the feedback form; the return keeps the box switch below for ratings 0
        // to 3.
        toCloseLayer(true);
        return;
    }
    // The two boxes share the panel, so the rating box is hidden as the form appears.
    if (m_rateBox != nullptr) {
        m_rateBox->setVisible(false);
    }
    if (m_feedbackBox != nullptr) {
        m_feedbackBox->setVisible(true);
    }
}

void RateDialog::onClickFeedbackItem(int index) {
    if (index < 0 || index >= kFeedbackCount) {
        return;
    }
    const auto slot = static_cast<std::size_t>(index);
    // Flipped before the image is chosen, so the check shows the new state; a second tap unticks
    // the item. The state is kept even when the check image is missing.
    m_selected[slot] = !m_selected[slot];
    AudioHandler::getInstance()->playClickSound();
    if (engine::ImageView* check = m_checks[slot]) {
        setImageViewResource(check, m_selected[slot] ? kFrameCheckOn : kFrameCheckOff, false, 1);
    }
}

bool RateDialog::isFeedbackSelected(int index) const {
    // The range test comes first, so an index outside the items gives false without reading the
    // array.
    return index >= 0 && index < kFeedbackCount && m_selected[static_cast<std::size_t>(index)];
}

engine::Layout* RateDialog::getFeedbackItem(int index) const {
    return index >= 0 && index < kFeedbackCount ? m_items[static_cast<std::size_t>(index)] : nullptr;
}

void RateDialog::onClickFeedbackSend(engine::Ref*) {
    if (isClosing()) {
        return;
    }
    AudioHandler::getInstance()->playClickSound();
    bool any = false;
    // One ticked item is enough. With none, a toast asks for a choice and the form stays open for
    // another try.
    for (bool selected : m_selected) {
        any = any || selected;
    }
    if (!any) {
        PlatformFunc::showToast(kToastSelect);
        return;
    }
    // Swaps the form for the thanks box. The dialog is not closed here, so the thanks text stays
    // on screen.
    if (m_feedbackBox != nullptr) {
        m_feedbackBox->setVisible(false);
    }
    if (m_thanksBox != nullptr) {
        m_thanksBox->setVisible(true);
    }
}
