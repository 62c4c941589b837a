/*
 * Tests the menu bar of the game table as a player meets it: displays, the wand button, taps and
 * long presses, layout for either hand, and sliding in and out. The fixture puts the bar on a
 * plain node that takes the place of the play layer, records platform calls in a fake host and
 * counts the game messages the bar posts. Most checks set the shared game data, trigger the bar by
 * a tap, a call or a message, and then compare nodes, recorded calls and counts. Because that data
 * and the host are shared across tests, set-up brings them to known values and tear-down puts back
 * those the tests change.
 */
#include "app/MenuLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "deal/DealMessages.h"
#include "deal/UndoManager.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "model/CollectCardArea.h"
#include "model/HandCardArea.h"
#include "model/PlaceCardArea.h"
#include "platform/AdSdk.h"
#include "platform/PlatformFunc.h"
#include "platform/PlatformMessages.h"
#include "platform/RecordingHost.h"
#include "platform/SdkTools.h"
#include "play/PlayMessages.h"
#include "player/GameData.h"
#include "player/UDManager.h"
#include "ui/DialogTestSupport.h"
#include "ui/NodeEx.h"
#include "ui/UIHelper.h"
#include "util/MessageInfo.h"
#include "util/ResourceHandler.h"
#include "view/CardNode.h"
#include "view/UICollectCardArea.h"
#include "view/UICollectCardQueue.h"
#include "view/UIHandCardArea.h"
#include "view/UIHandCloseCardQueue.h"
#include "view/UIPlaceCardArea.h"
#include "view/UIPlaceCardQueue.h"
#include "view/ViewMessages.h"

namespace {

using engine::Vec2;

/// The world point at the centre of the node's box.
Vec2 worldCentre(const engine::Node* node) {
    // Works from the box and not from the node's position, so the result is the middle of the node
    // whatever its anchor point, scale or parents are.
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2.0f, size.height / 2.0f));
}

// Messages counted by the fixture. A message left out of this list is never observed, and posted()
// would report 0 for it.
const char* const kCountedMessages[] = {kMsgGameTip, kMsgGameUndo, kMsgGameUseMagic, kMsgGameClickCollect,
                                        kMsgRefreshCardQueue};

class MenuLayerTest : public uitest::UiSceneTest {
protected:
    void SetUp() override {
        uitest::UiSceneTest::SetUp();
        // The host goes in before the SDK tools start and before the bar is built, so that their
        // calls land in the recorder.
        m_host = std::make_shared<RecordingHost>();
        m_host->chromeBook = false;
        PlatformFunc::setHost(m_host);
        SdkTools::getInstance()->init();
        // Sheets first, then the card size, then the bar, which is built last of all.
        ResourceHandler::getInstance()->toloadPlistWithFileName("GameScene");
        ResourceHandler::getInstance()->toloadPlistWithFileName("cards");
        CardNode::setCardScaleAndSize();
        GameData* data = GameData::getInstance();
        data->setIsLeftHand(false);
        // The argument is a change and not a new value: subtracting the present number leaves zero
        // wands.
        data->updateMagic(-data->getMagicNum());
        data->setGameMode(ENTER_RANDOM);
        UDManager::getInstance()->setIsFirstRound(false);
        // An empty history is the starting point on which the undo tests rely.
        UndoManager::getInstance()->reset();
        for (const char* name : kCountedMessages) {
            // Registered with the fixture as the observer, so one call in tear-down removes them
            // all. The name is a pointer to constant text and is captured by value, so it outlives
            // the loop.
            engine::NotificationCenter::getInstance()->addObserver(this, name, [this, name](engine::Ref*) { ++m_posted[name]; });
        }
        // The bar hangs on this node, so a test can put its own listeners or card views under the
        // bar, and build() can swap the bar alone.
        m_play = engine::Node::create();
        m_scene->addChild(m_play);
        build();
    }
    void TearDown() override {
        // The counting lambdas hold the fixture pointer, so they go before the nodes are removed
        // and before the fixture dies.
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        m_scene->removeAllChildren();
        AdSdk::getInstance()->init();  // drops a pending ad answer that keeps a bar alive
        SdkTools::getInstance()->init();
        PlatformFunc::setHost(nullptr);
        // Notch height, safe area and hand are global settings; left as a test set them, they
        // would shift the layout in the next one.
        PlatformFunc::getInstance()->setTopNotchHeight(0);
        PlatformFunc::setSafeAreaBottomProvider(nullptr);
        GameData::getInstance()->setIsLeftHand(false);
        ResourceHandler::getInstance()->unloadPlistWithFileName("cards");
        ResourceHandler::getInstance()->unloadPlistWithFileName("GameScene");
        uitest::UiSceneTest::TearDown();
    }

    /// A new bar in place of the current one (as the play layer builds it, at depth 100).
    void build() {
        // Null just on the first call, from set-up. Later calls remove the old bar first, so that
        // two bars never answer the same message.
        if (m_menu != nullptr) {
            m_menu->removeFromParent();
        }
        m_menu = MenuLayer::create();
        ASSERT_NE(m_menu, nullptr);
        m_play->addChild(m_menu, 100);
        // Drops what the host recorded while the bar was created, such as the show event of the
        // wand offer, so events() begins empty.
        m_host->calls.clear();
    }

    // Finds a node by path. The first part is searched for by name in the whole tree and the rest
    // is followed down from there: "magic/numbg/txt" seeks "magic" and then takes "numbg/txt"
    // below it. A node of another type than T comes back as null.
    template <class T = engine::Node>
    T* node(const std::string& path) const {
        const std::size_t slash = path.find('/');
        engine::Node* first = UIHelper::seekNodeByName(m_menu->getCsbRoot(), path.substr(0, slash));
        // Without a slash the substring above is the whole path, and the node found by name is the
        // answer.
        engine::Node* found = slash == std::string::npos ? first : NodeEx::findPath(first, path.substr(slash + 1));
        return dynamic_cast<T*>(found);
    }
    std::string text(const std::string& path) const {
        const auto* label = node<engine::Text>(path);
        // A missing label gives a text that no check expects, so the comparison fails readably
        // instead of using a null pointer.
        return label != nullptr ? label->getString() : "(missing)";
    }
    void tapNode(const std::string& path) {
        engine::Node* target = node(path);
        ASSERT_NE(target, nullptr) << path;
        // A real touch at the centre, so whatever lies on top there gets it; this differs from
        // calling the click handler directly.
        m_harness.tap(worldCentre(target));
    }
    // The recorded calls in order, as full strings; event() below builds the matching text.
    std::vector<std::string> events() const { return m_host->callsStartingWith("logFBNullParamEvent"); }
    // Looking up a name that was never posted inserts it with 0, which is why the method is not
    // const.
    int posted(const char* name) { return m_posted[name]; }
    bool toastShown() const { return m_scene->getChildByName(LayerHandler::kToastLayerName) != nullptr; }

    std::shared_ptr<RecordingHost> m_host;
    engine::Node* m_play = nullptr;
    MenuLayer* m_menu = nullptr;
    std::map<std::string, int> m_posted;
};

// For "e_game_hint_click" this gives "logFBNullParamEvent(e_game_hint_click)", the form in which
// the host records the call.
std::string event(const char* name) { return std::string("logFBNullParamEvent(") + name + ")"; }

// [SECTION] Displays

TEST_F(MenuLayerTest, UndoButtonIsEnabledExactlyWhileTheStoredUndoHistoryIsNotEmpty) {
    engine::Button* undo = node<engine::Button>("undoBtn");
    engine::Node* icon = node("undoBtn/icon");
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(undo->isEnabled());
    // 127 of 255 is about half: the icon is dimmed along with the disabled button.
    EXPECT_EQ(icon->getOpacity(), 127);
    UndoInfo move;
    move.fromArea = CARD_AREA_PLACE;
    move.toArea = CARD_AREA_COLLECT;
    move.cardsNum = 1;
    UndoManager::getInstance()->pushBack(move);  // writes "key_play_undos" and posts "msg_game_undo_btn"
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(icon->getOpacity(), 255);
    // The switch can turn the button off in spite of a stored move; turning it on again brings it
    // back because the history still holds that move.
    m_menu->setBtnEnabled(false);
    EXPECT_FALSE(undo->isEnabled());
    m_menu->setBtnEnabled(true);
    EXPECT_TRUE(undo->isEnabled());
    // Takes away the one stored move, and the button must follow without any call to the bar.
    UndoManager::getInstance()->pop();
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(icon->getOpacity(), 127);
    m_menu->setBtnEnabled(true);  // no history: stays off
    EXPECT_FALSE(undo->isEnabled());
}

TEST_F(MenuLayerTest, TimeShowsMinutesAndSecondsBelowAnHourAndHoursFromThen) {
    // Both sides of each change of format: 3599 is 59 minutes and 59 seconds, 3600 brings in the
    // hours. 36061 is 10 hours, 1 minute and 1 second.
    const std::pair<int, const char*> cases[] = {{0, "00:00"}, {61, "01:01"}, {3599, "59:59"}, {3600, "01:00:00"},
                                                 {36000 + 61, "10:01:01"}};
    for (const auto& [seconds, expected] : cases) {
        m_menu->refreshTime(seconds);
        EXPECT_EQ(text("time/txt"), expected) << seconds;
    }
    m_menu->reset();
    EXPECT_EQ(text("time/txt"), "00:00");
}

TEST_F(MenuLayerTest, ModeLabelNamesTheGameKindAndItsBackgroundFitsTheText) {
    // The daily mode shows this date with month and day padded to two digits, 2024-03-09.
    GameData::getInstance()->setGameDailyDate(2024, 3, 9);
    // The order matters: the last entry expects the text left by the one before it, so the replay
    // case must come straight after the Draw 3 case.
    const std::pair<EnterGameType, const char*> cases[] = {
        {ENTER_NEW, "New Deal"},           {ENTER_WINNING, "Winning Deal"},
        {ENTER_RANDOM, "Random Deal"},     {ENTER_DAILY, "2024-03-09"},
        {ENTER_DAILY_2, "Daily Deal (Hard)"}, {ENTER_DAILY_3, "Daily Deal (Draw 3)"},
        {ENTER_REPLAY, "Daily Deal (Draw 3)"},  // other kinds keep the text
    };
    engine::Node* background = node("modeBg");
    engine::Text* label = node<engine::Text>("modeBg/modeTxt");
    ASSERT_NE(background, nullptr);
    ASSERT_NE(label, nullptr);
    for (const auto& [mode, expected] : cases) {
        m_menu->setGameMode(mode);
        EXPECT_EQ(label->getString(), expected) << mode;
        EXPECT_TRUE(background->isVisible()) << mode;
        // The width is measured anew for each text: the label's own width plus 20, with the label
        // placed at half of the result.
        EXPECT_FLOAT_EQ(background->getContentSize().width, label->getContentSize().width + 20.0f) << mode;
        EXPECT_FLOAT_EQ(label->getPositionX(), background->getContentSize().width / 2.0f) << mode;
    }
    m_menu->setGameMode(ENTER_NONE);
    EXPECT_FALSE(background->isVisible());
}

TEST_F(MenuLayerTest, GoldPulsesBeforeShowingTheNewBalance) {
    GameData::getInstance()->setGameGold(120);
    // Without the pulse the balance shows at once, which gives the later steps a known start.
    m_menu->refreshGold(false);
    EXPECT_EQ(text("gold/txt"), "120");
    GameData::getInstance()->addGameGold(5);
    // The balance is 125 now, but the label keeps 120 until the pulse is over.
    engine::NotificationCenter::getInstance()->postNotification(kMsgGameAddGold);
    m_harness.stepSeconds(0.2f);
    EXPECT_EQ(text("gold/txt"), "120");  // still pulsing
    EXPECT_GT(node("gold/txt")->getScale(), 1.0f);
    // Raises the balance to 130 in the middle of the pulse. The label goes from 120 straight to
    // 130, so the value is read when the text is set and not when the pulse starts.
    GameData::getInstance()->addGameGold(5);
    m_menu->refreshGold(true);  // ignored: the running pulse shows the newest value
    // Half a second in all since the message; by then the scale is back at 1. A second pulse
    // started by the call above would still be running.
    m_harness.stepSeconds(0.3f);
    EXPECT_EQ(text("gold/txt"), "130");
    EXPECT_FLOAT_EQ(node("gold/txt")->getScale(), 1.0f);
}

// [SECTION] Magic button

TEST_F(MenuLayerTest, WithoutWandsTheButtonOffersAnAdAndWithWandsItShowsTheCount) {
    engine::Node* light = node("magic/light");
    engine::Node* badge = node("magic/numbg");
    ASSERT_NE(light, nullptr);
    ASSERT_NE(badge, nullptr);
    // The fixture left no wands, so the bar starts out offering the ad.
    EXPECT_TRUE(light->isVisible());
    EXPECT_TRUE(node("magic/Text_Value")->isVisible());
    EXPECT_TRUE(node("magic/adbg")->isVisible());
    EXPECT_FALSE(badge->isVisible());
    GameData::getInstance()->updateMagic(2);
    engine::NotificationCenter::getInstance()->postNotification(kMsgGameGetMagic);
    EXPECT_FALSE(light->isVisible());
    EXPECT_FALSE(node("magic/adbg")->isVisible());
    // The light is paused as well as hidden, and it has to be resumed when the offer returns, as
    // checked further down.
    EXPECT_TRUE(light->isPaused());
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(text("magic/numbg/txt"), "2");
    m_harness.stepSeconds(0.2f);
    EXPECT_GT(badge->getScale(), 1.0f);  // the badge pulses
    // Back to zero wands by a change of -2. The calls are cleared next so that the show event
    // counted belongs to the return of the offer.
    GameData::getInstance()->updateMagic(-2);
    m_host->calls.clear();
    m_menu->resetMagicNum();
    EXPECT_TRUE(light->isVisible());
    EXPECT_FALSE(light->isPaused());
    EXPECT_EQ(events(), std::vector<std::string>{event("e_rewarded_magic_show")});
    // The event marks the change from count to offer; a refresh that changes nothing must leave
    // the total at one.
    m_menu->resetMagicNum();  // already offering: not logged again
    EXPECT_EQ(events().size(), 1u);
}

TEST_F(MenuLayerTest, PressingTheWandWithoutWandsOrAdShowsTheToastAndNothingElse) {
    // In the first round a press without wands logs a third event besides the two usual ones.
    UDManager::getInstance()->setIsFirstRound(true);
    tapNode("magic");
    EXPECT_TRUE(toastShown());
    EXPECT_EQ(events(), (std::vector<std::string>{event("e_game_magic_click"), event("e_rewarded_magic_click"),
                                                  event("e_fisrt_magic_ad_click")}));
    // The same wait as in the test with a loaded ad, where the ad has been shown by then; here the
    // list of ad calls must remain empty.
    m_harness.stepSeconds(0.3f);
    EXPECT_TRUE(m_host->callsStartingWith("showRewardAd").empty());
    EXPECT_EQ(posted(kMsgGameUseMagic), 0);
    EXPECT_EQ(GameData::getInstance()->getMagicNum(), 0);
    EXPECT_FALSE(handler()->isShow());
}

TEST_F(MenuLayerTest, PressingTheWandWithAWandPostsUseMagicAndSpendsNothingItself) {
    GameData::getInstance()->updateMagic(1);
    // The count was changed directly in the data, so the bar has to be told to show it.
    m_menu->resetMagicNum();
    tapNode("magic");
    // The bar just asks for the wand to be used. The number stays at 1, since taking it off is
    // left to whoever handles the message.
    EXPECT_EQ(posted(kMsgGameUseMagic), 1);
    EXPECT_EQ(GameData::getInstance()->getMagicNum(), 1);
    EXPECT_FALSE(toastShown());
    EXPECT_EQ(events(), std::vector<std::string>{event("e_game_magic_click")});
    // With the button disabled the second tap must not add to the count, which therefore stays at
    // 1.
    m_menu->setMagicEnabled(false);
    tapNode("magic");
    EXPECT_EQ(posted(kMsgGameUseMagic), 1);
}

TEST_F(MenuLayerTest, WithALoadedAdTheWandShowsItAndAViewedAdGivesOneWand) {
    // The fake host now reports an ad as ready, which sends the same tap down the other branch: an
    // ad and no toast.
    m_host->rewardLoaded = true;
    tapNode("magic");
    m_harness.stepSeconds(0.3f);
    EXPECT_EQ(m_host->callsStartingWith("showRewardAd"), std::vector<std::string>{"showRewardAd()"});
    EXPECT_FALSE(toastShown());
    // Called directly in place of the ad's own answer. That answer is still pending afterwards,
    // which is one reason tear-down starts the ad SDK afresh.
    m_menu->onRewardAdViewed();  // no effect layer in this scene: the count is shown at once
    EXPECT_EQ(GameData::getInstance()->getMagicNum(), 1);
    EXPECT_EQ(text("magic/numbg/txt"), "1");
    EXPECT_TRUE(node("magic/numbg")->isVisible());
}

// [SECTION] Buttons

TEST_F(MenuLayerTest, EachButtonPostsOrOpensWhatItStandsFor) {
    // Test dialogs are registered under the real names, so the buttons can open them without the
    // shop, settings or themes being built.
    for (DialogName name : {DIALOG_SHOP, DIALOG_SETTING, DIALOG_THEMES, DIALOG_GAME_CTRL}) {
        uitest::registerTestDialog(name);
    }
    // The undo button is disabled without history and would ignore its tap in the table below.
    UndoInfo move;
    move.cardsNum = 1;
    UndoManager::getInstance()->pushBack(move);
    // Makes the collect button visible so that it can be tapped.
    m_menu->setCollectVisible(true);
    struct Case {
        const char* node;
        int dialog;  // 0: none
        int param;
        const char* message;  // null: none
        const char* event;    // null: none
    };
    // Both sides are listed for each button: what it opens or posts, and the event it logs. The
    // gold and collect buttons log none.
    const Case cases[] = {
        {"gold", DIALOG_SHOP, 1, nullptr, nullptr},
        {"setBtn", DIALOG_SETTING, -1, nullptr, "e_game_set_click"},
        {"themeBtn", DIALOG_THEMES, -1, nullptr, "e_game_theme_click"},
        {"playBtn", DIALOG_GAME_CTRL, -1, nullptr, "e_game_game_click"},
        {"hintBtn", 0, 0, kMsgGameTip, "e_game_hint_click"},
        {"undoBtn", 0, 0, kMsgGameUndo, "e_game_undo_click"},
        {"autoBtn", 0, 0, kMsgGameClickCollect, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        // Counts and calls start from nothing for each button, so the checks below are exact and
        // not running totals.
        m_posted.clear();
        m_host->calls.clear();
        tapNode(c.node);
        if (c.dialog != 0) {
            EXPECT_TRUE(handler()->isOpen(static_cast<DialogName>(c.dialog)));
            const uitest::TestDialog* dialog = testDialog(static_cast<DialogName>(c.dialog));
            ASSERT_NE(dialog, nullptr);
            // The parameter tells the dialog how it was opened: the shop gets 1 from the gold
            // button, the other dialogs get -1.
            EXPECT_EQ(dialog->getDialogParam(), c.param);
        } else {
            EXPECT_FALSE(handler()->isShow());
        }
        for (const char* name : kCountedMessages) {
            // The expected message must come exactly once and all the others not at all, so a
            // button that posts one message too many fails too.
            EXPECT_EQ(posted(name), c.message != nullptr && std::string(name) == c.message ? 1 : 0) << name;
        }
        EXPECT_EQ(events(), c.event != nullptr ? std::vector<std::string>{event(c.event)} : std::vector<std::string>{});
        // The dialog has to be gone before the next case, or it would lie over the bar and take
        // the tap.
        handler()->closeAll();
        m_harness.stepSeconds(0.5f);
    }
}

TEST_F(MenuLayerTest, ALongPressOnUndoUndoesOnceWithoutTheClickEvent) {
    UndoInfo move;
    move.cardsNum = 1;
    UndoManager::getInstance()->pushBack(move);
    const Vec2 point = worldCentre(node("undoBtn"));
    ASSERT_TRUE(m_harness.touchBegan(point));
    // After 0.3 s the press is still too short; after 0.7 s in all it has acted. The threshold
    // lies somewhere between the two.
    m_harness.stepSeconds(0.3f);
    EXPECT_EQ(posted(kMsgGameUndo), 0);
    m_harness.stepSeconds(0.4f);
    EXPECT_EQ(posted(kMsgGameUndo), 1);
    // Letting go must not count as a click on top of the long press, or one gesture would undo two
    // moves.
    m_harness.touchEnded(point);
    EXPECT_EQ(posted(kMsgGameUndo), 1);
    EXPECT_TRUE(events().empty());
    // The long press leaves no mark behind: this tap brings the total to 2 and logs the click
    // event once.
    m_harness.tap(point);  // the next tap is an ordinary one
    EXPECT_EQ(posted(kMsgGameUndo), 2);
    EXPECT_EQ(events(), std::vector<std::string>{event("e_game_undo_click")});
}

TEST_F(MenuLayerTest, TouchesOnTheTableReachThePlayLayerUnderTheBar) {
    int taken = 0;
    // The listener sits on the node that holds the bar. The bar is drawn above that node and is
    // offered a touch first, so the listener hears just what the bar lets through.
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [&taken](engine::Touch*, engine::Event*) {
        ++taken;
        // Returning true claims the touch, which is also what makes touchBegan report success.
        return true;
    };
    m_play->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, m_play);
    EXPECT_TRUE(m_harness.touchBegan(Vec2(360.0f, 640.0f)));
    m_harness.touchEnded(Vec2(360.0f, 640.0f));
    EXPECT_EQ(taken, 1);
    tapNode("hintBtn");  // a button still takes its own touches
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(posted(kMsgGameTip), 1);
    // The lambda refers to a local variable, so the listener must not outlive the test.
    m_play->getEventDispatcher()->removeEventListener(listener);
}

// [SECTION] Layout

/// World x of the column placeholders.
std::vector<float> columnXs() {
    std::vector<float> xs;
    for (const Vec2& place : GameData::getInstance()->getPlacePosVec()) {
        xs.push_back(place.x);
    }
    return xs;
}

TEST_F(MenuLayerTest, ColumnsFillTheWidthAndThePlacePositionsAreTheQueuePlaceholders) {
    PlatformFunc::getInstance()->setTopNotchHeight(40);
    // Read from the bar built by set-up, when the notch height was still 0, so it gives the
    // undisturbed height to compare with.
    const float queueY = node("Img_Queue1")->getPositionY();
    build();  // a second bar records the columns anew
    const std::vector<Vec2>& places = GameData::getInstance()->getPlacePosVec();
    ASSERT_EQ(places.size(), 7u);
    const float w = node("Img_Hand")->getContentSize().width;
    // Seven cards leave eight gaps across 720 units, counting both edges. A card width of 80, for
    // example, would give (720 - 560) / 8 = 20.
    const float gap = (720.0f - 7.0f * w) / 8.0f;
    for (int k = 1; k <= 7; ++k) {
        engine::Node* queue = node("Img_Queue" + std::to_string(k));
        const Vec2 world = queue->getParent()->convertToWorldSpace(queue->getPosition());
        EXPECT_EQ(places[static_cast<std::size_t>(k - 1)], world) << k;
        // Centres of the columns: with a width of 80 the first is at 20 + 40 = 60 and the next
        // ones follow every 100, up to 660.
        EXPECT_FLOAT_EQ(world.x, gap + w / 2.0f + static_cast<float>(k - 1) * (w + gap)) << k;
        // The notch of 40 pushes the columns down by its full height.
        EXPECT_FLOAT_EQ(queue->getPositionY(), queueY - 40.0f) << k;
    }
    const float barTop = node("bottom")->getPositionY() + node("bottom")->getContentSize().height;
    // The free height runs from the top of the bar up to the first column's position, with the
    // fraction cut off.
    EXPECT_EQ(GameData::getInstance()->getPlaceSafeHeight(), static_cast<int>(places[0].y - barTop));
    EXPECT_FLOAT_EQ(GameData::getInstance()->getBottomLayerH(), node("bottom")->getContentSize().height + 2.0f);
}

TEST_F(MenuLayerTest, TheViewsCardsLieOnTheirPlaceholdersForBothHands) {
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "left-handed" : "right-handed");
        GameData::getInstance()->setIsLeftHand(left);
        // The bar records the positions for the chosen hand, so it is rebuilt before the card
        // views are created.
        build();
        CollectCardArea* collectModel = CollectCardArea::create();
        PlaceCardArea* placeModel = PlaceCardArea::create();
        HandCardArea* handModel = HandCardArea::create();
        for (int j = 0; j < 4; ++j) {
            // One card per queue, so that the first card lies directly on its placeholder without
            // any offset from cards before it.
            collectModel->initQueueCards(j, {Card(j, 1, true)});
        }
        for (int k = 0; k < 7; ++k) {
            placeModel->initQueueCards(k, {Card(k % 4, 2 + k, true)});
        }
        // A single face-down card in the stock; the second list, empty here, is the other hand
        // queue.
        handModel->initQueueCards({Card(0, 13, false)}, {});
        UICollectCardArea* collect = UICollectCardArea::create(collectModel);
        UIPlaceCardArea* place = UIPlaceCardArea::create(placeModel);
        UIHandCardArea* hand = UIHandCardArea::create(handModel);
        m_play->addChild(collect);
        m_play->addChild(place);
        m_play->addChild(hand);
        const float tolerance = 0.01f;
        for (int k = 0; k < 7; ++k) {
            // Centres are compared in world space because the card and its placeholder hang in
            // different branches of the tree.
            const Vec2 card = worldCentre(place->getQueueByIndex(k)->getFirstCard());
            const Vec2 holder = worldCentre(node("Img_Queue" + std::to_string(k + 1)));
            EXPECT_NEAR(card.x, holder.x, tolerance) << "column " << k;
            EXPECT_NEAR(card.y, holder.y, tolerance) << "column " << k;
        }
        for (int j = 0; j < 4; ++j) {
            const Vec2 card = worldCentre(collect->getQueue(j)->getFirstCard());
            const Vec2 holder = worldCentre(node("Img_Collect" + std::to_string(j + 1)));
            EXPECT_NEAR(card.x, holder.x, tolerance) << "foundation " << j;
            EXPECT_NEAR(card.y, holder.y, tolerance) << "foundation " << j;
        }
        const Vec2 stock = worldCentre(hand->getCloseQueue()->getFirstCard());
        const Vec2 holder = worldCentre(node("Img_Hand"));
        EXPECT_NEAR(stock.x, holder.x, tolerance);
        EXPECT_NEAR(stock.y, holder.y, tolerance);
        // The views go before the next hand is tried, so that no cards are left lying at the old
        // positions.
        collect->removeSelf();
        place->removeSelf();
        hand->removeSelf();
    }
}

TEST_F(MenuLayerTest, LeftHandedSwitchMirrorsTheSideButtonsCountersTableRowAndWand) {
    const char* const mirrored[] = {"setBtn", "themeBtn", "hintBtn", "undoBtn",
                                    "setTxt", "themeTxt", "hintTxt", "undoTxt"};
    const float barWidth = node("bottom")->getContentSize().width;
    // Holds the right-handed positions, from which the mirrored ones are worked out later.
    std::map<std::string, float> right;
    for (const char* name : mirrored) {
        right[name] = node(name)->getPositionX();
    }
    const float goldX = worldCentre(node("gold")).x;
    const float moveX = worldCentre(node("move")).x;
    const float playX = node("playBtn")->getPositionX();
    // The outer buttons sit a tenth of the bar's width from either edge, which mirroring turns
    // into each other.
    EXPECT_FLOAT_EQ(right["setBtn"], barWidth * 0.1f);
    EXPECT_FLOAT_EQ(right["undoTxt"], barWidth * 0.9f);
    EXPECT_FLOAT_EQ(goldX, 720.0f * 0.18f);
    EXPECT_GT(worldCentre(node("magic")).x, 360.0f);
    EXPECT_EQ(GameData::getInstance()->getMagicPos(), worldCentre(node("magic")));

    GameData::getInstance()->setIsLeftHand(true);
    // The bar already exists, so here the message alone must move everything; no new bar is built.
    engine::NotificationCenter::getInstance()->postNotification(kMsgSetLeftHand);
    for (const char* name : mirrored) {
        // Mirrored about the middle of the bar: a node at 0.1 of the width goes to 0.9 and the
        // other way round.
        EXPECT_FLOAT_EQ(node(name)->getPositionX(), barWidth - right[name]) << name;
    }
    EXPECT_FLOAT_EQ(node("playBtn")->getPositionX(), playX);
    // The gold and move counters trade places, and the recorded gold position must follow the icon
    // to its new side.
    EXPECT_FLOAT_EQ(worldCentre(node("gold")).x, moveX);
    EXPECT_FLOAT_EQ(worldCentre(node("move")).x, goldX);
    EXPECT_EQ(GameData::getInstance()->getTopGoldPos(), worldCentre(node("gold/icon")));
    const std::vector<float> xs = columnXs();
    EXPECT_FLOAT_EQ(worldCentre(node("Img_Hand")).x, xs[0]);
    for (int i = 1; i <= 4; ++i) {
        // The foundations fill the right-hand columns from the outside in: the first is above
        // column 7 (index 6), the fourth above column 4 (index 3). The stock takes column 1.
        EXPECT_FLOAT_EQ(worldCentre(node("Img_Collect" + std::to_string(i))).x, xs[static_cast<std::size_t>(7 - i)]) << i;
        EXPECT_FLOAT_EQ(node("Img_Collect" + std::to_string(i))->getParent()->convertToWorldSpace(
                            node("Img_Collect" + std::to_string(i))->getPosition()).y,
                        GameData::getInstance()->getPlacePosVec()[0].y + 172.0f) << i;
    }
    engine::Node* magic = node("magic");
    // The drawn width counts, so the scale is included. The wand's left edge ends up 10 units from
    // the left of the screen.
    const float half = magic->getContentSize().width * magic->getScaleX() / 2.0f;
    EXPECT_FLOAT_EQ(worldCentre(magic).x, 10.0f + half);
    EXPECT_EQ(GameData::getInstance()->getMagicPos(), worldCentre(magic));
    engine::Node* mode = node("modeBg");
    // With the anchor on its right edge, the label background keeps 5 units of distance from the
    // bar's right end however wide the text makes it.
    EXPECT_FLOAT_EQ(mode->getAnchorPoint().x, 1.0f);
    EXPECT_FLOAT_EQ(mode->getPositionX(), barWidth - 5.0f);
}

// [SECTION] Showing and hiding

TEST_F(MenuLayerTest, TheBarSlidesOutAndInAndIgnoresAToggleWhileSliding) {
    engine::Node* bar = node("bottom");
    engine::Node* magic = node("magic");
    // The wand slides sideways while the bar moves vertically, so its resting x is kept for
    // comparison.
    const float shownMagicX = magic->getPositionX();
    ASSERT_TRUE(m_menu->isShow());
    m_menu->runVisible();
    // Well inside the slide, so the second toggle comes while it is running. If it were obeyed,
    // the bar would end up shown again.
    m_harness.stepSeconds(0.1f);
    m_menu->runVisible();  // ignored: the slide goes on
    m_harness.stepSeconds(0.5f);
    EXPECT_FALSE(m_menu->isShow());
    EXPECT_FLOAT_EQ(bar->getPositionY(), m_menu->getMenuBgPositionY(false));
    // Hidden, the wand rests 200 units further to the right.
    EXPECT_FLOAT_EQ(magic->getPositionX(), shownMagicX + 200.0f);
    // The value 0 asks for the usual slide, hence the wait before the position is checked.
    engine::NotificationCenter::getInstance()->postNotification(kMsgGameShowMenu, MessageInfo::create(0));
    m_harness.stepSeconds(0.5f);
    EXPECT_TRUE(m_menu->isShow());
    EXPECT_FLOAT_EQ(bar->getPositionY(), 4.0f);
    EXPECT_FLOAT_EQ(magic->getPositionX(), shownMagicX);
    // Forced: at once, even in the middle of a slide.
    m_menu->runVisible();
    m_harness.stepSeconds(0.2f);
    engine::LogCapture log;
    // The value 1 forces the bar into place: the positions below are checked without another frame
    // having run.
    engine::NotificationCenter::getInstance()->postNotification(kMsgGameShowMenu, MessageInfo::create(1));
    EXPECT_TRUE(log.contains("Korrath MenuLayer::msgSetMenuVisible menu is show = 1"));
    EXPECT_FLOAT_EQ(bar->getPositionY(), 4.0f);
    EXPECT_FLOAT_EQ(magic->getPositionX(), shownMagicX);
    // Gives the interrupted slide time to go on if it had not been stopped; the bar must stay
    // where it was put.
    m_harness.stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(bar->getPositionY(), 4.0f);
}

TEST_F(MenuLayerTest, ABannerLiftsTheBarAboveItAndShowsTheMask) {
    // Set before the message is posted, so that the bar finds the 100 units when it reacts to the
    // banner.
    PlatformFunc::setSafeAreaBottomProvider([] { return 100; });
    // Clears earlier posts, so that the single refresh checked at the end belongs to the banner.
    m_posted.clear();
    engine::NotificationCenter::getInstance()->postNotification(kMsgBannerShown);
    engine::Node* bar = node("bottom");
    EXPECT_TRUE(m_menu->isBannerShowed());
    // The usual resting height of 4 on top of the 100 units of the banner.
    EXPECT_FLOAT_EQ(bar->getPositionY(), 104.0f);
    const float barHeight = bar->getContentSize().height;
    // The lifted bar ends at its height plus 104, and 4 more units are kept above it. Without a
    // banner the recorded value is the bar's height plus 2.
    EXPECT_FLOAT_EQ(GameData::getInstance()->getBottomLayerH(), barHeight + 108.0f);
    EXPECT_TRUE(node("mask")->isVisible());
    EXPECT_FLOAT_EQ(node("mask")->getContentSize().height, 100.0f);
    engine::Node* magic = node("magic");
    // The wand's lower edge lies 5 units below the recorded height of the bottom layer, and half
    // its own height leads up to its centre.
    EXPECT_FLOAT_EQ(worldCentre(magic).y, barHeight + 108.0f - 5.0f + magic->getContentSize().height / 2.0f);
    // The cards have less room above the lifted bar, so the queues are asked once to lay
    // themselves out again.
    EXPECT_EQ(posted(kMsgRefreshCardQueue), 1);
}

}  // namespace
