#pragma once

#include <array>
#include <functional>

#include "ui/BaseDialog.h"
#include "ui/LayoutNodeList.h"

namespace engine {
class Button;
class ImageView;
class Layout;
class Text;
}  // namespace engine

/// The rate prompt (DIALOG_RATE): five stars; five stars send the player to the store page
/// (PlatformFunc::rateGame), fewer open a feedback form of four choices, and sending the form
/// shows a thank-you line. The choices are not sent anywhere. Every build of the view counts as
/// a prompt (RateDataMgr::show). Loads the "LayerRate" sheet in the background.
///
/// The rating is -1 (none) or 0..4 (one to five stars). Star n lights stars 1..n while touched;
/// a cancelled touch clears them.
class RateDialog : public BaseDialog {
public:
    static constexpr int kStarCount = 5;
    static constexpr int kFeedbackCount = 4;
    static constexpr int kNoRating = -1;

    static RateDialog* create();

    /// The prompt of a won game, at most once per install: when GameData::canShowRate holds,
    /// sets the shown flag and opens the dialog with `onClosed` as its close callback, and
    /// answers true. Otherwise (or when the dialog cannot open: `onClosed` runs at once) false.
    static bool openIfDue(std::function<void()> onClosed);

    /// The layout file and the nodes this class looks up in it.
    static const LayoutNodeList& layoutNodes();

    void initResource() override;
    void initView() override;
    void resetView() override;

    void onStarTouch(int index, engine::Widget::TouchEventType type);
    void onClickSend(engine::Ref* sender);
    void onClickFeedbackItem(int index);
    void onClickFeedbackSend(engine::Ref* sender);

    int getRating() const { return m_rating; }
    bool isFeedbackSelected(int index) const;
    engine::Node* getRateBox() const { return m_rateBox; }
    engine::Node* getFeedbackBox() const { return m_feedbackBox; }
    engine::Node* getThanksBox() const { return m_thanksBox; }
    engine::ImageView* getStar(int index) const;
    engine::Button* getSendButton() const { return m_sendBtn; }
    engine::Button* getSendGreyButton() const { return m_sendGreyBtn; }
    engine::Layout* getFeedbackItem(int index) const;
    engine::Button* getFeedbackSendButton() const { return m_feedbackSendBtn; }
    /// Whether star `index` (0-based) shows lit.
    bool isStarLit(int index) const;

private:
    void refreshStars(int litCount);
    void refreshSendButtons();

    int m_rating = kNoRating;
    std::array<bool, kFeedbackCount> m_selected{};
    // Inside the layout while open; forgotten by resetView.
    engine::Node* m_rateBox = nullptr;
    engine::Node* m_feedbackBox = nullptr;
    engine::Node* m_thanksBox = nullptr;
    std::array<engine::ImageView*, kStarCount> m_stars{};
    std::array<engine::Layout*, kFeedbackCount> m_items{};
    std::array<engine::ImageView*, kFeedbackCount> m_checks{};
    engine::Button* m_sendBtn = nullptr;
    engine::Button* m_sendGreyBtn = nullptr;
    engine::Button* m_feedbackSendBtn = nullptr;
};
