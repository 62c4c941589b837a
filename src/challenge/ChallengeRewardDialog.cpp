/*
 * Shows the result of a won challenge game and plays its reward as a chain of timers and animation
 * callbacks. initView fills the layout from GameData and starts the entry timelines; the end of
 * the root one leads through onViewEnter, updateProgress and runCrownAnim to onCrownAnimEnd, which
 * reveals the complete button. Where a bar, crown or root timeline is absent, the next step is
 * called directly, so the chain still reaches its end. The chest runs beside it on its own timer,
 * and m_gift joins the two: the chest's end or the button click, whichever is first, posts the
 * reward message.
 */
#include "challenge/ChallengeRewardDialog.h"

#include <algorithm>
#include <string>
#include <utility>

#include "challenge/LocalDate.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseBackOut.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RotateTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "lang/MultiLangManager.h"
#include "lang/MultiLangSprite.h"
#include "platform/AudioHandler.h"
#include "play/PlayMessages.h"
#include "player/GameData.h"
#include "ui/LayerHandler.h"
#include "ui/UIHelper.h"

namespace {

// [SECTION] Layout nodes
constexpr const char* kLayoutFile = "ChallengeRewardLayer.csb";
constexpr const char* kNodeRoot = "Node_Root";
constexpr const char* kNodeAni = "Node_Ani";
constexpr const char* kNodeTitleImage = "Img_Title";
constexpr const char* kNodeDaily = "daily_txt";
constexpr const char* kNodeMoveVal = "move_val";
constexpr const char* kNodeTimeVal = "time_val";
constexpr const char* kNodeCoinVal = "coin_val";
constexpr const char* kNodeNewMove = "Img_NewMove";
constexpr const char* kNodeNewTime = "Img_NewTime";
constexpr const char* kNodeBar = "LoadingBar";
constexpr const char* kNodeCrownPrefix = "Img_Crown";  // 1..5
constexpr const char* kNodeChest = "Node_Chest";
constexpr const char* kNodeChestNum = "Img_Num";
constexpr const char* kNodeComplete = "Btn_Complete";
constexpr const char* kNodeButtonText = "txt";

constexpr const char* kTimelineViewEnter = "ViewEnter";
constexpr const char* kTimelineRootEnter = "RootEnter";
constexpr const char* kTimelineChestOpen = "ChestOpen";

constexpr const char* kFrameCrownLit = "cwin_img_crown_1.png";
constexpr const char* kFrameCrownUnlit = "cwin_img_crown_2.png";
constexpr const char* kFrameChestNumPrefix = "cwin_img_num_";
constexpr const char* kFrameTitlePrefix = "cwin_img_title_";
constexpr const char* kFrameNewBest = "newbest.png";  // in the language sheet

constexpr const char* kKeyComplete = "challenge_complete";
constexpr const char* kKeyDaily = "daily_challenge";
constexpr const char* kSoundWin = "audio/you_win.mp3";
constexpr const char* kProgressTimerKey = "updateProgress";
constexpr const char* kStartTimerKey = "startProgress";
constexpr const char* kChestTimerKey = "openChest";

void post(const char* message) {
    engine::NotificationCenter::getInstance()->postNotification(message);
}

engine::Scene* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

}  // namespace

ChallengeRewardDialog* ChallengeRewardDialog::create() {
    return engine::createObject<ChallengeRewardDialog>();
}

ChallengeRewardDialog::ChallengeRewardDialog() {
    m_openStyle = OPEN_STYLE_POP;
}

// The list is built once, on the first call, and the same object is returned afterwards. Paths are
// joined from parent and child, such as Node_Root/move_val or Node_Chest/Img_Num, and the crowns
// are numbered from 1 while m_crowns is indexed from 0.
const LayoutNodeList& ChallengeRewardDialog::layoutNodes() {
    static const LayoutNodeList nodes = [] {
        LayoutNodeList list{kLayoutFile, {kNodeRoot, kNodeAni, kNodeTitleImage, kNodeBar, kNodeChest}};
        for (const char* name : {kNodeDaily, kNodeMoveVal, kNodeTimeVal, kNodeCoinVal, kNodeNewMove, kNodeNewTime,
                                 kNodeComplete}) {
            list.nodePaths.push_back(std::string(kNodeRoot) + "/" + name);
        }
        for (int n = 1; n <= kCrownCount; ++n) {
            list.nodePaths.push_back(std::string(kNodeRoot) + "/" + kNodeCrownPrefix + std::to_string(n));
        }
        list.nodePaths.push_back(std::string(kNodeChest) + "/" + kNodeChestNum);
        list.nodePaths.push_back(std::string(kNodeComplete) + "/" + kNodeButtonText);
        return list;
    }();
    return nodes;
}

void ChallengeRewardDialog::initResource() {}

void ChallengeRewardDialog::resetView() {
    // Timers go first, since their callbacks work on the pointers cleared below. The chest timer
    // has its own key and is not covered by stopProgress. m_progress and m_gift keep their values
    // here; initView sets both again.
    stopProgress();
    unschedule(kChestTimerKey);
    m_nodeRoot = nullptr;
    m_nodeAni = nullptr;
    m_bar = nullptr;
    m_crowns.fill(nullptr);
    m_crownLit.fill(false);
    m_chest = nullptr;
    m_chestNum = nullptr;
    m_title = nullptr;
    m_completeBtn = nullptr;
}

// [SECTION] View

void ChallengeRewardDialog::initView() {
    GameData* data = GameData::getInstance();
    m_gift = false;
    const int stored = data->getMagicChalProgress();
    // Keeps m_progress within 1..5, which the crown index m_progress - 1 relies on: a stored 3
    // stays 3, a 7 becomes 5, and zero or less counts as a full row.
    m_progress = stored <= 0 ? kCrownCount : std::min(stored, kCrownCount);

    if (initCSB(kLayoutFile, "")) {
        engine::Node* root = m_csbRoot;
        m_nodeRoot = findChildByName(kNodeRoot, root);
        m_nodeAni = findChildByName(kNodeAni, root);
        // Without Node_Root the lookups search from the layout's own root instead.
        engine::Node* panel = m_nodeRoot != nullptr ? m_nodeRoot : root;

        addMultiLangText(findTextByName(kNodeDaily, panel), kKeyDaily);
        if (engine::Text* moves = findTextByName(kNodeMoveVal, panel)) {
            moves->setString(std::to_string(data->getStep()));
        }
        if (engine::Text* time = findTextByName(kNodeTimeVal, panel)) {
            time->setString(FormatDate(data->getTime(), false));
        }
        if (engine::Text* coins = findTextByName(kNodeCoinVal, panel)) {
            coins->setString(std::to_string(kChallengeCoins));
        }
        const std::pair<const char*, bool> marks[] = {{kNodeNewMove, data->getIsBestStep()},
                                                      {kNodeNewTime, data->getIsBestTime()}};
        for (const auto& [name, best] : marks) {
            engine::ImageView* mark = findImageViewByName(name, panel);
            if (mark == nullptr) {
                continue;
            }
            mark->setVisible(best);
            // The mark's visibility depends on the record alone. If the language sheet lacks the
            // frame, the mark keeps the picture it has in the layout.
            if (best && engine::SpriteFrameCache::getInstance()->hasSpriteFrame(
                            MultiLangSprite::getMultiLangSpriteFrame(kFrameNewBest))) {
                addMultiLangImage(mark, kFrameNewBest);
            }
        }

        for (int i = 0; i < kCrownCount; ++i) {
            m_crowns[static_cast<std::size_t>(i)] = findSpriteByName(kNodeCrownPrefix + std::to_string(i + 1), panel);
            // Only the crowns of earlier wins start lit. With m_progress 3, indexes 0 and 1 are
            // lit and index 2 stays unlit until runCrownAnim.
            setCrownLit(i, i < m_progress - 1);
        }
        m_bar = findLoadingBarByName(kNodeBar, panel);
        if (m_bar != nullptr) {
            // The bar starts one step back: progress 3 gives 2 / 5 = 40 %, and updateProgress then
            // carries it to 60 %.
            m_bar->setPercent(static_cast<float>(m_progress - 1) / kCrownCount * 100.0f);
        }
        m_chest = findChildByName(kNodeChest, panel);
        m_chestNum = m_chest != nullptr ? findImageViewByName(kNodeChestNum, m_chest) : nullptr;
        m_title = findImageViewByName(kNodeTitleImage, panel);

        m_completeBtn = findButtonByName(kNodeComplete, panel, BUTTON_EFFECT_SHRINK);
        if (m_completeBtn != nullptr) {
            addMultiLangText(findTextByName(kNodeButtonText, m_completeBtn), kKeyComplete);
            m_completeBtn->addClickEventListener([this](engine::Ref* sender) { onClickComplete(sender); });
            addButtonManage(m_completeBtn);
            // Stays hidden until onCrownAnimEnd, so the dialog cannot be completed before the
            // crown's copy has been made.
            m_completeBtn->setVisible(false);
        }
    }

    applyTitle();
    post(kMsgGameAddGold);
    AudioHandler::getInstance()->playSound(kSoundWin);
    if (m_nodeAni != nullptr) {
        runOnceActionByCsb(m_nodeAni, kLayoutFile, kTimelineViewEnter, nullptr);
    }
    engine::ActionTimeline* entry =
        m_nodeRoot != nullptr ? runOnceActionByCsb(m_nodeRoot, kLayoutFile, kTimelineRootEnter, [this] { onViewEnter(); })
                              : nullptr;
    // A null timeline means its end callback will not come, so the chain is started by hand;
    // otherwise the bar would stand still and the button would stay hidden.
    if (entry == nullptr) {
        engine::log("Korrath ChallengeRewardDialog: no timeline %s in %s", kTimelineRootEnter, kLayoutFile);
        onViewEnter();
    }
}

void ChallengeRewardDialog::applyTitle() {
    if (m_title != nullptr) {
        // The title is an image per language: the string from getCurLangSortString goes between
        // the prefix and ".png".
        setImageViewResource(m_title, kFrameTitlePrefix + MultiLangManager::getInstance()->getCurLangSortString() + ".png",
                             true, 1);
    }
}

void ChallengeRewardDialog::msgChangeLanguage(engine::Ref* sender) {
    BaseDialog::msgChangeLanguage(sender);
    // The title's image is set directly rather than through addMultiLangImage, so it is chosen
    // again here.
    applyTitle();
}

// [SECTION] Progress, crowns and chest

void ChallengeRewardDialog::onViewEnter() {
    // Two timers in turn: a single delay, whose callback starts the repeating one.
    // m_progressRunning is therefore still false during the delay.
    scheduleOnce(
        [this](float) {
            m_progressRunning = true;
            schedule([this](float dt) { updateProgress(dt); }, kProgressInterval, kProgressTimerKey);
        },
        kProgressDelay, kStartTimerKey);
}

void ChallengeRewardDialog::stopProgress() {
    // Both keys are cancelled because either timer may be the pending one, depending on whether
    // the delay has passed.
    unschedule(kStartTimerKey);
    unschedule(kProgressTimerKey);
    m_progressRunning = false;
}

// Advances by a fixed step per tick and ignores the elapsed time, so the number of ticks sets the
// speed: from 40 % to 60 % takes about 40 ticks of 0.5. Without a bar the first tick goes straight
// on to the crown.
void ChallengeRewardDialog::updateProgress(float) {
    const float target = static_cast<float>(m_progress) / kCrownCount * 100.0f;
    if (m_bar != nullptr) {
        const float percent = m_bar->getPercent() + kProgressStep;
        if (percent < target) {
            m_bar->setPercent(percent);
            return;
        }
        // The last step writes the target itself, so the bar does not overshoot.
        m_bar->setPercent(target);
    }
    // The repeating timer has to end before the crown starts; otherwise the next tick would begin
    // the dance again.
    stopProgress();
    runCrownAnim();
}

void ChallengeRewardDialog::runCrownAnim() {
    const int index = m_progress - 1;
    setCrownLit(index, true);
    if (m_progress == kCrownCount) {
        // Set before the chest timer starts, so a click on the complete button during the delay
        // can already claim the gift.
        m_gift = true;
        scheduleOnce([this](float) { runChestAnim(); }, kChestDelay, kChestTimerKey);
    }
    engine::Sprite* crown = getCrown(index);
    if (crown == nullptr) {
        onCrownAnimEnd();
        return;
    }
    // The dance is relative to the crown's own scale in the layout.
    const float scale = crown->getScale();
    crown->stopAllActions();
    // The dance lasts 0.5 + 0.05 + 0.1 + 0.1 + 0.05 + 0.5 = 1.3 s. The chest's delay of 1.217 s
    // counts from the same moment, so the chest starts shortly before the crown is back at its own
    // size.
    crown->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.5f, scale * 1.5f), engine::RotateTo::create(0.05f, 10.0f),
        engine::RotateTo::create(0.1f, -10.0f), engine::RotateTo::create(0.1f, 10.0f),
        engine::RotateTo::create(0.05f, 0.0f), engine::ScaleTo::create(0.5f, scale),
        engine::CallFunc::create([this] { onCrownAnimEnd(); })));
}

void ChallengeRewardDialog::onCrownAnimEnd() {
    engine::Sprite* crown = getCrown(m_progress - 1);
    engine::Scene* scene = runningScene();
    if (crown != nullptr && scene != nullptr) {
        // Removes a copy left from an earlier win, so that the tag leads to the new one.
        scene->removeChildByTag(kFlyingCrownTag);
        if (engine::Sprite* flying = UIHelper::createSpriteByFrameName(kFrameCrownLit)) {
            flying->setTag(kFlyingCrownTag);
            // The crown's position is in its parent's space, so the parent converts it to world
            // space before the scene converts it to its own.
            flying->setPosition(scene->convertToNodeSpace(crown->getParent()->convertToWorldSpace(crown->getPosition())));
            // The crown's scale on screen, so that the copy covers it exactly.
            float scale = 1.0f;
            // Multiplies the scales from the crown up to, but not including, the scene: a crown at
            // 0.5 in a panel at 1.2 gives 0.6.
            for (engine::Node* node = crown; node != nullptr && node != scene; node = node->getParent()) {
                scale *= node->getScale();
            }
            flying->setScale(scale);
            scene->addChild(flying, kFlyingCrownZOrder);
            // Hidden only once the copy exists; if the sprite could not be created, the original
            // stays in view.
            crown->setVisible(false);
        }
    }
    if (m_completeBtn != nullptr) {
        // Outside the crown's branch on purpose of flow: the button is the way on even when there
        // was no crown or scene to copy into.
        m_completeBtn->setVisible(true);
        m_completeBtn->setScale(0.3f);
        m_completeBtn->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.25f, 1.0f)));
    }
}

void ChallengeRewardDialog::runChestAnim() {
    if (m_chestNum != nullptr) {
        // Builds the frame name from the booster count, here cwin_img_num_3.png.
        setImageViewResource(m_chestNum, kFrameChestNumPrefix + std::to_string(kChestBoosters) + ".png", true, 1);
    }
    engine::ActionTimeline* open =
        m_chest != nullptr ? runOnceActionByCsb(m_chest, kLayoutFile, kTimelineChestOpen, [this] { claimGift(); })
                           : nullptr;
    // Without the timeline there is no end callback, so the gift is claimed at once.
    if (open == nullptr) {
        engine::log("Korrath ChallengeRewardDialog: no timeline %s in %s", kTimelineChestOpen, kLayoutFile);
        claimGift();
    }
}

void ChallengeRewardDialog::claimGift() {
    if (!m_gift) {
        return;
    }
    // Cleared before the message is posted, so an observer that leads back here cannot claim a
    // second time. On wins other than the fifth the flag is false and nothing is posted.
    m_gift = false;
    post(kMsgGameGetMagic);
}

void ChallengeRewardDialog::setCrownLit(int index, bool lit) {
    // getCrown also checks the range, so past the null test the index is valid for m_crownLit
    // below.
    engine::Sprite* crown = getCrown(index);
    if (crown == nullptr) {
        return;
    }
    const char* frame = lit ? kFrameCrownLit : kFrameCrownUnlit;
    if (engine::SpriteFrameCache::getInstance()->hasSpriteFrame(frame)) {
        crown->setSpriteFrame(frame);
    } else {
        engine::log("Korrath ChallengeRewardDialog: no frame %s", frame);
    }
    // Records the requested state even when the frame is missing and the picture stays as it was.
    // For an absent crown nothing is recorded.
    m_crownLit[static_cast<std::size_t>(index)] = lit;
}

engine::Sprite* ChallengeRewardDialog::getCrown(int index) const {
    // Null stands for two cases: an index outside 0..4, and a crown the layout did not provide.
    return index >= 0 && index < kCrownCount ? m_crowns[static_cast<std::size_t>(index)] : nullptr;
}

bool ChallengeRewardDialog::isCrownLit(int index) const {
    return index >= 0 && index < kCrownCount && m_crownLit[static_cast<std::size_t>(index)];
}

// [SECTION] Complete

void ChallengeRewardDialog::onClickComplete(engine::Ref*) {
    if (isClosing()) {
        return;
    }
    AudioHandler::getInstance()->playClickSound();
    // Covers a click before the chest has finished. The pending chest timer is then cancelled, and
    // if the chest is already opening, its end callback finds m_gift false.
    claimGift();
    unschedule(kChestTimerKey);
    // The dialog starts closing only in next, up to 0.2 s later, so isClosing alone would not stop
    // a second tap in between.
    setButtonsTouchEnabled(false);
    auto next = [this] {
        LayerHandler::getInstance()->open(DIALOG_CHALLENGE, 2);
        toCloseLayer(true);
    };
    engine::Scene* scene = runningScene();
    engine::Node* crown = scene != nullptr ? scene->getChildByTag(kFlyingCrownTag) : nullptr;
    // With no copy in the scene there is nothing to animate, so the change to the calendar happens
    // at once.
    if (crown == nullptr) {
        next();
        return;
    }
    crown->stopAllActions();
    // The copy grows by 1.4 and rises 20 points at the same time, and next runs after both. The
    // copy itself stays in the scene for the calendar.
    crown->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(0.2f, crown->getScale() * 1.4f),
                              engine::MoveBy::create(0.2f, engine::Vec2(0.0f, 20.0f))),
        engine::CallFunc::create(next)));
}
