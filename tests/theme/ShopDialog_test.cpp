/*
 * Opens the shop through the dialog manager, taps its buttons and answers for the ad SDK, then
 * checks the gold, the messages, the analytics events and whether the shop is still open. A paid
 * ad runs from the button over a short hand-off delay to the recording host; the test then calls
 * the adapter's callback and steps frames until the gold is added and the coins have landed. The
 * balance lives in the shared GameData and starts each test at 500.
 */
#include "theme/ShopDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MenuLayer.h"
#include "engine/anim/Armature.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lang/CStrinCfg.h"
#include "platform/GameEngineAdapter.h"
#include "theme/RewardTestFixture.h"
#include "ui/LayerHandler.h"
#include "ui/NodeEx.h"
#include "ui/UIMessages.h"
#include "view/CardNode.h"

namespace {

class ShopDialogTest : public rewardtest::RewardTest {
protected:
    // The gold is set after the base set-up, which opens a fresh settings store and initialises
    // GameData again.
    void SetUp() override {
        RewardTest::SetUp();
        data()->setGameGold(500);
    }
    void TearDown() override {
        ResourceHandler::getInstance()->unloadPlistWithFileName("cards");
        RewardTest::TearDown();
    }
    /// Opens the shop through the dialog manager and lets its pop-in end.
    ShopDialog* openShop(int from) {
        auto* shop = dynamic_cast<ShopDialog*>(handler()->open(DIALOG_SHOP, from));
        m_harness.stepSeconds(0.5f);
        // Only messages posted after the opening count in the tests.
        m_recorder->posted.clear();
        return shop;
    }
    /// Taps the ad button; the host is asked a moment later.
    void watchAd(ShopDialog* shop) {
        tapOn(shop->getAdButton());
        // The extra 0.05 s carries the clock past the hand-off delay, so the host has been asked
        // by the time this returns.
        m_harness.stepSeconds(AdSdk::kHandOffDelay + 0.05f);
    }
    /// The menu bar as the play layer builds it; it stores where its gold counter is.
    MenuLayer* addMenuBar() {
        ResourceHandler::getInstance()->toloadPlistWithFileName("cards");
        CardNode::setCardScaleAndSize();
        data()->setIsLeftHand(false);
        MenuLayer* menu = MenuLayer::create();
        m_scene->addChild(menu, 30);
        return menu;
    }
    // A missing counter yields "(missing)", so the comparison fails with a readable text and no
    // null pointer is used.
    static std::string goldText(MenuLayer* menu) {
        auto* text = dynamic_cast<engine::Text*>(NodeEx::findPath(UIHelper::seekNodeByName(menu, "gold"), "txt"));
        return text != nullptr ? text->getString() : "(missing)";
    }
    bool toastShown() const { return m_scene->getChildByName(LayerHandler::kToastLayerName) != nullptr; }
};

TEST_F(ShopDialogTest, OpensWithTheRewardTheFreeButtonAndTheTurningCoinPile) {
    ShopDialog* shop = openShop(1);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(handler()->isOpen(DIALOG_SHOP));
    ASSERT_NE(shop->getAmountText(), nullptr);
    EXPECT_EQ(shop->getAmountText()->getString(), "x100");
    ASSERT_NE(shop->getAdButton(), nullptr);
    auto* label = dynamic_cast<engine::Text*>(NodeEx::findPath(shop->getAdButton(), "txt"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), getLocalString("coin_free"));
    ASSERT_NE(shop->getCoinAnimation(), nullptr);
    EXPECT_TRUE(shop->getCoinAnimation()->isPlaying());
    EXPECT_EQ(shop->getCoinAnimation()->getArmatureName(), "shop_coin");
    EXPECT_TRUE(sent("e_rewarded_gold_open"));
}

TEST_F(ShopDialogTest, AWatchedAdPaysAHundredGoldOnceAndTheCoinsFlyToTheCounterItWasOpenedFrom) {
    // The bar comes before the cases are read, because it stores the position of its own counter.
    // No themes dialog opens here, so that counter's position is set by hand.
    MenuLayer* menu = addMenuBar();
    data()->setThemeGoldPos(engine::Vec2(610.0f, 1160.0f));
    struct Case {
        int from;  // 1 the menu bar, 2 the themes dialog
        engine::Vec2 counter;
    };
    const Case cases[] = {{1, data()->getTopGoldPos()}, {2, data()->getThemeGoldPos()}};
    // With equal positions the landing point could not tell which counter was chosen.
    ASSERT_NE(cases[0].counter, cases[1].counter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        m_host->rewardLoaded = true;
        // The balance carries over between the rounds: the first goes from 500 to 600, the second
        // from 600 to 700.
        const int before = data()->getGameGold();
        ShopDialog* shop = openShop(c.from);
        ASSERT_NE(shop, nullptr);
        watchAd(shop);
        ASSERT_EQ(m_host->callsStartingWith("showRewardAd").size(), 1u);
        // Emptying the list lets the next round expect exactly one ad request again, and makes the
        // "gold_ad" check below see only events sent after the request.
        m_host->calls.clear();
        EXPECT_EQ(data()->getGameGold(), before);  // nothing before the ad's answer
        GameEngineAdapter::onRewardAdViewedNative();
        m_harness.stepSeconds(0.2f);
        // The gold is paid on the ad's answer, while the coins are still to land; the animation
        // only announces it.
        EXPECT_EQ(data()->getGameGold(), before + 100);
        EXPECT_TRUE(sent("gold_ad"));
        EXPECT_TRUE(m_effect->isVisible());
        EXPECT_TRUE(m_recorder->posted.empty());  // announced when the first coin lands

        runEffectToTheEnd();
        m_harness.stepSeconds(0.5f);  // the counter's pulse
        // The same total as before the flight shows that the landing coins do not pay a second
        // time.
        EXPECT_EQ(data()->getGameGold(), before + 100);
        EXPECT_EQ(m_recorder->posted, std::vector<std::string>{kMsgGameAddGold});
        // The bar's text is compared only now, after the message has been posted and the counter
        // has had time to pulse.
        EXPECT_EQ(goldText(menu), std::to_string(before + 100));
        for (int tag = 0; tag < EffectAniLayer::kCoinCount; ++tag) {
            EXPECT_NEAR(m_effect->getCoin(tag)->getPosition().distance(c.counter), 0.0f, 0.5f) << tag;
        }
        EXPECT_FALSE(handler()->isOpen(DIALOG_SHOP));
        EXPECT_FALSE(m_effect->isVisible());
    }
}

TEST_F(ShopDialogTest, ACancelledAdPaysNothingAndKeepsTheShopOpen) {
    m_host->rewardLoaded = true;
    ShopDialog* shop = openShop(1);
    ASSERT_NE(shop, nullptr);
    watchAd(shop);
    GameEngineAdapter::onRewardAdCanceledNative();
    // The long wait would reveal a payment or an effect that starts late.
    m_harness.stepSeconds(1.5f);
    EXPECT_EQ(data()->getGameGold(), 500);
    EXPECT_TRUE(m_recorder->posted.empty());
    EXPECT_FALSE(m_effect->isVisible());
    EXPECT_FALSE(sent("gold_ad"));
    EXPECT_TRUE(handler()->isOpen(DIALOG_SHOP));
}

TEST_F(ShopDialogTest, WithNoAdLoadedOnlyAToastShows) {
    m_host->rewardLoaded = false;
    ShopDialog* shop = openShop(1);
    ASSERT_NE(shop, nullptr);
    // The tap is made directly, since no hand-off to the host should follow. The click is still
    // reported to analytics, but no ad is requested.
    tapOn(shop->getAdButton());
    m_harness.stepSeconds(0.5f);
    EXPECT_TRUE(toastShown());
    EXPECT_TRUE(sent("e_rewarded_gold_click"));
    EXPECT_TRUE(m_host->callsStartingWith("showRewardAd").empty());
    EXPECT_EQ(data()->getGameGold(), 500);
    EXPECT_TRUE(m_recorder->posted.empty());
    EXPECT_TRUE(handler()->isOpen(DIALOG_SHOP));
}

TEST_F(ShopDialogTest, WithoutTheRewardOverlayTheGoldIsStillPaidAndAnnouncedOnce) {
    m_effect->removeFromParent();
    // The scene owned the overlay and m_effect is a plain pointer, so it is cleared once the
    // overlay has been removed.
    m_effect = nullptr;
    m_host->rewardLoaded = true;
    ShopDialog* shop = openShop(1);
    ASSERT_NE(shop, nullptr);
    watchAd(shop);
    GameEngineAdapter::onRewardAdViewedNative();
    m_harness.stepSeconds(2.0f);
    EXPECT_EQ(data()->getGameGold(), 600);
    // There are no coins to land here, yet the gold message must still go out, and just once, or a
    // gold counter would not hear of the payment.
    EXPECT_EQ(m_recorder->posted, std::vector<std::string>{kMsgGameAddGold});
    EXPECT_FALSE(handler()->isOpen(DIALOG_SHOP));
}

TEST_F(ShopDialogTest, TheCloseButtonClosesTheShopAndItHearsItsOwnCloseMessage) {
    ShopDialog* shop = openShop(1);
    ASSERT_NE(shop, nullptr);
    // The capture starts before the tap, because the shop's reaction to its close message is
    // checked through the line it logs.
    engine::LogCapture log;
    tapOn(shop->getCloseButton());
    m_harness.stepSeconds(0.5f);
    EXPECT_TRUE(log.contains("QQQ ShopDialog::msgCloseBtnClick"));
    EXPECT_TRUE(sent("e_rewarded_gold_close"));
    EXPECT_FALSE(handler()->isOpen(DIALOG_SHOP));
    EXPECT_EQ(data()->getGameGold(), 500);
}

}  // namespace
