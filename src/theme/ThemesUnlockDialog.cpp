/*
 * Shows the reward of a theme purchase over a looping glow and closes on the claim button. openFor
 * drives the sequence: LayerHandler supplies the dialog, setData stores what was bought, and
 * toOpenLayer starts the opening. initView then reads the stored kind, item id and card index to
 * choose between a card and a back picture. The node pointers it fills belong to the open layout
 * and are valid only until resetView.
 */
#include "theme/ThemesUnlockDialog.h"

#include <string>

#include "engine/anim/Armature.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "lang/MultiLangSprite.h"
#include "platform/AudioHandler.h"
#include "theme/ThemesManager.h"
#include "ui/LayerHandler.h"
#include "ui/UIHelper.h"
#include "view/CardNode.h"

namespace {

// [SECTION] Layout nodes
constexpr const char* kLayoutFile = "ThemeUnlockLayer.csb";
constexpr const char* kNodeImgTitle = "Img_Title";
constexpr const char* kNodeAnim = "glow_box/Node_Anim";
constexpr const char* kNodeReward = "glow_box/Node_Reward";
constexpr const char* kNodeClaimBtn = "claimBtn";
constexpr const char* kNodeButtonText = "txt";

constexpr const char* kFrameTitle = "reward.png";  // in the language sheet
constexpr const char* kKeyCollect = "theme_collect";
/// The glow's box is 340 points; the reward sits in its middle.
constexpr float kArmatureScale = 1.5f;
constexpr float kBackScale = 1.6f;
constexpr float kCardScale = 1.6f;

// The layout list names nodes from the layout's root, while initView searches from the panel, so
// only the list needs this prefix.
std::string inRoot(const std::string& path) {
    return std::string(BaseLayer::kNodePanel) + "/" + path;
}

}  // namespace

ThemesUnlockDialog* ThemesUnlockDialog::create() {
    return engine::createObject<ThemesUnlockDialog>();
}

ThemesUnlockDialog::ThemesUnlockDialog() {
    m_openStyle = OPEN_STYLE_POP;
}

ThemesUnlockDialog* ThemesUnlockDialog::openFor(ThemeEnum kind, int itemId, int cardIndex) {
    // The cast gives null both when nothing was opened and when the dialog has another class, so
    // the one check below covers both cases.
    auto* dialog = dynamic_cast<ThemesUnlockDialog*>(LayerHandler::getInstance()->open(DIALOG_THEMES_UNLOCK, -2));
    if (dialog == nullptr) {
        engine::log("Korrath ThemesUnlockDialog: cannot open the unlock notice");
        return nullptr;
    }
    // Must come before toOpenLayer: initView picks the reward picture from these values and does
    // not look at them again.
    dialog->setData(kind, itemId, cardIndex);
    dialog->toOpenLayer();
    return dialog;
}

const LayoutNodeList& ThemesUnlockDialog::layoutNodes() {
    static const LayoutNodeList nodes{kLayoutFile,
                                      {kNodePanel, inRoot(kNodeImgTitle), inRoot(kNodeAnim), inRoot(kNodeReward),
                                       inRoot(kNodeClaimBtn), inRoot(std::string(kNodeClaimBtn) + "/" + kNodeButtonText)}};
    return nodes;
}

void ThemesUnlockDialog::setData(ThemeEnum kind, int itemId, int cardIndex) {
    m_kind = kind;
    m_itemId = itemId;
    m_cardIndex = cardIndex;
}

void ThemesUnlockDialog::initResource() {
    addResource(kArmatureFile, RESOURCE_ARMATURE);
}

// Forgets the node pointers only. The kind, item id and card index are left alone because opening
// resets the view after setData has run; clearing them here would lose the reward.
void ThemesUnlockDialog::resetView() {
    m_claimBtn = nullptr;
    m_rewardBack = nullptr;
    m_rewardCard = nullptr;
    m_armature = nullptr;
}

void ThemesUnlockDialog::initView() {
    if (initCSB(kLayoutFile, "")) {
        engine::Node* panel = m_rootPanel != nullptr ? m_rootPanel : m_csbRoot;
        if (auto* title = findImageViewByName(kNodeImgTitle, panel)) {
            // Without a frame for the current language the title keeps the picture set in the
            // layout.
            if (engine::SpriteFrameCache::getInstance()->hasSpriteFrame(
                    MultiLangSprite::getMultiLangSpriteFrame(kFrameTitle))) {
                addMultiLangImage(title, kFrameTitle);
            }
        }
        if (engine::Node* anim = findChildByName(kNodeAnim, panel)) {
            m_armature = engine::Armature::create(kArmatureName);
            if (m_armature != nullptr) {
                m_armature->setScale(kArmatureScale);
                anim->addChild(m_armature);
                m_armature->play(kArmatureMovement, engine::Armature::PlayMode::Loop);
            } else {
                engine::log("Korrath ThemesUnlockDialog: no armature %s", kArmatureName);
            }
        }
        if (engine::Node* reward = findChildByName(kNodeReward, panel)) {
            if (m_kind == THEME_CARD_FACE) {
                // For a face, the item id is the face to draw with and the index names the card:
                // index 5 is colour 1, value 2, since 1 + 4 * (2 - 1) = 5. The default index -1
                // gives an invalid card, so no node is created.
                const Card card = ThemesManager::getCardFaceDescCardData(m_cardIndex);
                if (!card.isInvalidCard()) {
                    m_rewardCard = CardNode::create(card, m_itemId, 0);
                }
                if (m_rewardCard != nullptr) {
                    m_rewardCard->setScale(kCardScale);
                    reward->addChild(m_rewardCard);
                }
            } else {
                // Every kind other than a face lands here, and the item id becomes part of the
                // frame name: back 7 uses "card_7_0.png".
                m_rewardBack = UIHelper::createSpriteByFrameName("card_" + std::to_string(m_itemId) + "_0.png");
                if (m_rewardBack != nullptr) {
                    m_rewardBack->setScale(kBackScale);
                    reward->addChild(m_rewardBack);
                }
            }
            // Relies on resetView having nulled both pointers; one kept from an earlier opening
            // would hide a missing picture.
            if (m_rewardCard == nullptr && m_rewardBack == nullptr) {
                engine::log("Korrath ThemesUnlockDialog: no reward picture for kind %d id %d card %d",
                            static_cast<int>(m_kind), m_itemId, m_cardIndex);
            }
        }
        m_claimBtn = findButtonByName(kNodeClaimBtn, panel, BUTTON_EFFECT_SHRINK);
        if (m_claimBtn != nullptr) {
            addMultiLangText(findTextByName(kNodeButtonText, m_claimBtn), kKeyCollect);
            m_claimBtn->addClickEventListener([this](engine::Ref* sender) { onClickClaim(sender); });
            addButtonManage(m_claimBtn);
        }
    }
    // Outside the layout check, so the sound plays even when the layout could not be loaded.
    AudioHandler::getInstance()->playSound(kSound);
}

void ThemesUnlockDialog::onClickClaim(engine::Ref*) {
    // Further taps during the closing animation are dropped, so the click sound and the close
    // happen once.
    if (isClosing()) {
        return;
    }
    AudioHandler::getInstance()->playClickSound();
    toCloseLayer(true);
}
