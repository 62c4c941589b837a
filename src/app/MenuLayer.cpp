// MenuLayer: the bar of the play screen. Index:
//   [SECTION] Layout nodes     the names looked up in "GameScene.csb"
//   [SECTION] Building         onInit: nodes, buttons, labels, loops, bottom bar, table geometry
//   [SECTION] Displays         gold, steps, time, mode label
//   [SECTION] Magic button     count badge, ad offer, slides
//   [SECTION] Bottom bar       hide and show
//   [SECTION] Messages
//   [SECTION] Buttons
#include "app/MenuLayer.h"

#include <cstdio>
#include <string>

#include "challenge/LocalDate.h"
#include "deal/DealMessages.h"
#include "engine/action/CallFunc.h"
#include "engine/action/EaseBackIn.h"
#include "engine/action/EaseBackOut.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "lang/CStrinCfg.h"
#include "platform/AudioHandler.h"
#include "platform/PlatformFunc.h"
#include "platform/PlatformMessages.h"
#include "platform/SdkTools.h"
#include "play/PlayMessages.h"
#include "player/GameData.h"
#include "player/UDManager.h"
#include "ui/LayerHandler.h"
#include "ui/RewardEffectLayer.h"
#include "ui/UIHelper.h"
#include "util/MessageInfo.h"
#include "view/CardNode.h"
#include "view/ViewMessages.h"

using engine::Vec2;

namespace {

// [SECTION] Layout nodes
constexpr const char* kNodeTop = "top";
constexpr const char* kNodeGold = "gold";
constexpr const char* kNodeMove = "move";
constexpr const char* kNodeTime = "time";
constexpr const char* kNodeIcon = "icon";
// "txt" and "icon" occur under several parents ("gold", "move", "time", "numbg", "autoBtn"), so a
// lookup by one of these names has to pass the parent, or it may return another counter's label.
constexpr const char* kNodeTxt = "txt";
constexpr const char* kNodeMagic = "magic";
constexpr const char* kNodeLight = "light";
constexpr const char* kNodeNumBg = "numbg";
constexpr const char* kNodeAdBg = "adbg";
constexpr const char* kNodeTextValue = "Text_Value";
constexpr const char* kNodeBottom = "bottom";
constexpr const char* kNodeSetBtn = "setBtn";
constexpr const char* kNodeThemeBtn = "themeBtn";
constexpr const char* kNodePlayBtn = "playBtn";
constexpr const char* kNodeHintBtn = "hintBtn";
constexpr const char* kNodeUndoBtn = "undoBtn";
constexpr const char* kNodeRed = "red";
constexpr const char* kNodeModeBg = "modeBg";
constexpr const char* kNodeModeTxt = "modeTxt";
constexpr const char* kNodeMask = "mask";
constexpr const char* kNodeAutoBtn = "autoBtn";
// The layout numbers these from 1 while the member arrays start at 0, so "Img_Queue1" belongs in
// m_queues[0] and "Img_Queue7" in m_queues[6]; the foundations follow the same rule.
constexpr const char* kNodeQueue = "Img_Queue";      // 1..7
constexpr const char* kNodeCollect = "Img_Collect";  // 1..4
constexpr const char* kNodeHand = "Img_Hand";
// Bottom-bar labels, in the order of MenuLayer::m_labels, with their string keys.
constexpr const char* kLabelNodes[] = {"setTxt", "themeTxt", "playTxt", "hintTxt", "undoTxt"};
// Paired by index with kLabelNodes and m_labels, so a new label needs an entry at the same place
// in each. placeSideButtons also relies on the order: it picks indices 0, 1, 3 and 4 and leaves
// out 2, the play label.
constexpr const char* kLabelKeys[] = {"main_set", "main_theme", "main_game", "main_hint", "main_undo"};
constexpr const char* kKeyAuto = "main_auto";

// This file reads the stored string just to see whether it is empty; the content of the history
// does not matter to the bar.
constexpr const char* kUndosKey = "key_play_undos";
constexpr const char* kNoAdsToast = "No Ads Now,Please Try Later";
constexpr const char* kGameWindowSound = "audio/game_window_open.mp3";
constexpr const char* kHintSound = "audio/hint_button.mp3";
constexpr const char* kLongPressKey = "menu_undo_long_press";

constexpr float kRowAboveColumn = 172.0f;  // foundations and stock above the tableau columns
constexpr float kSlideSeconds = 0.4f;
constexpr float kPulseSeconds = 0.2f;
// An absolute scale, not a factor: pulse goes to 1.2 and ends at 1.0, so it suits nodes whose
// resting scale is 1.
constexpr float kPulseScale = 1.2f;
// Subtracted from the button's inset from its own window edge, so the hidden place lies outward on
// whichever side the button stands.
constexpr float kMagicHiddenShift = 200.0f;
constexpr std::uint8_t kUndoOpacityOff = 127;
// Fractions of the bar width of set, theme, hint and undo (their labels alike), right-handed;
// left-handed they are mirrored.
constexpr float kSideFractions[] = {0.1f, 0.3f, 0.7f, 0.9f};

std::string path(const std::string& a, const std::string& b) { return a + "/" + b; }
std::string numbered(const char* base, int k) { return base + std::to_string(k); }

/// The world point in `node`'s parent's space (the point itself without a parent).
Vec2 toParent(const engine::Node* node, const Vec2& world) {
    const engine::Node* parent = node->getParent();
    return parent != nullptr ? parent->convertToNodeSpace(world) : world;
}

/// The world point at the centre of the node's box.
Vec2 worldCentre(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2.0f, size.height / 2.0f));
}

float winWidth() { return engine::Director::getInstance()->getWinSize().width; }

}  // namespace

MenuLayer* MenuLayer::create() { return engine::createObject<MenuLayer>(); }

// The list is built on the first call by the lambda and kept in a function-local static, so the
// returned reference stays valid and later calls cost nothing. The paths mirror the parents used
// in findNodes; a node renamed or moved in the layout must change in both places.
const LayoutNodeList& MenuLayer::layoutNodes() {
    static const LayoutNodeList nodes = [] {
        LayoutNodeList list{kLayoutFile, {}};
        std::vector<std::string>& p = list.nodePaths;
        const std::string top = kNodeTop;
        // Adds two entries per counter, for example "top/gold" and "top/gold/txt". The icon is
        // added separately below because it is looked up for the gold counter alone.
        for (const char* counter : {kNodeGold, kNodeMove, kNodeTime}) {
            p.push_back(path(top, counter));
            p.push_back(path(path(top, counter), kNodeTxt));
        }
        p.push_back(path(path(top, kNodeGold), kNodeIcon));
        const std::string magic = kNodeMagic;
        p.push_back(magic);
        for (const char* part : {kNodeLight, kNodeNumBg, kNodeAdBg, kNodeTextValue}) {
            p.push_back(path(magic, part));
        }
        p.push_back(path(path(magic, kNodeNumBg), kNodeTxt));
        const std::string bottom = kNodeBottom;
        for (const char* button : {kNodeSetBtn, kNodeThemeBtn, kNodePlayBtn, kNodeHintBtn, kNodeUndoBtn}) {
            p.push_back(path(bottom, button));
        }
        for (const char* label : kLabelNodes) {
            p.push_back(path(bottom, label));
        }
        p.push_back(path(path(bottom, kNodePlayBtn), kNodeRed));
        p.push_back(path(path(bottom, kNodeUndoBtn), kNodeIcon));
        p.push_back(path(path(bottom, kNodeModeBg), kNodeModeTxt));
        p.push_back(kNodeMask);
        // One path covers both nodes: "autoBtn/txt" can exist only if "autoBtn" does.
        p.push_back(path(kNodeAutoBtn, kNodeTxt));
        for (int k = 1; k <= 7; ++k) {
            p.push_back(numbered(kNodeQueue, k));
        }
        for (int i = 1; i <= 4; ++i) {
            p.push_back(numbered(kNodeCollect, i));
        }
        p.push_back(kNodeHand);
        return list;
    }();
    return nodes;
}

MenuLayer::MenuLayer() {
    m_touchEnabled = false;  // no full-window listener: table touches go to the play layer
}

// The observers registered in addNotificationObserver capture a raw `this`; they must be gone
// before the object is, or a later message would call into freed memory.
MenuLayer::~MenuLayer() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

// [SECTION] Building

void MenuLayer::onInit() {
    // Everything below works on the loaded tree, so a failed load ends the setup before any node
    // is looked up or any geometry is written to GameData.
    if (!initCSB(kLayoutFile, "")) {
        engine::log("Korrath Error: MenuLayer cannot load %s", kLayoutFile);
        return;
    }
    // Has to come first: the steps after it work through the member pointers this fills in, and
    // skip the nodes that are null.
    findNodes();
    initButtons();
    initLabels();
    startLoops();
    if (m_mask != nullptr) {
        m_mask->setVisible(false);
    }
    if (m_autoBtn != nullptr) {
        m_autoBtn->setVisible(false);
    }
    // The bar is placed before the table because layOutTable measures the pile room down to the
    // bar's upper edge, and because the magic button's height is later taken from the bottom
    // height recorded here.
    layOutBottom();
    layOutTable();
    setGameMode(GameData::getInstance()->getGameMode());
    msgUpdateUndoBtn(nullptr);
    // Runs after layOutTable, since it puts the stock and foundations above the column points
    // recorded there. It applies the stored hand choice even when that is right-handed, which also
    // gives the magic button its first position. The handlers ignore their argument here, so null
    // will do.
    msgLeftHand(nullptr);
    resetMagicNum();
    refreshGold(false);
    refreshStep();
    // -1 asks for the time held by GameData, so a resumed game shows its elapsed time and not
    // zero.
    refreshTime(-1);
}

void MenuLayer::addNotificationObserver() {
    BaseLayer::addNotificationObserver();
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    // A table of message name and member function; a new message needs just one more row. Each
    // handler takes the same engine::Ref* argument, even where it ignores it.
    const std::pair<const char*, void (MenuLayer::*)(engine::Ref*)> observed[] = {
        {kMsgGameUndoBtn, &MenuLayer::msgUpdateUndoBtn},   {kMsgSetLeftHand, &MenuLayer::msgLeftHand},
        {kMsgGameShowMenu, &MenuLayer::msgSetMenuVisible}, {kMsgBannerShown, &MenuLayer::msgBannerShowed},
        {kMsgGameGetMagic, &MenuLayer::msgAwardMagic},     {kMsgGameAddGold, &MenuLayer::msgChangeGameGold},
    };
    for (const auto& [name, handler] : observed) {
        // Removing first makes the call repeatable: without it a second registration could leave
        // two observers, and one "hide or show" message would then toggle the bar twice.
        center->removeObserver(this, name);
        // The init-capture `handler = handler` copies the structured binding into the lambda,
        // because C++17 does not allow a structured binding to be captured directly. The copy also
        // outlives the local table.
        center->addObserver(this, name, [this, handler = handler](engine::Ref* object) { (this->*handler)(object); });
    }
}

// Parents are looked up before their children, since each found pointer is the search root of the
// next lookups: m_top before m_gold, m_gold before its icon and text, m_numBg before the number. A
// missing node is not treated as an error here; the users of the pointers test for null.
void MenuLayer::findNodes() {
    m_top = findImageViewByName(kNodeTop);
    m_gold = findImageViewByName(kNodeGold, m_top);
    m_goldIcon = findSpriteByName(kNodeIcon, m_gold);
    m_goldTxt = findTextByName(kNodeTxt, m_gold);
    m_move = findImageViewByName(kNodeMove, m_top);
    m_stepTxt = findTextByName(kNodeTxt, m_move);
    m_timeTxt = findTextByName(kNodeTxt, findChildByName(kNodeTime, m_top));
    m_magic = findButtonByName(kNodeMagic, nullptr, BUTTON_EFFECT_SHRINK);
    m_light = findSpriteByName(kNodeLight, m_magic);
    m_numBg = findSpriteByName(kNodeNumBg, m_magic);
    m_numTxt = findTextByName(kNodeTxt, m_numBg);
    m_adBg = findSpriteByName(kNodeAdBg, m_magic);
    m_textValue = findTextByName(kNodeTextValue, m_magic);
    m_bottom = findImageViewByName(kNodeBottom);
    m_setBtn = findButtonByName(kNodeSetBtn, m_bottom, BUTTON_EFFECT_SHRINK);
    m_themeBtn = findButtonByName(kNodeThemeBtn, m_bottom, BUTTON_EFFECT_SHRINK);
    m_playBtn = findButtonByName(kNodePlayBtn, m_bottom, BUTTON_EFFECT_SHRINK);
    m_hintBtn = findButtonByName(kNodeHintBtn, m_bottom, BUTTON_EFFECT_SHRINK);
    m_undoBtn = findButtonByName(kNodeUndoBtn, m_bottom, BUTTON_EFFECT_NONE);  // own press handler
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        m_labels[i] = findTextByName(kLabelNodes[i], m_bottom);
    }
    m_red = findSpriteByName(kNodeRed, m_playBtn);
    m_undoIcon = findSpriteByName(kNodeIcon, m_undoBtn);
    m_modeBg = findImageViewByName(kNodeModeBg, m_bottom);
    m_modeTxt = findTextByName(kNodeModeTxt, m_modeBg);
    m_mask = findImageViewByName(kNodeMask);
    m_autoBtn = findButtonByName(kNodeAutoBtn, nullptr, BUTTON_EFFECT_SHRINK);
    for (int k = 1; k <= 7; ++k) {
        m_queues[static_cast<std::size_t>(k - 1)] = findChildByName(numbered(kNodeQueue, k));
    }
    for (int i = 1; i <= 4; ++i) {
        m_collects[static_cast<std::size_t>(i - 1)] = findChildByName(numbered(kNodeCollect, i));
    }
    m_hand = findChildByName(kNodeHand);
}

void MenuLayer::initButtons() {
    // The gold counter is an image view and not a button, so it gets its click handler and shrink
    // effect through addImageViewManage and is left out of the table below.
    if (m_gold != nullptr) {
        addImageViewManage(m_gold, [this](engine::Widget* sender) { onClickShop(sender); }, BUTTON_EFFECT_SHRINK);
    }
    const std::pair<engine::Button*, void (MenuLayer::*)(engine::Ref*)> buttons[] = {
        {m_magic, &MenuLayer::onClickMagic},  {m_setBtn, &MenuLayer::onClickSet},
        {m_themeBtn, &MenuLayer::onClickTheme}, {m_playBtn, &MenuLayer::onClickGame},
        {m_hintBtn, &MenuLayer::onClickHint}, {m_undoBtn, &MenuLayer::onClickUndo},
        {m_autoBtn, &MenuLayer::onClickCollect},
    };
    for (const auto& [button, handler] : buttons) {
        if (button != nullptr) {
            // The click goes through a member pointer copied into the lambda; the buttons are
            // children of this layer's layout, and the lambda holds `this` without retaining it.
            button->addClickEventListener([this, handler = handler](engine::Ref* sender) { (this->*handler)(sender); });
            addButtonManage(button);
        }
    }
    if (m_undoBtn != nullptr) {
        // Taken while the button is at rest. onUndoTouch scales to absolute values derived from
        // this one, so quick repeated presses cannot make the button shrink step by step.
        m_pressBaseScale = m_undoBtn->getScaleX();
        // Undo has this listener besides the click listener from the loop above. The two share
        // m_undoLongPressed: the touch side sets it when a long press has undone a move, and the
        // click side uses it to skip a second undo.
        m_undoBtn->addTouchEventListener([this](engine::Ref* sender, engine::Widget::TouchEventType type) {
            onUndoTouch(sender, static_cast<int>(type));
        });
    }
}

void MenuLayer::initLabels() {
    setRegisterMultiLang(true);  // the labels follow a language change
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        if (m_labels[i] != nullptr) {
            addMultiLangText(m_labels[i], kLabelKeys[i]);
        }
    }
    if (m_autoBtn != nullptr) {
        // The caption is found here and not kept as a member, because after registration the
        // language change updates it without help from this class.
        if (engine::Text* text = findTextByName(kNodeTxt, m_autoBtn)) {
            addMultiLangText(text, kKeyAuto);
        }
    }
    if (m_modeTxt != nullptr) {
        m_modeTxt->ignoreContentAdaptWithSize(true);  // its width is the text's, for the background
    }
}

void MenuLayer::startLoops() {
    if (m_light != nullptr) {
        // A full turn every 2 s. The loop is started once and then paused or resumed by
        // resetMagicNum, so hiding the light does not need a new action.
        m_light->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360.0f)));
    }
    if (m_adBg != nullptr) {
        // Up 10 and down 10 add up to zero, so the relative moves do not make the node drift,
        // however long the loop runs or wherever it is paused and resumed.
        m_adBg->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(2.0f, Vec2(0.0f, 10.0f)), engine::MoveBy::create(2.0f, Vec2(0.0f, -10.0f)))));
    }
}

// The mask fills the strip below the bar that the platform reports as its bottom inset. It is
// sized here but stays hidden until msgBannerShowed.
void MenuLayer::layOutBottom() {
    const float safeBottom = static_cast<float>(PlatformFunc::getSafeAreaBottomHeight());
    if (m_mask != nullptr) {
        m_mask->setContentSize(engine::Size(winWidth(), safeBottom));
    }
    if (m_bottom == nullptr) {
        return;
    }
    m_bottom->setPositionY(safeBottom + 2.0f);
    // The recorded height includes the gap and the inset: a bar 120 high over an inset of 34
    // stands at y = 36 and records 156. getMagicPositionY reads this number, so it must be updated
    // whenever the bar's resting place changes.
    GameData::getInstance()->setBottomLayerH(m_bottom->getContentSize().height + 2.0f + safeBottom);
}

// Spreads seven columns over the width and stores their world points in GameData, then measures
// how far a pile may reach down. The y changes are relative to the layout's own values, so this
// must run once per loaded layout; a second run would subtract the top inset again.
void MenuLayer::layOutTable() {
    GameData* data = GameData::getInstance();
    data->clearPlacePos();  // a rebuilt bar records the columns anew
    const float width = PlatformFunc::isChromeBook() ? UIHelper::getInstance()->getDefineHeight() : winWidth();
    // The stock node's width stands for the card width; without that node the card view's own size
    // is used, so the columns keep sensible gaps.
    const float w = m_hand != nullptr ? m_hand->getContentSize().width : CardNode::getCardSize().width;
    // Seven cards leave eight gaps, one at each side and six between. With a width of 1080 and
    // cards of 132, (1080 - 924) / 8 gives 19.5.
    const float gap = (width - 7.0f * w) / 8.0f;
    const float safeTop = PlatformFunc::getSafeAreaTopHeight();
    // Column k's x in its parent, from the layout's centre.
    auto columnX = [&](const engine::Node* node, int k) {
        const float centre = node->getParent() != nullptr ? node->getParent()->getContentSize().width / 2.0f : 0.0f;
        // Measured from the parent's middle so that a parent wider than the play width keeps the
        // columns centred. With a parent and width of 1080, cards of 132 and a gap of 19.5, column
        // 1 is at 85.5 and column 7 at 85.5 + 6 * 151.5 = 994.5, equally far from the two edges.
        return centre - width / 2.0f + gap + w / 2.0f + static_cast<float>(k - 1) * (w + gap);
    };
    auto place = [&](engine::Node* node, int k) {
        // x is computed afresh and the layout's x is dropped; y keeps the layout's value, lowered
        // by the top inset.
        node->setPosition(columnX(node, k), node->getPositionY() - safeTop);
    };
    if (m_top != nullptr) {
        m_top->setPositionY(m_top->getPositionY() - safeTop);  // the counters clear the notch too
    }
    for (int k = 1; k <= 7; ++k) {
        engine::Node* queue = m_queues[static_cast<std::size_t>(k - 1)];
        if (queue == nullptr) {
            continue;  // logged by the lookup; the views then use their default columns
        }
        place(queue, k);
        // Stored in world space because the users of these points may have other parents. The
        // points are added in column order, which placeHandAndCollects depends on when it indexes
        // them.
        data->addPlacePos(queue->getParent()->convertToWorldSpace(queue->getPosition()));
    }
    for (int i = 1; i <= 4; ++i) {
        if (engine::Node* collect = m_collects[static_cast<std::size_t>(i - 1)]) {
            // Foundations start over columns 1 to 4 and the stock over column 7, the right-handed
            // arrangement; msgLeftHand then sets their final places when the seven column points
            // are known.
            place(collect, i);
        }
    }
    if (m_hand != nullptr) {
        place(m_hand, 7);
    }
    // Room for a pile: from the top of the first column down to the bar's upper edge.
    if (m_queues[0] != nullptr && m_bottom != nullptr) {
        // Both ends are converted to world space before subtracting, since the column and the bar
        // have different parents or origins. A column at y = 1400 and a bar top at 156 give 1244;
        // the fraction is cut off by the cast.
        const float columnY = m_queues[0]->getParent()->convertToWorldSpace(m_queues[0]->getPosition()).y;
        const float barTop = m_bottom->convertToWorldSpace(Vec2(0.0f, m_bottom->getContentSize().height)).y;
        data->setPlaceSafeHeight(static_cast<int>(columnY - barTop));
    }
}

// [SECTION] Displays

void MenuLayer::setGameMode(EnterGameType mode) {
    // Both nodes are required because the background is sized from the text and the text is
    // centred in the background.
    if (m_modeTxt == nullptr || m_modeBg == nullptr) {
        return;
    }
    if (mode == ENTER_NONE) {
        // The old text is left in place; the next call with another mode shows the background
        // again.
        m_modeBg->setVisible(false);
        return;
    }
    switch (mode) {
        case ENTER_NEW:
            m_modeTxt->setString(getLocalString("New Deal"));
            break;
        case ENTER_WINNING:
            m_modeTxt->setString(getLocalString("main_winning"));
            break;
        case ENTER_RANDOM:
            m_modeTxt->setString(getLocalString("main_random"));
            break;
        case ENTER_DAILY: {
            const std::tm date = GameData::getInstance()->getGameDailyDate();
            char text[32];
            std::snprintf(text, sizeof text, "%d-%02d-%02d", date.tm_year, date.tm_mon, date.tm_mday);
            m_modeTxt->setString(text);
            break;
        }
        case ENTER_DAILY_2:
            m_modeTxt->setString(getLocalString("Daily 2 Deal"));
            break;
        case ENTER_DAILY_3:
            m_modeTxt->setString(getLocalString("Daily 3 Deal"));
            break;
        default:
            break;  // the text stays
    }
    m_modeBg->setVisible(true);
    // Must follow setString, since the width is that of the new text. The extra 20 leaves 10 on
    // each side: a text 140 wide gets a background of 160 and is centred at 80.
    const engine::Size bgSize(m_modeTxt->getContentSize().width + 20.0f, m_modeBg->getContentSize().height);
    m_modeBg->setContentSize(bgSize);
    m_modeTxt->setPosition(bgSize.width / 2.0f, bgSize.height / 2.0f);
}

// Scales up and back in 0.4 s in total and then calls `done`. Node must not be null and `done`
// must be callable; callers with nothing to do pass an empty lambda. A pulse that is cut short by
// a new one does not run its `done`.
void MenuLayer::pulse(engine::Node* node, std::function<void()> done) {
    node->stopActionByTag(kPulseActionTag);
    engine::Action* action = engine::Sequence::create(engine::ScaleTo::create(kPulseSeconds, kPulseScale),
                                                      engine::ScaleTo::create(kPulseSeconds, 1.0f),
                                                      engine::CallFunc::create(std::move(done)));
    // The tag lets a new pulse find and replace the old one, and lets refreshGold see that one is
    // under way, without touching the node's other actions.
    action->setTag(kPulseActionTag);
    node->runAction(action);
}

void MenuLayer::refreshGold(bool animate) {
    if (m_goldTxt == nullptr) {
        return;
    }
    // Reads the gold when it is called and not when it is created, so one pulse can cover several
    // changes: if the gold goes to 150 and then to 200 before the pulse ends, the label shows 200.
    auto update = [this] { m_goldTxt->setString(std::to_string(GameData::getInstance()->getGameGold())); };
    if (!animate) {
        update();
    } else if (m_goldTxt->getActionByTag(kPulseActionTag) == nullptr) {
        pulse(m_goldTxt, update);  // the value read when the pulse ends
    }
}

void MenuLayer::refreshStep() {
    if (m_stepTxt != nullptr) {
        m_stepTxt->setString(std::to_string(GameData::getInstance()->getStep()));
    }
}

void MenuLayer::refreshTime(int seconds) {
    if (m_timeTxt != nullptr) {
        // -1 is the marker for "use the stored time"; other values, including 0, are shown as
        // given.
        m_timeTxt->setString(FormatDate(seconds == -1 ? GameData::getInstance()->getTime() : seconds, false));
    }
}

// The time is shown as zero without asking GameData, while the step count is read from it, so the
// stored count has to be reset before this call for the label to show zero.
void MenuLayer::reset() {
    refreshStep();
    refreshTime(0);
}

void MenuLayer::setCollectVisible(bool visible) {
    if (m_autoBtn != nullptr) {
        m_autoBtn->setVisible(visible);
    }
}

// Without the button the answer is false, so callers need not know whether the layout has one.
bool MenuLayer::isCollectVisible() const { return m_autoBtn != nullptr && m_autoBtn->isVisible(); }

void MenuLayer::setRedTipVisible(bool visible) {
    if (m_red != nullptr) {
        m_red->setVisible(visible);
    }
}

// Switches hint, play, undo and magic together; the settings and theme buttons keep their state.
// Enabling is not symmetrical for undo, whose state then depends on the stored history.
void MenuLayer::setBtnEnabled(bool enabled) {
    for (engine::Button* button : {m_hintBtn, m_playBtn}) {
        if (button != nullptr) {
            button->setEnabled(enabled);
        }
    }
    if (enabled) {
        msgUpdateUndoBtn(nullptr);  // still off without an undo history
    } else {
        setUndoEnabled(false);
    }
    setMagicEnabled(enabled);
}

void MenuLayer::setUndoEnabled(bool enabled) {
    if (m_undoBtn != nullptr) {
        m_undoBtn->setEnabled(enabled);
    }
    if (m_undoIcon != nullptr) {
        // The icon is a separate sprite on the button, so its faded look is set here along with
        // the button's state.
        m_undoIcon->setOpacity(enabled ? 255 : kUndoOpacityOff);
    }
}

// [SECTION] Magic button

void MenuLayer::resetMagicNum() {
    // The stored count alone decides between two looks: from 1 up the number badge is shown, below
    // 1 the ad offer. Call this after each change of the count.
    const int n = GameData::getInstance()->getMagicNum();
    if (m_numTxt != nullptr) {
        m_numTxt->setString(std::to_string(n));
    }
    const bool offerAd = n < 1;
    if (offerAd) {
        // Taken before the visibility is changed below. It detects the step from hidden to
        // offered, so repeated calls with a count of 0 log the event once and not at each refresh.
        const bool wasHidden = (m_light != nullptr && !m_light->isVisible()) ||
                               (m_textValue != nullptr && !m_textValue->isVisible());
        if (wasHidden) {
            PlatformFunc::logFBNullParamEvent("e_rewarded_magic_show");
        }
    }
    for (engine::Node* node : {static_cast<engine::Node*>(m_light), static_cast<engine::Node*>(m_textValue),
                               static_cast<engine::Node*>(m_adBg)}) {
        if (node == nullptr) {
            continue;
        }
        node->setVisible(offerAd);
        if (offerAd) {
            // Resuming and pausing go with the visibility, so the endless loops from startLoops do
            // not run on hidden nodes and continue from where they stopped.
            node->resume();
        } else {
            node->pause();
        }
    }
    if (m_numBg != nullptr) {
        m_numBg->setVisible(!offerAd);
    }
}

void MenuLayer::refreshMagicNumAction() {
    // The number and the look are set before the pulse, so the badge already shows the new count
    // while it grows.
    resetMagicNum();
    if (m_numBg != nullptr) {
        pulse(m_numBg, [] {});
    }
}

void MenuLayer::setMagicEnabled(bool enabled) {
    if (m_magic != nullptr) {
        m_magic->setEnabled(enabled);
    }
}

// Gives the x in the parent's space of the button's centre, 10 from the edge when shown. For a
// window of 1080 and a button 100 wide the inset is 60, so the centre is at 60 on the left or 1020
// on the right; hidden, the inset is -140, which gives -140 or 1220, outside the window.
float MenuLayer::getMagicPositionX(bool shown) const {
    if (m_magic == nullptr) {
        return 0.0f;
    }
    const float half = m_magic->getContentSize().width * m_magic->getScaleX() / 2.0f;
    const bool left = GameData::getInstance()->getIsLeftHand();
    const float inset = 10.0f + half + (shown ? 0.0f : -kMagicHiddenShift);
    const float worldX = left ? inset : winWidth() - inset;
    return toParent(m_magic, Vec2(worldX, 0.0f)).x;
}

// Puts the button just above the bar, overlapping it by 5: with a recorded bottom height of 156
// and a button 100 high the centre is at 156 - 5 + 50 = 201. There is no null test; both callers
// return first when m_magic is null.
float MenuLayer::getMagicPositionY() const {
    const float half = m_magic->getContentSize().height * m_magic->getScaleY() / 2.0f;
    return toParent(m_magic, Vec2(0.0f, GameData::getInstance()->getBottomLayerH() - 5.0f + half)).y;
}

void MenuLayer::resetMagicPosition(bool shown) {
    if (m_magic == nullptr) {
        return;
    }
    // A slide still running would overwrite the position set on the next line. Stopping it also
    // drops its final callback, which is why the centre is recorded here as well.
    m_magic->stopActionByTag(kSlideActionTag);
    m_magic->setPosition(getMagicPositionX(shown), getMagicPositionY());
    GameData::getInstance()->setMagicPos(worldCentre(m_magic));
}

void MenuLayer::runMagicVisible() {
    if (m_magic == nullptr) {
        return;
    }
    // Derived from the bar and not from the button, so the two move the same way. It must be read
    // before the bar's own slide begins; runVisible calls this first for that reason.
    const bool show = !isShow();  // the bar is about to come in
    engine::FiniteTimeAction* move =
        engine::MoveTo::create(kSlideSeconds, Vec2(getMagicPositionX(show), getMagicPositionY()));
    // Coming in, the ease overshoots the target and settles; going out, it draws back a little
    // before leaving.
    engine::FiniteTimeAction* eased = show ? static_cast<engine::FiniteTimeAction*>(engine::EaseBackOut::create(move))
                                           : static_cast<engine::FiniteTimeAction*>(engine::EaseBackIn::create(move));
    // The position in GameData is updated after the move ends, so it holds the old place while the
    // button is sliding.
    engine::Action* action = engine::Sequence::create(
        eased, engine::CallFunc::create([this] { GameData::getInstance()->setMagicPos(worldCentre(m_magic)); }));
    action->setTag(kSlideActionTag);
    m_magic->runAction(action);
}

// [SECTION] Bottom bar

bool MenuLayer::isShow() const { return m_bottom == nullptr || m_bottom->getPositionY() >= 0.0f; }

// The hidden place takes the mode label into account, because it stands above the bar. With a bar
// of 120 and a label of 40 the result is -170: the label starts 5 above the bar and its top ends
// at -5, just out of sight. isShow relies on this value being negative and the shown one not.
float MenuLayer::getMenuBgPositionY(bool shown) const {
    if (shown) {
        return static_cast<float>(PlatformFunc::getSafeAreaBottomHeight()) + 4.0f;
    }
    const float barHeight = m_bottom != nullptr ? m_bottom->getContentSize().height : 0.0f;
    const float modeHeight = m_modeBg != nullptr ? m_modeBg->getContentSize().height : 0.0f;
    return -barHeight - modeHeight - 10.0f;
}

// Moves the bar at once and does not stop a slide; a caller that may interrupt one has to stop it
// first, as setForcedShow does.
void MenuLayer::setMenuBgPosition(bool shown) {
    if (m_bottom != nullptr) {
        m_bottom->setPositionY(getMenuBgPositionY(shown));
    }
}

void MenuLayer::runVisible() {
    // A request during a slide is dropped. isShow judges by the bar's current y, and halfway
    // through a slide that would not tell which way the bar is going.
    const bool sliding = (m_bottom != nullptr && m_bottom->getActionByTag(kSlideActionTag) != nullptr) ||
                         (m_magic != nullptr && m_magic->getActionByTag(kSlideActionTag) != nullptr);
    if (sliding || m_bottom == nullptr) {
        return;
    }
    const bool show = !isShow();
    runMagicVisible();
    // The bar keeps its x; only y changes. The tag set below marks the slide for the test above
    // and for the code that interrupts it.
    engine::FiniteTimeAction* move =
        engine::MoveTo::create(kSlideSeconds, Vec2(m_bottom->getPositionX(), getMenuBgPositionY(show)));
    engine::Action* action = show ? static_cast<engine::Action*>(engine::EaseBackOut::create(move))
                                  : static_cast<engine::Action*>(engine::EaseBackIn::create(move));
    action->setTag(kSlideActionTag);
    m_bottom->runAction(action);
}

// Ends any slide and puts the bar and the magic button in their shown places without animation,
// whatever state they were in.
void MenuLayer::setForcedShow() {
    if (m_bottom != nullptr) {
        m_bottom->stopActionByTag(kSlideActionTag);
    }
    setMenuBgPosition(true);
    resetMagicPosition(true);
}

// [SECTION] Messages

void MenuLayer::msgUpdateUndoBtn(engine::Ref*) {
    // An empty or absent history turns undo off. The state is read from storage each time, so
    // whoever changes the history has to store it before posting the message.
    setUndoEnabled(!engine::UserDefault::getInstance()->getStringForKey(kUndosKey, "").empty());
}

// Needs m_bottom; msgLeftHand tests it before the call.
void MenuLayer::placeSideButtons(bool leftHand) {
    const float width = m_bottom->getContentSize().width;
    engine::Node* const buttons[] = {m_setBtn, m_themeBtn, m_hintBtn, m_undoBtn};
    // Matches `buttons` index by index. The play label, m_labels[2], is missing because the play
    // button does not change sides.
    engine::Node* const labels[] = {m_labels[0], m_labels[1], m_labels[3], m_labels[4]};
    for (std::size_t i = 0; i < 4; ++i) {
        // On a bar 1000 wide the settings button moves from 100 to 900 and undo from 900 to 100,
        // so the whole order is reversed.
        const float fraction = leftHand ? 1.0f - kSideFractions[i] : kSideFractions[i];
        for (engine::Node* node : {buttons[i], labels[i]}) {
            if (node != nullptr) {
                node->setPositionX(width * fraction);
            }
        }
    }
    if (m_modeBg != nullptr) {
        const float y = m_bottom->getContentSize().height + 5.0f;
        // The anchor is at the label's outer edge, so when setGameMode widens the background it
        // grows towards the middle and keeps its 5 from the bar's edge.
        m_modeBg->setAnchorPoint(Vec2(leftHand ? 1.0f : 0.0f, 0.0f));
        m_modeBg->setPosition(leftHand ? width - 5.0f : 5.0f, y);
    }
}

void MenuLayer::placeCounters(bool leftHand) {
    const float width = winWidth();
    if (m_gold != nullptr) {
        // The fractions mirror each other: in a window of 1080 gold is at 194.4 and moves at
        // 885.6, exchanged for the left hand. They are world points, converted because the parent
        // may have another origin.
        m_gold->setPositionX(toParent(m_gold, Vec2(width * (leftHand ? 0.82f : 0.18f), 0.0f)).x);
    }
    if (m_move != nullptr) {
        m_move->setPositionX(toParent(m_move, Vec2(width * (leftHand ? 0.18f : 0.82f), 0.0f)).x);
    }
    if (m_goldIcon != nullptr) {
        // Recorded after the counter has moved, since the icon moves with it; taken earlier, the
        // point would be on the old side.
        GameData::getInstance()->setTopGoldPos(worldCentre(m_goldIcon));
    }
}

void MenuLayer::placeHandAndCollects(bool leftHand) {
    const std::vector<Vec2>& places = GameData::getInstance()->getPlacePosVec();
    // Columns 1 to 7 are indexed below, so a shorter list, as when a queue node was missing,
    // leaves the nodes where layOutTable put them.
    if (places.size() < 7) {
        return;
    }
    auto above = [&](engine::Node* node, int column) {
        if (node != nullptr) {
            const Vec2& place = places[static_cast<std::size_t>(column - 1)];
            node->setPosition(toParent(node, Vec2(place.x, place.y + kRowAboveColumn)));
        }
    };
    above(m_hand, leftHand ? 1 : 7);
    for (int i = 1; i <= 4; ++i) {
        // Mirrored with 8 - i: left-handed, foundation 1 goes over column 7 and foundation 3 over
        // column 5, while foundation 4 stays over column 4. The stock takes the opposite end, so
        // the two groups do not meet.
        above(m_collects[static_cast<std::size_t>(i - 1)], leftHand ? 8 - i : i);
    }
}

void MenuLayer::msgLeftHand(engine::Ref*) {
    const bool leftHand = GameData::getInstance()->getIsLeftHand();
    if (m_bottom != nullptr) {
        placeSideButtons(leftHand);
    }
    // Keeps the button hidden if the bar is hidden; changing the hand must not bring it back
    // alone.
    resetMagicPosition(isShow());
    placeCounters(leftHand);
    placeHandAndCollects(leftHand);
}

void MenuLayer::msgSetMenuVisible(engine::Ref* sender) {
    // dynamic_cast gives null both for a null sender and for another type, and each then counts as
    // 0. So a plain message toggles the bar, while a MessageInfo with a nonzero value forces it to
    // be shown.
    const auto* info = dynamic_cast<const MessageInfo*>(sender);
    const int value = info != nullptr ? info->getValue() : 0;
    engine::log("Korrath MenuLayer::msgSetMenuVisible menu is show = %d", value);
    if (value == 0) {
        runVisible();
    } else {
        setForcedShow();
    }
}

void MenuLayer::msgBannerShowed(engine::Ref*) {
    m_bannerShowed = true;
    stopAllActions();
    const float safeBottom = static_cast<float>(PlatformFunc::getSafeAreaBottomHeight());
    if (m_bottom != nullptr) {
        // The slides run on the bar and the magic button and not on this layer, so they are
        // stopped on those nodes: here for the bar, and in resetMagicPosition for the button.
        m_bottom->stopActionByTag(kSlideActionTag);
        // With a bar of 120 and an inset of 34 this records 162 while the bar stands at 38 with
        // its top at 158, so 4 is left above it. It replaces the value from layOutBottom.
        GameData::getInstance()->setBottomLayerH(m_bottom->getContentSize().height + safeBottom + 8.0f);
        m_bottom->setPositionY(safeBottom + 4.0f);
    }
    if (m_mask != nullptr) {
        m_mask->setContentSize(engine::Size(winWidth(), safeBottom));  // the banner's height is known now
        m_mask->setVisible(true);
    }
    // Comes after the new bottom height is stored, because the button's y is computed from it.
    resetMagicPosition(true);
    // Posted last, so that observers who read GameData during the message find the new bottom
    // height and magic position.
    engine::NotificationCenter::getInstance()->postNotification(kMsgRefreshCardQueue);
}

void MenuLayer::msgAwardMagic(engine::Ref*) { refreshMagicNumAction(); }

void MenuLayer::msgChangeGameGold(engine::Ref*) { refreshGold(true); }

void MenuLayer::msgChangeLanguage(engine::Ref* sender) {
    BaseLayer::msgChangeLanguage(sender);
    // The mode label is not registered with addMultiLangText, because its text depends on the
    // mode; it is set again here, which also refits the background to the new width.
    setGameMode(GameData::getInstance()->getGameMode());
}

// [SECTION] Buttons

void MenuLayer::onClickShop(engine::Ref*) {
    AudioHandler::getInstance()->playClickSound();
    LayerHandler::getInstance()->open(DIALOG_SHOP, 1);
}

void MenuLayer::onClickMagic(engine::Ref*) {
    PlatformFunc::logFBNullParamEvent("e_game_magic_click");
    const bool firstRound = UDManager::getInstance()->getIsFirstRound();
    // Without a charge the click leads to an ad or a toast and returns. It does not use the magic:
    // a viewed ad adds a charge, and another click is needed to spend it.
    if (GameData::getInstance()->getMagicNum() < 1) {
        PlatformFunc::logFBNullParamEvent("e_rewarded_magic_click");
        if (firstRound) {
            PlatformFunc::logFBNullParamEvent("e_fisrt_magic_ad_click");
        }
        SdkTools* ads = SdkTools::getInstance();
        if (ads->isRewardAdLoaded()) {
            engine::RefPtr<MenuLayer> self(this);  // the ad answers later; keep the bar alive until then
            ads->showRewardAd([self] { self->onRewardAdViewed(); }, nullptr);
        } else {
            LayerHandler::getInstance()->showToast(kNoAdsToast);
        }
        return;
    }
    if (firstRound) {
        PlatformFunc::logFBNullParamEvent("e_first_magic_click");
    }
    // The count is not lowered here; the message just asks for the magic to be used.
    engine::NotificationCenter::getInstance()->postNotification(kMsgGameUseMagic);
}

void MenuLayer::onRewardAdViewed() {
    // Raised before the display is chosen, so both the direct refresh and the later message find
    // the new count in GameData.
    GameData::getInstance()->updateMagic(1);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr || scene->getChildByName(RewardEffectLayer::kNodeName) == nullptr) {
        engine::log("Korrath MenuLayer::onRewardAdViewed no reward effect layer, the count is shown at once");
        refreshMagicNumAction();  // the effect would post "msg_game_get_magic" when it lands
        return;
    }
    // The badge is not refreshed on this path yet; that happens when kMsgGameGetMagic reaches
    // msgAwardMagic, so the number changes together with the effect.
    LayerHandler::getInstance()->showEffect(REWARD_MAGIC, 1, 1, nullptr);
}

void MenuLayer::onClickSet(engine::Ref*) {
    PlatformFunc::logFBNullParamEvent("e_game_set_click");
    AudioHandler::getInstance()->playClickSound();
    LayerHandler::getInstance()->open(DIALOG_SETTING);
}

void MenuLayer::onClickTheme(engine::Ref*) {
    PlatformFunc::logFBNullParamEvent("e_game_theme_click");
    AudioHandler::getInstance()->playClickSound();
    LayerHandler::getInstance()->open(DIALOG_THEMES);
}

void MenuLayer::onClickGame(engine::Ref*) {
    PlatformFunc::logFBNullParamEvent("e_game_game_click");
    AudioHandler::getInstance()->playSound(kGameWindowSound);
    LayerHandler::getInstance()->open(DIALOG_GAME_CTRL);
}

void MenuLayer::onClickHint(engine::Ref*) {
    PlatformFunc::logFBNullParamEvent("e_game_hint_click");
    AudioHandler::getInstance()->playClickSound();
    AudioHandler::getInstance()->playSound(kHintSound);
    engine::NotificationCenter::getInstance()->postNotification(kMsgGameTip);
}

void MenuLayer::onClickUndo(engine::Ref*) {
    // Clearing the flag here uses it up: one long press cancels one click, and the next click
    // undoes as usual.
    if (m_undoLongPressed) {  // this press already undid
        m_undoLongPressed = false;
        return;
    }
    PlatformFunc::logFBNullParamEvent("e_game_undo_click");
    engine::NotificationCenter::getInstance()->postNotification(kMsgGameUndo);
}

void MenuLayer::onLongTouchUndo() {
    // Set before the post, so the flag already stands while the observers handle the undo.
    m_undoLongPressed = true;
    engine::NotificationCenter::getInstance()->postNotification(kMsgGameUndo);
}

void MenuLayer::onUndoTouch(engine::Ref* sender, int type) {
    auto* button = static_cast<engine::Widget*>(sender);
    auto scaleTo = [button](float scale) {
        // Press and release share one tag, so a quick release replaces the shrinking action and
        // the two do not pull the scale in different directions.
        button->stopActionByTag(kPressEffectActionTag);
        engine::Action* action = engine::ScaleTo::create(kPressScaleSeconds, scale);
        action->setTag(kPressEffectActionTag);
        button->runAction(action);
    };
    switch (static_cast<engine::Widget::TouchEventType>(type)) {
        case engine::Widget::TouchEventType::Began:
            // Clears what an earlier press may have left behind when no click followed it;
            // otherwise the next short click would be ignored.
            m_undoLongPressed = false;
            scaleTo(m_pressBaseScale - kPressScaleDelta);
            // The keyed timer fires once if the finger stays down for kLongPressSeconds. The key
            // is what lets the two ending cases below cancel it.
            scheduleOnce([this](float) { onLongTouchUndo(); }, kLongPressSeconds, kLongPressKey);
            break;
        case engine::Widget::TouchEventType::Moved:
            break;
        case engine::Widget::TouchEventType::Ended:
            // A release before the delay cancels the long press, leaving the undo to the click.
            // The flag is deliberately left as it is, since onClickUndo still has to see it.
            unschedule(kLongPressKey);
            scaleTo(m_pressBaseScale);
            break;
        case engine::Widget::TouchEventType::Canceled:
            unschedule(kLongPressKey);
            // Unlike after a normal release, the flag is cleared, so a cancelled long press does
            // not swallow a later click.
            m_undoLongPressed = false;
            scaleTo(m_pressBaseScale);
            break;
    }
}

void MenuLayer::onClickCollect(engine::Ref*) {
    AudioHandler::getInstance()->playClickSound();
    // The button stays visible here; showing and hiding it is done through setCollectVisible.
    engine::NotificationCenter::getInstance()->postNotification(kMsgGameClickCollect);
}
