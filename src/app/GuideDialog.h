#pragma once

#include <array>

#include "ui/BaseDialog.h"
#include "ui/LayoutNodeList.h"

namespace engine {
class ImageView;
class Layout;
class PageView;
class Sprite;
}  // namespace engine

/// The six-page guide to the rules (DIALOG_GUIDE), on the sprite sheet "LayerGuide" loaded in the
/// background on open and unloaded on close. Pages turn by swiping or with the arrows; the dots
/// show the page; the play button closes it.
///
/// Dialog parameter 1 is the first-run guide: closing it by any means posts
/// "msg_guide_layer_close" (the play controller then goes on with its first-start flow). The
/// guide hears "msg_close_btn_click" from the first close button pressed after it was made, in
/// its first opening only (the dialog base drops the observer at that opening's close).
class GuideDialog : public BaseDialog {
public:
    static constexpr int kPageCount = 6;
    static constexpr float kScrollSeconds = 0.5f;
    static constexpr int kFirstRunParam = 1;
    static constexpr const char* kSheet = "LayerGuide";

    static GuideDialog* create();
    GuideDialog();
    bool init() override;

    /// The layout file and the nodes this class looks up in it.
    static const LayoutNodeList& layoutNodes();

    /// Sets the close callback the dialog parameter asks for, then opens.
    void toOpenLayer() override;
    void initResource() override;
    void initView() override;
    void resetView() override;
    /// Detaches the page view's listener.
    void willClosing() override;

    void onClickLeft(engine::Ref* sender);
    void onClickRight(engine::Ref* sender);
    void onClickPlay(engine::Ref* sender);
    void msgCloseBtnClick(engine::Ref* sender);
    /// The arrows and the page marker follow the current page.
    void onPageChanged();

    engine::PageView* getPageView() const { return m_pageView; }
    engine::Layout* getLeftButton() const { return m_leftBtn; }
    engine::Layout* getRightButton() const { return m_rightBtn; }
    engine::ImageView* getPlayButton() const { return m_playBtn; }
    engine::Sprite* getSelectSprite() const { return m_select; }
    /// Dot 1..6; null outside the range.
    engine::Sprite* getDot(int n) const;
    bool isNextLogged() const { return m_nextLogged; }

private:
    void buildPages(engine::Node* box);

    // Inside the layout while open; forgotten by resetView.
    engine::PageView* m_pageView = nullptr;
    engine::Layout* m_leftBtn = nullptr;
    engine::Layout* m_rightBtn = nullptr;
    engine::ImageView* m_playBtn = nullptr;
    std::array<engine::Sprite*, kPageCount> m_dots{};
    engine::Sprite* m_select = nullptr;
    /// "e_guide_next" was sent in this opening.
    bool m_nextLogged = false;
};
