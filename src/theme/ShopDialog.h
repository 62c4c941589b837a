#pragma once

#include "ui/BaseDialog.h"
#include "ui/LayoutNodeList.h"

namespace engine {
class Armature;
class Button;
class Text;
}  // namespace engine

/// The gold shop (DIALOG_SHOP): one rewarded ad pays kRewardGold gold, shown by the reward
/// overlay flying coins to the counter named by the dialog parameter (1 the menu bar's,
/// 2 the themes dialog's). Gold is paid only from the ad's viewed answer; a cancelled ad pays
/// nothing and leaves the shop open; with no ad loaded a toast says so.
///
/// Resources, loaded on open and released on close: the picture "background/classic_shop_bg.png"
/// and the skeleton "anim/shop_coin"; the sheets "common" and "GameScene" must be loaded.
class ShopDialog : public BaseDialog {
public:
    static constexpr int kRewardGold = 100;
    static constexpr const char* kToastNoAds = "No Ads Now,Please Try Later";

    static ShopDialog* create();
    ShopDialog();

    /// The layout file and the nodes this class looks up in it.
    static const LayoutNodeList& layoutNodes();

    void initResource() override;
    void initView() override;
    void resetView() override;
    /// Also observes "msg_close_btn_click" (until the observers are removed on closing).
    void addNotificationObserver() override;

    void onClickAd(engine::Ref* sender);
    /// The reward: the gold, its overlay, and the shop closes.
    void onRewardAdViewed();
    void msgCloseBtnClick(engine::Ref* sender);

    engine::Button* getAdButton() const { return m_adBtn; }
    engine::Text* getAmountText() const { return m_amountTxt; }
    engine::Armature* getCoinAnimation() const { return m_anim; }

private:
    // Inside the layout while open; forgotten by resetView.
    engine::Button* m_adBtn = nullptr;
    engine::Text* m_amountTxt = nullptr;
    engine::Armature* m_anim = nullptr;
};

/// Registers the shop with LayerHandler and the layout files' animation node types it uses.
/// Called by the table scene when it starts; calling it again changes nothing.
void registerShopDialog();
