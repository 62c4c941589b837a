#pragma once

#include <string>

#include "ui/BaseDialog.h"
#include "ui/LayoutNodeList.h"

namespace engine {
class Armature;
class Button;
class Label;
class Sprite;
}  // namespace engine

/// The month-complete celebration (DIALOG_CHALLENGE_WIN; opened by the calendar with 2 when the
/// cup has filled): the cup of GameData's daily month between the rays of "lightAnim" ("light"
/// once, then "light_2" in a loop) and the banner of "flagAnim" ("flag"), whose text bones show
/// kKeyFlag in the current language. A tap outside the panel closes it, except during the first
/// kOutsideCloseDelay seconds; "okBtn" closes it too.
class ChallengeWinDialog : public BaseDialog {
public:
    /// The banner's text: font size in points, and the widest it may be (longer texts are scaled
    /// down to fit), in the armature's points.
    static constexpr float kFlagFontSize = 34.0f;
    static constexpr float kFlagTextWidth = 340.0f;
    static constexpr float kOutsideCloseDelay = 0.5f;
    static constexpr const char* kKeyFlag = "challenge_month_complete";
    /// The banner's two text bones: the text and its shadow.
    static constexpr const char* kBoneText = "text";
    static constexpr const char* kBoneTextShadow = "text_shadow";

    static ChallengeWinDialog* create();
    ChallengeWinDialog();

    /// The layout file and the nodes this class looks up in it.
    static const LayoutNodeList& layoutNodes();

    void initResource() override;
    void initView() override;
    void resetView() override;
    void msgChangeLanguage(engine::Ref* sender) override;

    engine::Sprite* getCup() const { return m_cup; }
    engine::Armature* getLightAnim() const { return m_lightAnim; }
    engine::Armature* getFlagAnim() const { return m_flagAnim; }
    engine::Button* getOkButton() const { return m_okBtn; }
    /// The label on a text bone (null before the view or without the bone).
    engine::Label* getFlagLabel(const std::string& bone) const;

private:
    void setFlagText();

    // Inside the layout while open; forgotten by resetView.
    engine::Sprite* m_cup = nullptr;
    engine::Armature* m_lightAnim = nullptr;
    engine::Armature* m_flagAnim = nullptr;
    engine::Button* m_okBtn = nullptr;
};
