#pragma once

#include "theme/ThemeEnum.h"
#include "ui/BaseDialog.h"
#include "ui/LayoutNodeList.h"

class CardNode;

namespace engine {
class Armature;
class Button;
class ImageView;
class Node;
class Sprite;
}  // namespace engine

/// The notice after a theme purchase (DIALOG_THEMES_UNLOCK): the reward title, the "claim" glow
/// behind the reward (a bought back: its picture; a bought face card: that card drawn with the
/// face) and the claim button, which closes it. Opened with the parameter -2, configured with
/// setData and then opened with toOpenLayer (openFor does all three).
class ThemesUnlockDialog : public BaseDialog {
public:
    static constexpr const char* kArmatureFile = "anim/claim";
    static constexpr const char* kArmatureName = "claim";
    static constexpr const char* kArmatureMovement = "Animation1";
    static constexpr const char* kSound = "audio/reward.mp3";

    static ThemesUnlockDialog* create();
    ThemesUnlockDialog();

    /// Opens the notice for `kind` (THEME_CARD_BACK: `itemId` is the back; THEME_CARD_FACE: the
    /// face, with the unlocked `cardIndex`). Null when the dialog cannot be opened.
    static ThemesUnlockDialog* openFor(ThemeEnum kind, int itemId, int cardIndex);

    static const LayoutNodeList& layoutNodes();

    /// Before the dialog is built (toOpenLayer).
    void setData(ThemeEnum kind, int itemId, int cardIndex);
    ThemeEnum getKind() const { return m_kind; }
    int getItemId() const { return m_itemId; }
    int getCardIndex() const { return m_cardIndex; }

    void initResource() override;
    void initView() override;
    void resetView() override;
    void onClickClaim(engine::Ref* sender);

    engine::Button* getClaimButton() const { return m_claimBtn; }
    /// The back picture, or null for a face reward.
    engine::Sprite* getRewardBack() const { return m_rewardBack; }
    /// The card of a face reward, or null for a back.
    CardNode* getRewardCard() const { return m_rewardCard; }
    engine::Armature* getArmature() const { return m_armature; }

private:
    ThemeEnum m_kind = THEME_CARD_BACK;
    int m_itemId = 0;
    int m_cardIndex = -1;
    // Inside the layout while open; forgotten by resetView.
    engine::Button* m_claimBtn = nullptr;
    engine::Sprite* m_rewardBack = nullptr;
    CardNode* m_rewardCard = nullptr;
    engine::Armature* m_armature = nullptr;
};
