#pragma once

#include <array>

#include "engine/math/Color.h"
#include "ui/BaseDialog.h"
#include "ui/LayoutNodeList.h"

namespace engine {
class Button;
class ImageView;
class Node;
class Text;
}  // namespace engine

/// The cup room (DIALOG_CHALLENGE_EXHIBIT; opened by the calendar, no parameter): the twelve cups
/// of one year, starting at the current year. A complete month's cup is drawn in colour between
/// its two lights, any other in grey without them; each is labelled "%d.%02d". The year arrows
/// step a year between the calendar's start year and the current year. Tapping a cup posts
/// "msg_daily_select_month" with that year and month and closes the room.
///
/// The calendar dialog is parked while the room is up and shown again just below it when the room
/// closes. Uses the calendar's "LayerChalleng" sheet, which is loaded while the calendar is open.
class ChallengeExhibitDialog : public BaseDialog {
public:
    static constexpr int kCupCount = 12;
    /// The tint of a cup whose month is not complete.
    static constexpr engine::Color3B kGreyCup{106, 106, 106};

    static ChallengeExhibitDialog* create();
    ChallengeExhibitDialog();

    /// The layout file and the nodes this class looks up in it.
    static const LayoutNodeList& layoutNodes();

    void initResource() override;
    void initView() override;
    void resetView() override;
    void updateView() override;
    void willClosing() override;

    /// Shows the cups of `year`.
    void showYear(int year);
    void onClickCup(int month);

    int getYear() const { return m_year; }
    /// Cup of month 1..12: the picture, its two lights and its label (null outside or before the view).
    engine::ImageView* getCup(int month) const;
    engine::Node* getLightBack(int month) const;
    engine::Node* getLightFront(int month) const;
    engine::Text* getCupText(int month) const;
    engine::Button* getPrevButton() const { return m_prevBtn; }
    engine::Button* getNextButton() const { return m_nextBtn; }
    engine::Text* getYearText() const { return m_yearText; }

private:
    struct CupSlot {
        engine::ImageView* cup = nullptr;
        engine::Node* lightBack = nullptr;
        engine::Node* lightFront = nullptr;
        engine::Text* label = nullptr;
    };
    const CupSlot* slot(int month) const;

    int m_year = 0;
    int m_thisYear = 0;
    // Inside the layout while open; forgotten by resetView.
    std::array<CupSlot, kCupCount> m_slots{};
    engine::Button* m_prevBtn = nullptr;
    engine::Button* m_nextBtn = nullptr;
    engine::Text* m_yearText = nullptr;
};
