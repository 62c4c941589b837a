#pragma once

#include "deal/EnterGameType.h"
#include "ui/BaseLayer.h"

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
class MenuLayer : public BaseLayer {
public:
    static constexpr const char* kLayoutFile = "GameScene.csb";

    static MenuLayer* create();

    MenuLayer();
    ~MenuLayer() override;
    void onInit() override;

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
    /// Hint, game menu, undo and magic buttons together.
    void setBtnEnabled(bool enabled);
    void setCollectVisible(bool visible);
    bool isCollectVisible() const;
    void setRedTipVisible(bool visible);

    // [SECTION] Showing and hiding the bottom bar
    void runVisible();
    void setForcedShow();
    bool isShow() const;
};
