#pragma once

#include <array>

#include "ui/BaseDialog.h"
#include "ui/LayoutNodeList.h"

namespace engine {
class Button;
class ImageView;
class LoadingBar;
class Node;
class Sprite;
}  // namespace engine

/// The result of a won daily game (DIALOG_CHALLENGE_REWARD; no parameter): moves, time and coins
/// with the record marks, and the daily booster progress as a bar with five crowns. Once the entry
/// animation is over the bar grows from the previous step to this win's at 0.5 % every 0.01 s, the
/// crown reached lights up and dances; a fifth win also opens the booster chest (3 boosters) and
/// posts "msg_game_get_magic" once (at the end of "ChestOpen", or at the complete button if that
/// comes first). When the crown's dance ends a copy of it is put into the running scene (tag
/// kFlyingCrownTag, above everything) for the calendar to collect, and "Btn_Complete" appears; it
/// opens DIALOG_CHALLENGE with 2 and closes this dialog. The back key does not close it.
class ChallengeRewardDialog : public BaseDialog {
public:
    static constexpr int kCrownCount = 5;
    /// The crown on its way to the calendar: a child of the running scene with this tag, owned by
    /// the scene; the calendar removes it when it lands (or when it closes first).
    static constexpr int kFlyingCrownTag = 11901;
    static constexpr int kFlyingCrownZOrder = 10000;
    static constexpr float kProgressStep = 0.5f;
    static constexpr float kProgressInterval = 0.01f;
    static constexpr float kProgressDelay = 0.5f;
    /// Seconds from the start of the crown's dance to the chest.
    static constexpr float kChestDelay = 1.217f;
    static constexpr int kChallengeCoins = 48;
    static constexpr int kChestBoosters = 3;

    static ChallengeRewardDialog* create();
    ChallengeRewardDialog();

    /// The layout file and the nodes this class looks up in it.
    static const LayoutNodeList& layoutNodes();

    void initResource() override;
    void initView() override;
    void resetView() override;

    void onViewEnter();
    void updateProgress(float dt);
    void onClickComplete(engine::Ref* sender);
    void msgChangeLanguage(engine::Ref* sender) override;

    /// The progress shown: 1..5 (a stored 0, the fifth win, shows as 5).
    int getProgress() const { return m_progress; }
    bool hasGift() const { return m_gift; }
    bool isProgressRunning() const { return m_progressRunning; }
    engine::LoadingBar* getProgressBar() const { return m_bar; }
    engine::Sprite* getCrown(int index) const;
    bool isCrownLit(int index) const;
    engine::Button* getCompleteButton() const { return m_completeBtn; }
    engine::Node* getChest() const { return m_chest; }
    engine::ImageView* getChestNumber() const { return m_chestNum; }
    engine::ImageView* getTitle() const { return m_title; }

private:
    void stopProgress();
    void runCrownAnim();
    void runChestAnim();
    void onCrownAnimEnd();
    void setCrownLit(int index, bool lit);
    void claimGift();
    void applyTitle();

    int m_progress = 1;
    bool m_gift = false;
    bool m_progressRunning = false;
    // Inside the layout while open; forgotten by resetView.
    engine::Node* m_nodeRoot = nullptr;
    engine::Node* m_nodeAni = nullptr;
    engine::LoadingBar* m_bar = nullptr;
    std::array<engine::Sprite*, kCrownCount> m_crowns{};
    std::array<bool, kCrownCount> m_crownLit{};
    engine::Node* m_chest = nullptr;
    engine::ImageView* m_chestNum = nullptr;
    engine::ImageView* m_title = nullptr;
    engine::Button* m_completeBtn = nullptr;
};
