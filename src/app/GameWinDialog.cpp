/*
 * Shows the result of a won deal, posts the coin message and plays the progress towards a free
 * wand. initView fills the layout from GameData and leaves the bar one step short; when the entry
 * timeline ends, onViewEnter starts a timer, and updateProgress raises the bar to the step kept in
 * its tag, then runs either a star or the gift animation. m_gift marks a wand not yet announced,
 * and claimGift clears it, so the gift is announced once whether the animation ends or the player
 * leaves by the new deal button first.
 */
#include "app/GameWinDialog.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "challenge/LocalDate.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/RotateTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Show.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "lang/MultiLangManager.h"
#include "lang/MultiLangSprite.h"
#include "platform/AudioHandler.h"
#include "platform/PlatformFunc.h"
#include "play/PlayMessages.h"
#include "player/GameData.h"
#include "player/UDManager.h"
#include "ui/UIHelper.h"

namespace {

// [SECTION] Layout nodes
constexpr const char* kLayoutFile = "GameWinLayer.csb";
constexpr const char* kNodeRoot = "Node_Root";
constexpr const char* kNodeAni = "Node_Ani";
constexpr const char* kNodeGift = "Node_Gift";
constexpr const char* kNodeGiftNum = "Img_Num";
constexpr const char* kNodeImgTitle = "Img_Title";
constexpr const char* kNodeBar = "LoadingBar";
constexpr const char* kNodeRankText1 = "rank_txt1";
constexpr const char* kNodeRankText2 = "rank_txt2";
constexpr const char* kNodeRankBeat = "rank_beat";
constexpr const char* kNodeMoveNew = "move_new";
constexpr const char* kNodeTimeNew = "time_new";
constexpr const char* kNodeMoveVal = "move_val";
constexpr const char* kNodeTimeVal = "time_val";
constexpr const char* kNodeCoinVal = "coin_val";
constexpr const char* kNodeStarPrefix = "star";  // 1..4
constexpr const char* kNodeNewBtn = "newBtn";
constexpr const char* kNodeChallengeBtn = "challengeBtn";
constexpr const char* kNodeButtonText = "txt";

constexpr const char* kTimelineViewEnter = "ViewEnter";
constexpr const char* kTimelineRootEnter = "RootEnter";
constexpr const char* kTimelineGiftOpen = "GiftOpen";

constexpr const char* kFrameStarLit = "win_img_star_1.png";
constexpr const char* kFrameStarUnlit = "win_img_star_2.png";
constexpr const char* kFrameGiftNumPrefix = "win_img_num_";
constexpr const char* kFrameNewBest = "newbest.png";  // in the language sheet
constexpr const char* kFrameTitlePrefix = "win_img_title_";

constexpr const char* kKeyBeat1 = "win_beat_1";
constexpr const char* kKeyBeat2 = "win_beat_2";
constexpr const char* kKeyNewDeal = "win_new_deal";
constexpr const char* kKeyChallengeComplete = "challenge_complete";

constexpr const char* kEventOpen = "e_over_open";
constexpr const char* kEventFirstOver = "e_first_over";
constexpr const char* kEventNewDeal = "click_NewDeal";
constexpr const char* kSoundWin = "audio/you_win.mp3";

constexpr const char* kProgressTimerKey = "updateProgress";

/// Languages with their own title picture ("en" is the layout's own).
constexpr const char* kTitleLanguages[] = {"en", "ar", "zhs", "zht", "de", "es", "fa", "fr",
                                           "id", "it", "ja", "ko", "pt", "ru", "tr"};

/// prefix, n in decimal, suffix: "star" 2 gives "star2".
std::string numbered(const char* prefix, int n, const char* suffix = "") {
    return prefix + std::to_string(n) + suffix;
}

std::string inRoot(const std::string& path) {
    return std::string(kNodeRoot) + "/" + path;
}

void post(const char* message) {
    engine::NotificationCenter::getInstance()->postNotification(message);
}

}  // namespace

GameWinDialog* GameWinDialog::create() {
    return engine::createObject<GameWinDialog>();
}

GameWinDialog::GameWinDialog() {
    m_openStyle = OPEN_STYLE_POP;
}

const LayoutNodeList& GameWinDialog::layoutNodes() {
    static const LayoutNodeList nodes = [] {
        LayoutNodeList list{kLayoutFile, {kNodeRoot, kNodeAni, kNodeBar, kNodeImgTitle, kNodeGift}};
        list.nodePaths.push_back(std::string(kNodeGift) + "/" + kNodeGiftNum);
        for (const char* name : {kNodeRankText1, kNodeRankText2, kNodeRankBeat, kNodeMoveNew, kNodeTimeNew,
                                 kNodeMoveVal, kNodeTimeVal, kNodeCoinVal}) {
            list.nodePaths.push_back(inRoot(name));
        }
        for (int n = 1; n <= kStarCount; ++n) {
            list.nodePaths.push_back(inRoot(numbered(kNodeStarPrefix, n)));
        }
        for (const char* button : {kNodeNewBtn, kNodeChallengeBtn}) {
            list.nodePaths.push_back(inRoot(button));
            list.nodePaths.push_back(inRoot(std::string(button) + "/" + kNodeButtonText));
        }
        return list;
    }();
    return nodes;
}

void GameWinDialog::initResource() {}

// The timers are stopped first, because they work on the bar whose pointer is dropped below. Stars
// and lit flags are emptied together, so isStarLit reports nothing for a view that is gone.
void GameWinDialog::resetView() {
    stopProgress();
    m_nodeRoot = nullptr;
    m_nodeAni = nullptr;
    m_giftNode = nullptr;
    m_giftNum = nullptr;
    m_title = nullptr;
    m_progressBar = nullptr;
    m_stars.fill(nullptr);
    m_starLit.fill(false);
    m_rankText1 = nullptr;
    m_rankText2 = nullptr;
    m_rankBeat = nullptr;
    m_newBtn = nullptr;
    m_challengeBtn = nullptr;
}

// [SECTION] View

void GameWinDialog::initView() {
    PlatformFunc::logFBNullParamEvent(kEventOpen);
    if (UDManager::getInstance()->getFirstTenCount() == 0) {
        PlatformFunc::logFBNullParamEvent(kEventFirstOver);
    }
    m_gameMode = getDialogParam();
    m_gift = false;
    GameData* data = GameData::getInstance();

    // What needs the layout sits inside this block. When loading fails, the pointers stay null,
    // and the coin message, the sound and the entry step below still happen.
    if (initCSB(kLayoutFile, "")) {
        engine::Node* root = m_csbRoot;
        m_nodeRoot = findChildByName(kNodeRoot, root);
        m_nodeAni = UIHelper::seekNodeByName(root, kNodeAni);
        if (m_nodeAni == nullptr) {
            findChildByName(kNodeAni, root);  // logs the miss
        }
        engine::Node* panel = m_nodeRoot != nullptr ? m_nodeRoot : root;

        // The rank line: "You beat" 99% "of players".
        m_rankText1 = findTextByName(kNodeRankText1, panel);
        m_rankText2 = findTextByName(kNodeRankText2, panel);
        addMultiLangText(m_rankText1, kKeyBeat1);
        addMultiLangText(m_rankText2, kKeyBeat2);
        m_rankBeat = findTextAtlasByName(kNodeRankBeat, panel);
        if (m_rankBeat != nullptr) {
            m_rankBeat->setString(numbered("", data->getGradePercent(0), ":"));  // ':' is the percent sign
        }

        // Steps, time and coins with the record badges.
        if (engine::Text* moves = findTextByName(kNodeMoveVal, panel)) {
            moves->setString(std::to_string(data->getStep()));
        }
        if (engine::Text* time = findTextByName(kNodeTimeVal, panel)) {
            time->setString(FormatDate(data->getTime(), false));
        }
        if (engine::Text* coins = findTextByName(kNodeCoinVal, panel)) {
            coins->setString(std::to_string(kWinCoins));
        }
        const std::pair<const char*, bool> badges[] = {{kNodeMoveNew, data->getIsBestStep()},
                                                       {kNodeTimeNew, data->getIsBestTime()}};
        for (const auto& [name, best] : badges) {
            engine::Node* badge = findChildByName(name, panel);
            if (badge == nullptr) {
                continue;
            }
            badge->setVisible(best);
            // The "New Best!" tag of the current language, when its sheet has one.
            auto* picture = dynamic_cast<engine::ImageView*>(badge);
            // The frame is looked for before it is set; without one the badge keeps the picture of
            // the layout.
            if (best && picture != nullptr &&
                engine::SpriteFrameCache::getInstance()->hasSpriteFrame(
                    MultiLangSprite::getMultiLangSpriteFrame(kFrameNewBest))) {
                addMultiLangImage(picture, kFrameNewBest);
            }
        }

        // Progress towards a free wand: v of 5 steps after this win; 0 means it was completed.
        int progress = data->getMagicProgress();
        // A completed round comes in as 0 and is turned into a full 5, so the bar runs from 80 to
        // 100 percent with all four stars lit. The min below caps larger values at 5.
        if (progress <= 0) {
            m_gift = true;
            progress = kProgressSteps;
        }
        progress = std::min(progress, kProgressSteps);
        m_progressBar = findLoadingBarByName(kNodeBar, panel);
        if (m_progressBar != nullptr) {
            // The tag carries the target step to updateProgress and runStarAnim. The bar starts
            // one step lower so that there is something to animate: step 3 starts at 2 / 5 = 40
            // percent.
            m_progressBar->setTag(progress);
            m_progressBar->setPercent(static_cast<float>(progress - 1) / kProgressSteps * 100.0f);
        }
        for (int i = 0; i < kStarCount; ++i) {
            m_stars[static_cast<std::size_t>(i)] = findSpriteByName(numbered(kNodeStarPrefix, i + 1), panel);
        }
        // Lights just the steps earned before this win; the star of this win is lit later by
        // runStarAnim.
        refreshStars(progress - 1);
        m_giftNode = UIHelper::seekNodeByName(root, kNodeGift);
        if (m_giftNode == nullptr) {
            findChildByName(kNodeGift, root);  // logs the miss
        }
        m_giftNum = m_giftNode != nullptr ? findImageViewByName(kNodeGiftNum, m_giftNode) : nullptr;
        m_title = dynamic_cast<engine::ImageView*>(UIHelper::seekNodeByName(root, kNodeImgTitle));
        if (m_title == nullptr) {
            findChildByName(kNodeImgTitle, root);  // logs the miss
        }

        // Buttons.
        m_newBtn = findButtonByName(kNodeNewBtn, panel, BUTTON_EFFECT_SHRINK);
        if (m_newBtn != nullptr) {
            addMultiLangText(findTextByName(kNodeButtonText, m_newBtn), kKeyNewDeal);
            m_newBtn->addClickEventListener([this](engine::Ref* sender) { onClickNewGame(sender); });
            addButtonManage(m_newBtn);
            showButton(m_newBtn, kButtonDelay, nullptr);
        }
        m_challengeBtn = findButtonByName(kNodeChallengeBtn, panel, BUTTON_EFFECT_SHRINK);
        if (m_challengeBtn != nullptr) {
            addMultiLangText(findTextByName(kNodeButtonText, m_challengeBtn), kKeyChallengeComplete);
            m_challengeBtn->setVisible(false);
        }
    }

    msgMultiLanguage();
    // Posted once per opening and outside the layout block, so the coins do not depend on the
    // layout file.
    post(kMsgGameAddGold);
    AudioHandler::getInstance()->playSound(kSoundWin);

    if (m_nodeAni != nullptr) {
        runOnceActionByCsb(m_nodeAni, kLayoutFile, kTimelineViewEnter, nullptr);
    }
    // onViewEnter has to run in either case: the timeline calls it at its end, and when there is
    // no timeline it is called directly below, or the bar would never move.
    engine::ActionTimeline* entry =
        m_nodeRoot != nullptr ? runOnceActionByCsb(m_nodeRoot, kLayoutFile, kTimelineRootEnter, [this] { onViewEnter(); })
                              : nullptr;
    if (entry == nullptr) {
        engine::log("Korrath GameWinDialog: no timeline %s in %s", kTimelineRootEnter, kLayoutFile);
        onViewEnter();
    }
}

// Without a bar there is nothing to animate; a pending gift is then announced by onClickNewGame.
void GameWinDialog::onViewEnter() {
    if (m_progressBar == nullptr) {
        return;
    }
    // Two timers in a row: the first waits kProgressDelay and then starts the repeating one. Both
    // have keys, so stopProgress can cancel whichever is pending, even when the dialog goes before
    // the first has fired.
    scheduleOnce(
        [this](float) {
            m_progressRunning = true;
            schedule([this](float dt) { updateProgress(dt); }, kProgressInterval, kProgressTimerKey);
        },
        kProgressDelay, "startProgress");
}

void GameWinDialog::stopProgress() {
    unschedule("startProgress");
    unschedule(kProgressTimerKey);
    m_progressRunning = false;
}

void GameWinDialog::updateProgress(float) {
    if (m_progressBar == nullptr) {
        stopProgress();
        return;
    }
    // Each tick adds kProgressStep until the target is reached. For tag 3 the target is 3 / 5 *
    // 100 = 60, and the last tick sets the target itself instead of going past it.
    const int tag = m_progressBar->getTag();
    const float target = static_cast<float>(tag) / kProgressSteps * 100.0f;
    const float percent = m_progressBar->getPercent() + kProgressStep;
    if (percent < target) {
        m_progressBar->setPercent(percent);
        return;
    }
    m_progressBar->setPercent(target);
    // Stopped before the animation starts, so no further tick can start it a second time.
    stopProgress();
    if (tag < kProgressSteps) {
        runStarAnim();
    } else {
        runGiftAnim();
    }
}

// [SECTION] Stars and gift

void GameWinDialog::runStarAnim() {
    const int tag = m_progressBar != nullptr ? m_progressBar->getTag() : 0;
    // Stars exist for steps 1 to 4 only, and step 3 uses index 2. A missing bar counts as 0 and
    // ends here.
    if (tag < 1 || tag > kStarCount) {
        return;
    }
    engine::Sprite* star = m_stars[static_cast<std::size_t>(tag - 1)];
    if (star == nullptr) {
        return;
    }
    changeStarFrame(star, true);
    // Earlier actions are stopped so that two of them do not work on the same scale. The star then
    // grows to 1.5, swings 10 degrees either way and returns to angle 0 and scale 1, in 1.3
    // seconds altogether.
    star->stopAllActions();
    star->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.5f, 1.5f), engine::RotateTo::create(0.05f, 10.0f),
        engine::RotateTo::create(0.1f, -10.0f), engine::RotateTo::create(0.1f, 10.0f),
        engine::RotateTo::create(0.05f, 0.0f), engine::ScaleTo::create(0.5f, 1.0f)));
}

void GameWinDialog::runGiftAnim() {
    if (m_giftNum != nullptr) {
        setImageViewResource(m_giftNum, numbered(kFrameGiftNumPrefix, GameData::getInstance()->getAwardMagicNum(), ".png"),
                             true, 1);
    }
    engine::ActionTimeline* open =
        m_giftNode != nullptr ? runOnceActionByCsb(m_giftNode, kLayoutFile, kTimelineGiftOpen, [this] { claimGift(); })
                              : nullptr;
    if (open == nullptr) {
        engine::log("Korrath GameWinDialog: no timeline %s in %s", kTimelineGiftOpen, kLayoutFile);
        claimGift();
    }
}

void GameWinDialog::claimGift() {
    if (!m_gift) {
        return;
    }
    // Cleared before posting, so a call made while the message is being handled, or the later end
    // of the animation, posts nothing more.
    m_gift = false;
    post(kMsgGameGetMagic);
}

void GameWinDialog::changeStarFrame(engine::Sprite* star, bool lit) {
    if (star == nullptr) {
        return;
    }
    const char* frame = lit ? kFrameStarLit : kFrameStarUnlit;
    if (engine::SpriteFrameCache::getInstance()->hasSpriteFrame(frame)) {
        star->setSpriteFrame(frame);
    } else {
        engine::log("Korrath GameWinDialog: no frame %s", frame);
    }
    // The flags follow the request, not the picture: they are set even when the frame is not in
    // the cache. A null star has returned above, so its flag stays as it was.
    for (int i = 0; i < kStarCount; ++i) {
        if (m_stars[static_cast<std::size_t>(i)] == star) {
            m_starLit[static_cast<std::size_t>(i)] = lit;
        }
    }
}

void GameWinDialog::refreshStars(int count) {
    for (int i = 0; i < kStarCount; ++i) {
        changeStarFrame(m_stars[static_cast<std::size_t>(i)], i < count);
    }
}

// Indexes run from 0 while the layout nodes are named from 1, so index 0 is "star1". The result is
// null outside the range and for a star the layout lacks.
engine::Sprite* GameWinDialog::getStar(int index) const {
    return index >= 0 && index < kStarCount ? m_stars[static_cast<std::size_t>(index)] : nullptr;
}

bool GameWinDialog::isStarLit(int index) const {
    return index >= 0 && index < kStarCount && m_starLit[static_cast<std::size_t>(index)];
}

void GameWinDialog::showButton(engine::Node* node, float delay, std::function<void()> callback) {
    if (node == nullptr) {
        return;
    }
    // Earlier actions are stopped and the node starts hidden at scale 0.3, so the call can be
    // repeated. After the delay it appears, overshoots to 1.2 and settles at 1.0, and the callback
    // runs 0.3 seconds after it appeared. An empty callback is allowed.
    node->stopAllActions();
    node->setVisible(false);
    node->setScale(0.3f);
    node->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::Show::create(), engine::ScaleTo::create(0.2f, 1.2f),
        engine::ScaleTo::create(0.1f, 1.0f), engine::CallFunc::create([callback = std::move(callback)] {
            if (callback) {
                callback();
            }
        })));
}

// [SECTION] Buttons and language

void GameWinDialog::onClickNewGame(engine::Ref*) {
    if (isClosing()) {
        return;
    }
    // The gift animation may still be running or not have begun; claiming here keeps the wand from
    // going unannounced, and it has to come before the message that starts a new game.
    claimGift();
    AudioHandler::getInstance()->playClickSound();
    PlatformFunc::logFBNullParamEvent(kEventNewDeal);
    post(kMsgGameNew);
    toCloseLayer(true);
}

void GameWinDialog::msgChangeLanguage(engine::Ref* sender) {
    // The base class goes first, so that whatever it changes in the texts is in place before they
    // are measured.
    BaseDialog::msgChangeLanguage(sender);
    msgMultiLanguage();
}

void GameWinDialog::msgMultiLanguage() {
    const std::string code = MultiLangManager::getInstance()->getCurLangSortString();
    const bool listed = std::find_if(std::begin(kTitleLanguages), std::end(kTitleLanguages),
                                     [&code](const char* listedCode) { return code == listedCode; }) !=
                        std::end(kTitleLanguages);
    // "en" is the layout's own picture; setting it too restores it after a live change back.
    if (listed && m_title != nullptr) {
        setImageViewResource(m_title, kFrameTitlePrefix + code + ".png", true, 1);
    }
    // Each text hugs the figure on one line, anchored at its inner end and scaled down when it
    // would reach past kRankTextOuterX. (A shrink inside a fixed box wraps a text without spaces,
    // as in Japanese, onto two tiny lines.)
    const bool rightToLeft = code == "ar" || code == "fa";
    float figureLeft = 0.0f;
    float figureRight = 0.0f;
    // Without the figure both edges stay 0, and the texts are set on either side of the middle,
    // one gap away from it.
    if (m_rankBeat != nullptr) {
        const engine::Rect box = m_rankBeat->getBoundingBox();
        figureLeft = box.getMinX();
        figureRight = box.getMaxX();
    }
    auto place = [](engine::Text* text, bool rightSide, float inner) {
        if (text == nullptr) {
            return;
        }
        text->setScale(1.0f);
        // The sizing mode is set before the width is read below, as the width has to be that of
        // the text and not of a fixed box.
        text->ignoreContentAdaptWithSize(true);
        text->setAnchorPoint(engine::Vec2(rightSide ? 0.0f : 1.0f, 0.5f));
        text->setPositionX(inner);
        // Positions count from x = 0, so abs treats both sides alike. If the outer limit were 300
        // and the inner end -60, the room would be 240, and a text 320 wide would be scaled to
        // 0.75. A text that fits, or a room of zero or less, gives scale 1.
        const float room = kRankTextOuterX - std::abs(inner);
        const float width = text->getContentSize().width;
        text->setScale(width > room && room > 0.0f ? room / width : 1.0f);
    };
    place(m_rankText1, rightToLeft, rightToLeft ? figureRight + kRankTextGap : figureLeft - kRankTextGap);
    place(m_rankText2, !rightToLeft, rightToLeft ? figureLeft - kRankTextGap : figureRight + kRankTextGap);
}
