#pragma once

#include "ui/BaseDialog.h"
#include "ui/LayoutNodeList.h"

namespace engine {
class ImageView;
class Text;
}  // namespace engine

/// The exit confirmation (DIALOG_QUIT_GAME), opened by the back key with no dialog open and by
/// the settings' last row. "okBtn" ends the application through the director (the window loop
/// leaves at its next frame; the game in progress is already stored move by move); "noBtn" and
/// the close button close the dialog and the game goes on.
class QuitGameDialog : public BaseDialog {
public:
    static QuitGameDialog* create();

    /// The layout file and the nodes this class looks up in it.
    static const LayoutNodeList& layoutNodes();

    void initResource() override;
    void initView() override;
    void resetView() override;

    void onClickQuit(engine::Ref* sender);

    engine::ImageView* getOkButton() const { return m_okBtn; }
    engine::ImageView* getNoButton() const { return m_noBtn; }
    engine::Text* getDescText() const { return m_desc; }

private:
    // Inside the layout while open; forgotten by resetView.
    engine::ImageView* m_okBtn = nullptr;
    engine::ImageView* m_noBtn = nullptr;
    engine::Text* m_desc = nullptr;
};
