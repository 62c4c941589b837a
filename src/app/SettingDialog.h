#pragma once

#include <string>
#include <vector>

#include "ui/BaseDialog.h"
#include "ui/LayoutNodeList.h"

class SwitchButton;

namespace engine {
class Layout;
}  // namespace engine

/// The settings screen (DIALOG_SETTING): a full-window list of rows under a top bar, hiding the
/// table while it shows. Rows, by tag: sound, automatic hints, left hand (switches); statistics;
/// draw three (switch; refused with an alert during a daily game); language; how to play; in a
/// consent region the privacy options; privacy policy; share; quit.
///
/// The rows are squeezed to the room between the safe areas: with t the free height below the
/// top bar and A the panel's designed height, every row and each of the three section gaps
/// loses b = (A - t) / (row count + 3) when t < A.
///
/// The consent region (GDPRSdk::isGDPRCountry) is read once, when the dialog is made; the
/// dialog manager keeps the dialog, so the row set does not change while the game runs.
class SettingDialog : public BaseDialog {
public:
    static constexpr const char* kPrivacyUrl = "https://www.brambleton-solitaire.com/privacy-policy.html";
    static constexpr const char* kShareText =
        "I'm playing Brambleton Solitaire. Can you beat my best time and score? "
        "https://play.google.com/store/apps/details?id=com.brambleton.solitaire";
    /// Points from the row's right edge to the switch's right edge.
    static constexpr float kSwitchRightMargin = 50.0f;
    static constexpr int kSwitchZOrder = 5;
    static constexpr int kTextZOrder = 10;

    static SettingDialog* create();
    SettingDialog();

    /// The layout files (outside and inside a consent region) and the nodes looked up in them.
    static const LayoutNodeList& layoutNodes();
    static const LayoutNodeList& layoutNodesCMP();

    void initResource() override;
    void initView() override;
    void resetView() override;
    /// Hides the table.
    void updateView() override;
    /// Shows the table again.
    void willClosing() override;

    /// A tap on a row: the row's tag says which.
    void onClickItem(engine::Ref* sender);

    bool isConsentRegion() const { return m_isCMP; }
    int getRowCount() const { return static_cast<int>(m_rowKeys.size()); }
    /// The string key of row `index`; "" outside the range.
    std::string getRowKey(int index) const;
    /// The row layout of `index` (its tag is the index); null outside the range or before the view.
    engine::Layout* getRow(int index) const;
    /// The switch of row `index`; null for rows without one.
    SwitchButton* getSwitch(int index) const;
    /// The height every row and section gap lost to fit the window (b).
    float getShrink() const { return m_shrink; }

private:
    void layOutTopBar(float safeTop, float safeBottom, float& topBarHeight);
    void layOutRows(float freeHeight);
    void toggleSound(int index);
    void toggleAutoHint(int index);
    void toggleLeftHand(int index);
    void toggleThreeCard(int index);
    void openConsentForm();
    void setSwitch(int index, bool on);

    bool m_isCMP = false;
    std::vector<std::string> m_rowKeys;
    // Inside the layout while open; forgotten by resetView.
    std::vector<SwitchButton*> m_switches;
    std::vector<engine::Layout*> m_rows;
    float m_shrink = 0.0f;
};
