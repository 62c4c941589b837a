/*
 * Fills and plays the month-complete view: a cup picked by month, two armature animations and a
 * closing button. initResource registers the armature file, and initView looks up the nodes, sets
 * their content and starts the movements. The banner's text is placed in armature bones by
 * setFlagText, which runs again when the language changes. A node the layout lacks stays null and
 * its part is skipped.
 */
#include "challenge/ChallengeWinDialog.h"

#include <algorithm>
#include <cstdio>

#include "engine/anim/Armature.h"
#include "engine/anim/Bone.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lang/CStrinCfg.h"
#include "lang/MultiLangManager.h"
#include "platform/AudioHandler.h"
#include "player/GameData.h"

namespace {

// [SECTION] Layout nodes
constexpr const char* kLayoutFile = "ChallengeWinLayer.csb";
constexpr const char* kNodeCup = "cup";
constexpr const char* kNodeLightAnim = "lightAnim";
constexpr const char* kNodeFlagAnim = "flagAnim";
constexpr const char* kNodeOk = "okBtn";
constexpr const char* kNodeButtonText = "txt";

constexpr const char* kArmatureFile = "anim/congratulation";
constexpr const char* kMovementLight = "light";
constexpr const char* kMovementLightLoop = "light_2";
constexpr const char* kMovementFlag = "flag";
constexpr const char* kFrameCupPrefix = "LayerChalleng/cup/classic_challenge_cup_2021_";  // + month + ".png"
constexpr const char* kKeyOk = "challenge_complete";
constexpr const char* kOutsideTimerKey = "allowOutsideClose";

}  // namespace

ChallengeWinDialog* ChallengeWinDialog::create() {
    return engine::createObject<ChallengeWinDialog>();
}

ChallengeWinDialog::ChallengeWinDialog() {
    m_openStyle = OPEN_STYLE_POP;
}

const LayoutNodeList& ChallengeWinDialog::layoutNodes() {
    // The cup and both armatures are listed below the panel, but the button stands on its own
    // path, which is why initView searches for it from the layout root.
    static const LayoutNodeList nodes{
        kLayoutFile,
        {kNodePanel, std::string(kNodePanel) + "/" + kNodeCup, std::string(kNodePanel) + "/" + kNodeLightAnim,
         std::string(kNodePanel) + "/" + kNodeFlagAnim, kNodeOk, std::string(kNodeOk) + "/" + kNodeButtonText}};
    return nodes;
}

void ChallengeWinDialog::initResource() {
    addResource(kArmatureFile, RESOURCE_ARMATURE);
}

void ChallengeWinDialog::resetView() {
    // Cancels the delay if it is still pending, so it cannot turn outside taps on again after the
    // reset.
    unschedule(kOutsideTimerKey);
    m_cup = nullptr;
    m_lightAnim = nullptr;
    m_flagAnim = nullptr;
    m_okBtn = nullptr;
}

void ChallengeWinDialog::initView() {
    setCloseOnTouchOutside(false);
    // Started before the layout is loaded, so outside taps come to close the dialog even if
    // initCSB fails.
    scheduleOnce([this](float) { setCloseOnTouchOutside(true); }, kOutsideCloseDelay, kOutsideTimerKey);

    if (initCSB(kLayoutFile, "")) {
        engine::Node* panel = m_rootPanel != nullptr ? m_rootPanel : m_csbRoot;
        m_cup = findSpriteByName(kNodeCup, panel);
        if (m_cup != nullptr) {
            // tm_mon goes into the name as it stands, with no 1 added: a value of 3 ends the name
            // in "2021_3.png". If there is no such frame, the cup keeps its picture from the
            // layout.
            const std::string frame =
                kFrameCupPrefix + std::to_string(GameData::getInstance()->getGameDailyDate().tm_mon) + ".png";
            if (engine::SpriteFrameCache::getInstance()->hasSpriteFrame(frame)) {
                m_cup->setSpriteFrame(frame);
            } else {
                engine::log("Korrath ChallengeWinDialog: no frame %s", frame.c_str());
            }
        }
        m_lightAnim = findArmatureByName(kNodeLightAnim, panel);
        if (m_lightAnim != nullptr) {
            m_lightAnim->setMovementCompleteCallback([](engine::Armature* armature, const std::string&) {
                // Cleared before the loop starts, so that a later completion does not restart it.
                // The callback is set ahead of the first play for the same hand-over: "light"
                // once, then "light_2".
                armature->setMovementCompleteCallback(nullptr);
                armature->play(kMovementLightLoop, engine::Armature::PlayMode::Loop);
            });
            m_lightAnim->play(kMovementLight, engine::Armature::PlayMode::Once);
        }
        m_flagAnim = findArmatureByName(kNodeFlagAnim, panel);
        if (m_flagAnim != nullptr) {
            // The text goes in before the movement plays, so the banner does not first appear with
            // the armature's own display.
            setFlagText();
            m_flagAnim->play(kMovementFlag, engine::Armature::PlayMode::Once);
        }
        m_okBtn = findButtonByName(kNodeOk, m_csbRoot, BUTTON_EFFECT_SHRINK);
        if (m_okBtn != nullptr) {
            addMultiLangText(findTextByName(kNodeButtonText, m_okBtn), kKeyOk);
            m_okBtn->addClickEventListener([this](engine::Ref* sender) { onClickClosed(sender); });
            addButtonManage(m_okBtn);
        }
    }
}

void ChallengeWinDialog::setFlagText() {
    // A language change can arrive while there is no view, before initView or after resetView.
    if (m_flagAnim == nullptr) {
        return;
    }
    const std::string text = getLocalString(kKeyFlag);
    const std::string& font = MultiLangManager::getInstance()->getLanguageTitleFont();
    for (const char* name : {kBoneText, kBoneTextShadow}) {
        engine::Bone* bone = m_flagAnim->getBone(name);
        if (bone == nullptr) {
            engine::log("Korrath ChallengeWinDialog: no bone %s in %s", name, kArmatureFile);
            continue;
        }
        // Replaces display 0 of the bone, the same index getFlagLabel reads. A missing bone or
        // label skips only that one, so the text and its shadow do not depend on each other.
        engine::Label* label = bone->replaceDisplayWithText(0, text, font, kFlagFontSize);
        if (label == nullptr) {
            continue;
        }
        const float width = label->getContentSize().width;
        // Shrinks only: a text 425 wide gets 340 / 425 = 0.8, while one 300 wide stays at 1.0.
        label->setScale(width > kFlagTextWidth ? kFlagTextWidth / width : 1.0f);
    }
}

engine::Label* ChallengeWinDialog::getFlagLabel(const std::string& bone) const {
    engine::Bone* found = m_flagAnim != nullptr ? m_flagAnim->getBone(bone) : nullptr;
    // The cast gives null when display 0 is something other than a label.
    return found != nullptr ? dynamic_cast<engine::Label*>(found->getDisplay(0)) : nullptr;
}

void ChallengeWinDialog::msgChangeLanguage(engine::Ref* sender) {
    BaseDialog::msgChangeLanguage(sender);
    // The bone labels are not registered through addMultiLangText, so they are rebuilt here with
    // the new text and font.
    setFlagText();
}
