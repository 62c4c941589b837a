#pragma once

#include <array>
#include <functional>

#include "deal/EnterGameType.h"
#include "ui/BaseLayer.h"
#include "ui/LayoutNodeList.h"

namespace engine {
class Button;
class ImageView;
class Text;
}  // namespace engine

/// The in-game bar of the play screen, from "GameScene.csb": gold, steps and time at the top;
/// settings, themes, game menu, hint and undo at the bottom with the game-mode label; the magic
/// wand and the automatic-collection buttons. Building it lays out the table placeholders and
/// records the seven column positions in GameData (read by the table views). Every button opens
/// a dialog or posts a message; the bar never changes the game itself.
///
/// A child of the play layer at depth 100. Its own layer takes no touches (only its widgets
/// do), so touches on the table reach the play layer. Main thread only.
///
/// Positions below are in the layout root's space, which covers the window from its lower-left
/// corner (the world, while the play layer sits at the origin).
class MenuLayer : public BaseLayer {
public:
    static constexpr const char* kLayoutFile = "GameScene.csb";
    /// Action tags: the gold and badge pulses, the bar and magic-button slides.
    static constexpr int kPulseActionTag = 99;
    static constexpr int kSlideActionTag = 101;
    /// Seconds a press on undo lasts before it counts as a long press.
    static constexpr float kLongPressSeconds = 0.5f;

    static MenuLayer* create();
    /// The layout file and every node this class looks up in it (the layout test walks them).
    static const LayoutNodeList& layoutNodes();

    MenuLayer();
    ~MenuLayer() override;
    void onInit() override;
    /// Also observes the bar's messages (removed on destruction).
    void addNotificationObserver() override;
    /// Re-labels the registered texts and the mode label.
    void msgChangeLanguage(engine::Ref* sender) override;

    // [SECTION] Displays
    /// The mode label for the game type (0 hides it).
    void setGameMode(EnterGameType mode);
    /// The gold text; animated: a pulse, then the new value (nothing while a pulse runs).
    void refreshGold(bool animate);
    void refreshStep();
    /// Seconds of play; -1 reads GameData::getTime().
    void refreshTime(int seconds);
    /// Steps refreshed, time 00:00.
    void reset();

    // [SECTION] Buttons
    void resetMagicNum();
    void refreshMagicNumAction();
    void setMagicEnabled(bool enabled);
    /// Hint, game menu, undo and magic buttons together (undo, when enabled, only with an undo
    /// history).
    void setBtnEnabled(bool enabled);
    void setCollectVisible(bool visible);
    bool isCollectVisible() const;
    void setRedTipVisible(bool visible);

    // [SECTION] Showing and hiding the bottom bar
    /// Slides the bar (and the magic button) in or out; nothing while a slide runs.
    void runVisible();
    /// Stops the slides and puts bar and magic button at their shown places.
    void setForcedShow();
    /// The bar's y is 0 or more.
    bool isShow() const;
    void setMenuBgPosition(bool shown);
    /// The bar's y when shown (safe-area bottom + 4) or hidden (below the window).
    float getMenuBgPositionY(bool shown) const;
    /// Places the magic button at its shown or hidden place and stores its world centre
    /// (GameData::setMagicPos).
    void resetMagicPosition(bool shown);
    /// Slides the magic button out when the bar is shown, in when it is hidden.
    void runMagicVisible();
    /// 10 points plus half its width inside the hand's edge when shown; 200 further out hidden.
    float getMagicPositionX(bool shown) const;
    bool isBannerShowed() const { return m_bannerShowed; }

    // [SECTION] Message handlers
    /// Undo enabled exactly while "key_play_undos" is not empty (icon opacity 255 / 127).
    void msgUpdateUndoBtn(engine::Ref* sender);
    /// Lays out buttons, counters, magic button, foundations and stock for the hand setting.
    void msgLeftHand(engine::Ref* sender);
    /// MessageInfo value 0 (or no object): toggle the bar; otherwise force it shown.
    void msgSetMenuVisible(engine::Ref* sender);
    /// The banner came up: the bar moves above it, the mask shows, the table re-lays.
    void msgBannerShowed(engine::Ref* sender);
    void msgAwardMagic(engine::Ref* sender);
    void msgChangeGameGold(engine::Ref* sender);

    // [SECTION] Button handlers
    void onClickShop(engine::Ref* sender);
    void onClickMagic(engine::Ref* sender);
    void onClickSet(engine::Ref* sender);
    void onClickTheme(engine::Ref* sender);
    void onClickGame(engine::Ref* sender);
    void onClickHint(engine::Ref* sender);
    void onClickUndo(engine::Ref* sender);
    void onLongTouchUndo();
    void onClickCollect(engine::Ref* sender);
    /// The rewarded ad of the magic button was watched: one wand and its reward effect.
    void onRewardAdViewed();

    // [SECTION] Nodes (null when the layout lacks them; valid while the layer lives)
    engine::Button* getMagicButton() const { return m_magic; }
    engine::Button* getUndoButton() const { return m_undoBtn; }
    engine::Button* getAutoButton() const { return m_autoBtn; }
    engine::ImageView* getBottomBar() const { return m_bottom; }

private:
    void findNodes();
    void initButtons();
    void initLabels();
    void startLoops();
    void layOutBottom();
    void layOutTable();
    void placeSideButtons(bool leftHand);
    void placeCounters(bool leftHand);
    void placeHandAndCollects(bool leftHand);
    void setUndoEnabled(bool enabled);
    void pulse(engine::Node* node, std::function<void()> done);
    void onUndoTouch(engine::Ref* sender, int type);
    /// The magic button's y: just above the bar's stored height.
    float getMagicPositionY() const;

    engine::ImageView* m_top = nullptr;  // nodes of the layout root (children of this layer)
    engine::ImageView* m_gold = nullptr;
    engine::Sprite* m_goldIcon = nullptr;
    engine::Text* m_goldTxt = nullptr;
    engine::ImageView* m_move = nullptr;
    engine::Text* m_stepTxt = nullptr;
    engine::Text* m_timeTxt = nullptr;
    engine::Button* m_magic = nullptr;
    engine::Sprite* m_light = nullptr;
    engine::Sprite* m_numBg = nullptr;
    engine::Text* m_numTxt = nullptr;
    engine::Sprite* m_adBg = nullptr;
    engine::Text* m_textValue = nullptr;
    engine::ImageView* m_bottom = nullptr;
    engine::Button* m_setBtn = nullptr;
    engine::Button* m_themeBtn = nullptr;
    engine::Button* m_playBtn = nullptr;
    engine::Button* m_hintBtn = nullptr;
    engine::Button* m_undoBtn = nullptr;
    std::array<engine::Text*, 5> m_labels{};  // set, theme, play, hint, undo
    engine::Sprite* m_red = nullptr;
    engine::Sprite* m_undoIcon = nullptr;
    engine::ImageView* m_modeBg = nullptr;
    engine::Text* m_modeTxt = nullptr;
    engine::ImageView* m_mask = nullptr;
    engine::Button* m_autoBtn = nullptr;
    std::array<engine::Node*, 7> m_queues{};
    std::array<engine::Node*, 4> m_collects{};
    engine::Node* m_hand = nullptr;

    bool m_bannerShowed = false;
    bool m_undoLongPressed = false;  // the click ending this press is not a tap
    float m_pressBaseScale = 1.0f;
};
