#pragma once

#include <array>
#include <functional>

#include "theme/RewardEnum.h"
#include "ui/BaseLayer.h"
#include "ui/RewardEffectLayer.h"

namespace engine {
class Armature;
class Label;
class Sprite;
}  // namespace engine

/// The full-screen reward overlay: for gold, fifteen coins burst out of the screen centre (with
/// the coin light) and fly to a gold counter while a "+amount" label rolls up as they land; for
/// a magic wand, the wand shows up at the centre and flies to the menu bar's booster button.
///
/// The table scene creates one, names it RewardEffectLayer::kNodeName, hides it and adds it at
/// z-order 600; LayerHandler::showEffect finds it there. While visible it swallows every touch.
/// Targets are read from GameData when an effect starts (world points; the layer sits at the
/// window's origin).
///
/// Messages posted: "msg_game_add_gold" when the first coin lands; "msg_game_show_menu" (1)
/// when the wand shows up; "msg_game_get_magic" when it arrives.
///
/// One effect at a time: a show while another runs cuts the running one short first (its
/// pending message is posted and its callback runs), so every callback runs exactly once.
/// Main thread only.
class EffectAniLayer : public BaseLayer, public RewardEffectLayer {
public:
    static constexpr int kCoinCount = 15;
    static constexpr int kCoinZOrder = 10;
    static constexpr const char* kCoinFrame = "game_icon_coin.png";
    static constexpr const char* kWandArmature = "claimwand";
    static constexpr const char* kCoinLightArmature = "coin_light";
    static constexpr const char* kMovement = "Animation1";
    static constexpr float kCoinLightScale = 3.0f;
    /// Coins and wand start this many points above the window centre.
    static constexpr float kStartRaise = 100.0f;
    /// Target codes of runClaimGold: the menu bar's counter; anything else is the themes dialog's.
    static constexpr int kTargetTopGold = 1;
    static constexpr int kTargetThemeGold = 2;
    /// Where the wand lands relative to GameData::getMagicPos.
    static constexpr float kMagicOffsetX = -14.0f;
    static constexpr float kMagicOffsetY = 18.0f;

    static EffectAniLayer* create();
    EffectAniLayer() = default;
    ~EffectAniLayer() override = default;

    /// Builds the wand, the coin light, the coins and the amount label, all hidden.
    void onInit() override;

    /// Makes the overlay visible and plays the effect of `kind`; any other kind hides the
    /// overlay and runs `callback` at once. `amount` is what the label rolls up to (gold).
    void show(RewardEnum kind, int amount, int target, std::function<void()> callback) override;

    void runClaimGold(int target);
    void runClaimMagic();
    void runGetMagic();
    /// One coin has landed: it hides; tag 0 posts "msg_game_add_gold"; tag 14 ends the effect.
    void callbackClaimGold(engine::Node* coin);

    /// An effect is playing (its callback has not run yet).
    bool isEffectRunning() const { return m_running != Running::None; }
    /// The amount the label shows now.
    int getShownAmount() const { return m_shownAmount; }

    // Nodes (null when their frame or armature is missing; valid while the layer lives).
    engine::Sprite* getCoin(int tag) const;
    engine::Node* getWand() const { return m_wand; }
    engine::Armature* getCoinLight() const { return m_coinLight; }
    engine::Label* getAmountLabel() const { return m_amountLabel; }

private:
    enum class Running { None, Gold, Magic };

    /// The start point of coins and wand, in the layer's space.
    engine::Vec2 startPoint() const;
    /// Posts what the running effect still owes, stops it and runs its callback.
    void cutShort();
    /// Hides the overlay and runs the callback once.
    void finish();
    void setShownAmount(int amount);
    void onWandAppeared();

    Running m_running = Running::None;
    bool m_goldPosted = false;  // "msg_game_add_gold" of the running gold effect
    bool m_wandArrived = false;
    int m_amount = 0;
    int m_landed = 0;
    int m_shownAmount = 0;
    std::function<void()> m_callback;
    // Children of the layer, created in onInit.
    std::array<engine::Sprite*, kCoinCount> m_coins{};
    engine::Node* m_wand = nullptr;  // the "claimwand" armature, or the wand sprite without it
    engine::Armature* m_wandArmature = nullptr;
    engine::Armature* m_coinLight = nullptr;
    engine::Label* m_amountLabel = nullptr;
};
