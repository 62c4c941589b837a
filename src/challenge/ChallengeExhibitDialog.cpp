/*
 * Shows one year of month cups and lets a tap hand the chosen month back to the calendar. initView
 * looks the layout nodes up once, keeps plain pointers to them and wires the buttons; showYear
 * then repaints those same nodes from ChallengeManager whenever the year changes. The year on
 * show, m_year, is shared state: the arrows step from it and a cup tap combines it with its own
 * month. updateView and willClosing form a pair that hides the calendar dialog and brings it back.
 */
#include "challenge/ChallengeExhibitDialog.h"

#include <cstdio>
#include <string>

#include "challenge/ChallengeManager.h"
#include "challenge/ChallengeMessages.h"
#include "challenge/LocalDate.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "platform/AudioHandler.h"
#include "ui/LayerHandler.h"
#include "util/MessageInfo.h"

namespace {

// [SECTION] Layout nodes
constexpr const char* kLayoutFile = "ChallengeCupLayer.csb";
constexpr const char* kNodeTitleImage = "title_img";
constexpr const char* kNodeYear = "year_txt";
constexpr const char* kNodePrev = "leftBtn";
constexpr const char* kNodeNext = "rightBtn";
constexpr const char* kNodeCupPrefix = "cup_";  // 1..12
constexpr const char* kNodeCup = "cup";
constexpr const char* kNodeLightBack = "light_back";
constexpr const char* kNodeLightFront = "light_front";
constexpr const char* kNodeLabel = "txt";

constexpr const char* kTitlePicture = "classic_cup_title.png";
constexpr const char* kFrameCupPrefix = "LayerChalleng/cup/classic_challenge_cup_2021_";  // + month + ".png"

// The month is not padded here, unlike in cupLabel: March gives a name ending in "_3.png" but a
// label such as "2024.03".
std::string cupFrame(int month) {
    return kFrameCupPrefix + std::to_string(month) + ".png";
}

std::string cupLabel(int year, int month) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d.%02d", year, month);
    return buffer;
}

}  // namespace

ChallengeExhibitDialog* ChallengeExhibitDialog::create() {
    return engine::createObject<ChallengeExhibitDialog>();
}

ChallengeExhibitDialog::ChallengeExhibitDialog() {
    m_openStyle = OPEN_STYLE_LEFT;
}

const LayoutNodeList& ChallengeExhibitDialog::layoutNodes() {
    // Built once, on the first call. Six fixed names are followed by four paths for each of the
    // twelve cups, such as "cup_1/cup", 54 entries in total. The paths must stay in step with the
    // lookups in initView.
    static const LayoutNodeList nodes = [] {
        LayoutNodeList list{kLayoutFile, {kNodePanel, kNodeClose, kNodeTitleImage, kNodeYear, kNodePrev, kNodeNext}};
        for (int month = 1; month <= kCupCount; ++month) {
            for (const char* part : {kNodeCup, kNodeLightBack, kNodeLightFront, kNodeLabel}) {
                list.nodePaths.push_back(kNodeCupPrefix + std::to_string(month) + "/" + part);
            }
        }
        return list;
    }();
    return nodes;
}

void ChallengeExhibitDialog::initResource() {}

void ChallengeExhibitDialog::resetView() {
    // Drops the pointers without releasing anything, because the nodes belong to the layout.
    // Afterwards the getters return null and showYear skips the missing nodes.
    m_slots.fill(CupSlot{});
    m_prevBtn = nullptr;
    m_nextBtn = nullptr;
    m_yearText = nullptr;
}

void ChallengeExhibitDialog::initView() {
    // Read once for each run of initView, so the upper limit of the year arrows stays the same
    // while the room is open, even across New Year.
    ThisYear(m_thisYear);
    if (initCSB(kLayoutFile, "")) {
        engine::Node* panel = m_rootPanel != nullptr ? m_rootPanel : m_csbRoot;
        addMultiLangImage(findImageViewByName(kNodeTitleImage, panel), kTitlePicture);
        m_yearText = findTextByName(kNodeYear, panel);
        m_prevBtn = findButtonByName(kNodePrev, panel, BUTTON_EFFECT_SHRINK);
        m_nextBtn = findButtonByName(kNodeNext, panel, BUTTON_EFFECT_SHRINK);
        if (m_prevBtn != nullptr) {
            m_prevBtn->addClickEventListener([this](engine::Ref*) {
                AudioHandler::getInstance()->playClickSound();
                // There is no range check here. The limit comes from showYear, which hides this
                // arrow once the start year is reached, just as it hides the other one at the
                // current year.
                showYear(m_year - 1);
            });
            addButtonManage(m_prevBtn);
        }
        if (m_nextBtn != nullptr) {
            m_nextBtn->addClickEventListener([this](engine::Ref*) {
                AudioHandler::getInstance()->playClickSound();
                showYear(m_year + 1);
            });
            addButtonManage(m_nextBtn);
        }
        for (int month = 1; month <= kCupCount; ++month) {
            CupSlot& cup = m_slots[static_cast<std::size_t>(month - 1)];
            engine::Node* holder = findChildByName(kNodeCupPrefix + std::to_string(month), panel);
            // A missing holder leaves its slot with four null pointers. Code that uses a slot
            // therefore tests each pointer before touching it.
            if (holder == nullptr) {
                continue;
            }
            cup.cup = findImageViewByName(kNodeCup, holder);
            cup.lightBack = findChildByName(kNodeLightBack, holder);
            cup.lightFront = findChildByName(kNodeLightFront, holder);
            cup.label = findTextByName(kNodeLabel, holder);
            if (cup.cup != nullptr) {
                setImageViewResource(cup.cup, cupFrame(month), false, 1);
                // The month is captured by value, so each cup keeps its own number, while the year
                // is read from m_year at the time of the tap. That is why the listeners need no
                // rewiring when the year changes.
                addImageViewManage(cup.cup, [this, month](engine::Widget*) { onClickCup(month); }, BUTTON_EFFECT_SHRINK);
            }
        }
    }
    // Runs even when the layout failed to load: m_year still gets a value, and the null checks in
    // showYear skip the drawing.
    showYear(m_thisYear);
}

void ChallengeExhibitDialog::showYear(int year) {
    ChallengeManager* calendar = ChallengeManager::getInstance();
    m_year = year;
    if (m_yearText != nullptr) {
        m_yearText->setString(std::to_string(year));
    }
    if (m_prevBtn != nullptr) {
        m_prevBtn->setVisible(year > calendar->getStartYear());
    }
    if (m_nextBtn != nullptr) {
        m_nextBtn->setVisible(year < m_thisYear);
    }
    for (int month = 1; month <= kCupCount; ++month) {
        const CupSlot& cup = m_slots[static_cast<std::size_t>(month - 1)];
        // A month absent from the calendar counts 0 completed days, fewer than the length of a
        // month, so its cup comes out grey.
        const bool complete = calendar->isCollectCup(year, month);
        if (cup.cup != nullptr) {
            // One picture serves both states and only the tint differs. White has to be set again
            // explicitly, because the same node may still be grey from the year shown before.
            cup.cup->setColor(complete ? engine::Color3B::white() : kGreyCup);
        }
        for (engine::Node* light : {cup.lightBack, cup.lightFront}) {
            if (light != nullptr) {
                light->setVisible(complete);
            }
        }
        if (cup.label != nullptr) {
            cup.label->setString(cupLabel(year, month));
        }
    }
}

void ChallengeExhibitDialog::onClickCup(int month) {
    // Once the room is closing, further taps are ignored, so a quick second tap cannot post
    // another month.
    if (isClosing()) {
        return;
    }
    AudioHandler::getInstance()->playClickSound();
    engine::NotificationCenter::getInstance()->postNotification(
        kMsgDailySelectMonth, MessageInfo::createWithDate(0, MakeDateRecord(m_year, month, 1)));
    toCloseLayer(true);
}

void ChallengeExhibitDialog::updateView() {
    LayerHandler* handler = LayerHandler::getInstance();
    if (handler->isOpen(DIALOG_CHALLENGE)) {
        handler->hide(DIALOG_CHALLENGE);
    }
}

void ChallengeExhibitDialog::willClosing() {
    LayerHandler* handler = LayerHandler::getInstance();
    // Asks whether the calendar dialog still exists, not whether it is open, since updateView has
    // hidden it. One z-order step less puts it directly beneath this dialog: 9 when the room is at
    // 10.
    if (handler->get(DIALOG_CHALLENGE) != nullptr) {
        handler->show(DIALOG_CHALLENGE, getLocalZOrder() - 1);
    }
}

const ChallengeExhibitDialog::CupSlot* ChallengeExhibitDialog::slot(int month) const {
    return month >= 1 && month <= kCupCount ? &m_slots[static_cast<std::size_t>(month - 1)] : nullptr;
}

engine::ImageView* ChallengeExhibitDialog::getCup(int month) const {
    return slot(month) != nullptr ? slot(month)->cup : nullptr;
}

engine::Node* ChallengeExhibitDialog::getLightBack(int month) const {
    return slot(month) != nullptr ? slot(month)->lightBack : nullptr;
}

engine::Node* ChallengeExhibitDialog::getLightFront(int month) const {
    return slot(month) != nullptr ? slot(month)->lightFront : nullptr;
}

engine::Text* ChallengeExhibitDialog::getCupText(int month) const {
    return slot(month) != nullptr ? slot(month)->label : nullptr;
}
