#pragma once

#include <array>
#include <functional>
#include <string>

#include "ui/BaseDialog.h"
#include "ui/LayoutNodeList.h"

namespace engine {
class Button;
class ImageView;
class LoadingBar;
class Node;
class Sprite;
class Text;
class TextAtlas;
}  // namespace engine

/// The result of a won normal game (DIALOG_GAME_WIN; the dialog parameter is the game mode):
/// steps, time and coins with their record badges, the share of players beaten, and the progress
/// towards a free magic wand: a bar of five steps with four stars and a gift at the end. The bar
/// grows from the previous step to this win's at 0.5 % every 0.01 s once the entry animation is
/// over; the star reached then lights up, or, when the win completed the progress, the gift opens
/// and "msg_game_get_magic" is posted (once: at the end of the gift or when "newBtn" is pressed
/// first). "newBtn" posts "msg_game_new". The back key does not close it (LayerHandler).
class GameWinDialog : public BaseDialog {
public:
    static constexpr int kStarCount = 4;
    static constexpr int kProgressSteps = 5;
    /// The bar's growth, in percent per kProgressInterval seconds.
    static constexpr float kProgressStep = 0.5f;
    static constexpr float kProgressInterval = 0.01f;
    /// Seconds from the end of the entry animation to the first growth of the bar.
    static constexpr float kProgressDelay = 0.5f;
    static constexpr float kButtonDelay = 0.5f;
    /// The win bonus shown as the coins.
    static constexpr int kWinCoins = 48;
    /// The rank line: the gap between each text and the figure, and how far from the middle a
    /// text may reach (the panel is 620 wide); a longer text is scaled down to fit, in points.
    static constexpr float kRankTextGap = 6.0f;
    static constexpr float kRankTextOuterX = 280.0f;

    static GameWinDialog* create();
    GameWinDialog();

    /// The layout file and the nodes this class looks up in it.
    static const LayoutNodeList& layoutNodes();

    void initResource() override;
    void initView() override;
    void resetView() override;

    void onViewEnter();
    void updateProgress(float dt);
    void runStarAnim();
    void runGiftAnim();
    void changeStarFrame(engine::Sprite* star, bool lit);
    void refreshStars(int count);
    /// Hides `node` at scale 0.3; after `delay` seconds it pops in (1.2, then 1) and `callback` runs.
    void showButton(engine::Node* node, float delay, std::function<void()> callback);
    void onClickNewGame(engine::Ref* sender);
    /// The title picture and the direction of the rank line in the current language.
    void msgMultiLanguage();
    void msgChangeLanguage(engine::Ref* sender) override;

    int getGameMode() const { return m_gameMode; }
    bool hasGift() const { return m_gift; }
    engine::LoadingBar* getProgressBar() const { return m_progressBar; }
    engine::Sprite* getStar(int index) const;
    bool isStarLit(int index) const;
    engine::Button* getNewButton() const { return m_newBtn; }
    engine::Button* getChallengeButton() const { return m_challengeBtn; }
    engine::Node* getGiftNode() const { return m_giftNode; }
    engine::ImageView* getGiftNumber() const { return m_giftNum; }
    engine::ImageView* getTitle() const { return m_title; }
    engine::Text* getRankText1() const { return m_rankText1; }
    engine::Text* getRankText2() const { return m_rankText2; }
    engine::TextAtlas* getRankBeat() const { return m_rankBeat; }
    /// Whether the bar is growing.
    bool isProgressRunning() const { return m_progressRunning; }

private:
    void stopProgress();
    /// Posts "msg_game_get_magic" when the gift has not been announced yet.
    void claimGift();

    int m_gameMode = -1;
    bool m_gift = false;
    bool m_progressRunning = false;
    // Inside the layout while open; forgotten by resetView.
    engine::Node* m_nodeRoot = nullptr;
    engine::Node* m_nodeAni = nullptr;
    engine::Node* m_giftNode = nullptr;
    engine::ImageView* m_giftNum = nullptr;
    engine::ImageView* m_title = nullptr;
    engine::LoadingBar* m_progressBar = nullptr;
    std::array<engine::Sprite*, kStarCount> m_stars{};
    std::array<bool, kStarCount> m_starLit{};
    engine::Text* m_rankText1 = nullptr;
    engine::Text* m_rankText2 = nullptr;
    engine::TextAtlas* m_rankBeat = nullptr;
    engine::Button* m_newBtn = nullptr;
    engine::Button* m_challengeBtn = nullptr;
};
