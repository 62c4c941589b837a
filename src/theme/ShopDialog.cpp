/*
 * The gold shop's life from opening to payout. initResource names what to load, initView binds the
 * layout's nodes and resetView forgets them again. A tap on the ad button goes through onClickAd,
 * and only the ad's viewed answer leads to onRewardAdViewed, the one place where gold is added.
 * From there the gold is announced along one of two paths, by the reward overlay or directly, and
 * the shop closes. registerShopDialog has to run before the shop can be opened by its id.
 */
#include "theme/ShopDialog.h"

#include <cstdio>
#include <string>

#include "engine/anim/AnimLayoutNodes.h"
#include "engine/anim/Armature.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/AudioHandler.h"
#include "platform/PlatformFunc.h"
#include "platform/SdkTools.h"
#include "play/PlayMessages.h"
#include "player/GameData.h"
#include "theme/RewardEnum.h"
#include "ui/LayerHandler.h"
#include "ui/RewardEffectLayer.h"
#include "ui/UIMessages.h"

namespace {

// [SECTION] Layout nodes
constexpr const char* kLayoutFile = "ShopLayer.csb";
constexpr const char* kNodeAnim = "anim";        // the "shop_coin" armature
constexpr const char* kNodeAmount = "txt_num";   // "x100"
constexpr const char* kNodeAdBtn = "btn";
constexpr const char* kNodeButtonText = "txt";

constexpr const char* kKeyFree = "coin_free";
constexpr const char* kAmountFormat = "x%d";

constexpr const char* kBackgroundImage = "background/classic_shop_bg.png";
constexpr const char* kCoinSkeleton = "anim/shop_coin";
constexpr const char* kCoinArmature = "shop_coin";
constexpr const char* kCoinMovement = "Animation1";

constexpr const char* kEventOpen = "e_rewarded_gold_open";
constexpr const char* kEventClick = "e_rewarded_gold_click";
constexpr const char* kEventViewed = "gold_ad";
constexpr const char* kEventClose = "e_rewarded_gold_close";

// Nodes inside the panel are listed by path: "btn" becomes the panel's name, a slash and "btn".
std::string inPanel(const std::string& path) {
    return std::string(BaseLayer::kNodePanel) + "/" + path;
}

}  // namespace

ShopDialog* ShopDialog::create() {
    return engine::createObject<ShopDialog>();
}

ShopDialog::ShopDialog() {
    m_openStyle = OPEN_STYLE_POP;
}

const LayoutNodeList& ShopDialog::layoutNodes() {
    // Built once, on the first call, and shared by later ones, so the returned reference stays
    // valid. A node that initView starts to look up belongs in this list too.
    static const LayoutNodeList nodes{kLayoutFile,
                                      {kNodePanel, kNodeClose, inPanel(kNodeAnim), inPanel(kNodeAmount),
                                       inPanel(kNodeAdBtn), inPanel(std::string(kNodeAdBtn) + "/" + kNodeButtonText)}};
    return nodes;
}

void ShopDialog::initResource() {
    addResource(kBackgroundImage, RESOURCE_IMAGE);
    addResource(kCoinSkeleton, RESOURCE_ARMATURE);
    m_asyncLoad = true;
}

// Only forgets the pointers and removes no node. Without this the getters would hand out nodes of
// a layout that is gone.
void ShopDialog::resetView() {
    m_adBtn = nullptr;
    m_amountTxt = nullptr;
    m_anim = nullptr;
}

void ShopDialog::addNotificationObserver() {
    BaseDialog::addNotificationObserver();
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    // Removing first keeps a repeated call from leaving two handlers for the same message, which
    // would log the close event twice.
    center->removeObserver(this, kMsgCloseBtnClick);
    center->addObserver(this, kMsgCloseBtnClick, [this](engine::Ref* object) { msgCloseBtnClick(object); });
}

void ShopDialog::initView() {
    PlatformFunc::logFBNullParamEvent(kEventOpen);
    // The open event is logged before this point, so it counts even when the layout fails to load.
    // In that case no node is looked up and the button, text and animation stay unset.
    if (!initCSB(kLayoutFile, "")) {
        return;
    }
    engine::Node* holder = findChildByName(kNodeAnim, m_rootPanel);
    m_anim = dynamic_cast<engine::Armature*>(holder);
    if (m_anim == nullptr && holder != nullptr) {
        // The layout's armature became a plain node (its node type or its data was missing when
        // the file loaded): the coin pile is made here instead.
        m_anim = engine::Armature::create(kCoinArmature);
        // The new armature hangs under the placeholder node and so takes over its position. If it
        // can't be created either, the shop still works, just without the animation.
        if (m_anim != nullptr) {
            holder->addChild(m_anim);
        }
    }
    if (m_anim != nullptr) {
        m_anim->play(kCoinMovement, engine::Armature::PlayMode::Loop);
    }
    m_amountTxt = findTextByName(kNodeAmount, m_rootPanel);
    if (m_amountTxt != nullptr) {
        char amount[16];
        // A reward of 100 gives "x100". The longest int needs 12 characters with the "x", plus the
        // terminator, so 16 bytes hold any value.
        std::snprintf(amount, sizeof amount, kAmountFormat, kRewardGold);
        m_amountTxt->setString(amount);
    }
    m_adBtn = findButtonByName(kNodeAdBtn, m_rootPanel, BUTTON_EFFECT_SHRINK);
    if (m_adBtn != nullptr) {
        addMultiLangText(findTextByName(kNodeButtonText, m_adBtn), kKeyFree);
        m_adBtn->addClickEventListener([this](engine::Ref* sender) { onClickAd(sender); });
        addButtonManage(m_adBtn);
    }
}

// [SECTION] The ad

void ShopDialog::onClickAd(engine::Ref*) {
    // A tap while the shop is closing is dropped before anything is logged or an ad is started.
    if (isClosing()) {
        return;
    }
    PlatformFunc::logFBNullParamEvent(kEventClick);
    AudioHandler::getInstance()->playClickSound();
    SdkTools* ads = SdkTools::getInstance();
    if (!ads->isRewardAdLoaded()) {
        LayerHandler::getInstance()->showToast(kToastNoAds);
        return;
    }
    // The answer comes a moment after the ad closes; the dialog is kept alive until then.
    engine::RefPtr<ShopDialog> self(this);
    // Both callbacks hold a counted reference, the empty one included, so the dialog lives as long
    // as either of them does. The second answer does nothing, which leaves the shop open for
    // another try.
    ads->showRewardAd([self] { self->onRewardAdViewed(); }, [self] {});
}

void ShopDialog::onRewardAdViewed() {
    PlatformFunc::logFBNullParamEvent(kEventViewed);
    // The gold is added before it is announced on either path, so observers of the message already
    // read the new total.
    GameData::getInstance()->addGameGold(kRewardGold);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The overlay is looked up by name and also checked for its type. Just one branch announces
    // the gold: posting here as well as playing the effect would announce it twice.
    if (scene != nullptr && dynamic_cast<RewardEffectLayer*>(scene->getChildByName(RewardEffectLayer::kNodeName))) {
        // The overlay announces the gold when its first coin lands.
        LayerHandler::getInstance()->showEffect(REWARD_GOLD, kRewardGold, getDialogParam(), nullptr);
    } else {
        engine::log("Korrath ShopDialog: no reward overlay, the gold is announced at once");
        engine::NotificationCenter::getInstance()->postNotification(kMsgGameAddGold);
    }
    toCloseLayer(true);
}

// Logs the close event and nothing more; it neither closes the dialog nor pays gold.
void ShopDialog::msgCloseBtnClick(engine::Ref*) {
    engine::log("QQQ ShopDialog::msgCloseBtnClick");
    PlatformFunc::logFBNullParamEvent(kEventClose);
}

void registerShopDialog() {
    // The node types come first, so that the layout's armature can be built as one by the time a
    // shop is opened.
    engine::AnimLayoutNodes::registerFactories();
    LayerHandler::registerDialogClass<ShopDialog>(DIALOG_SHOP);
}
