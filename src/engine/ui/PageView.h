#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/ScrollView.h"

namespace engine {

/// Pages side by side that the finger turns one at a time (horizontal).
///
/// Page i sits centred in the slot [i × view width, (i + 1) × view width) of the inner
/// container. A drag moves the pages; on release the view scrolls (over the scroll duration,
/// 0.5 s by default) to the page nearest to the view, or to the next page in the drag's
/// direction when the drag moved more than a fifth of the view width but stayed nearest to the
/// page it started on. The current page index follows the drag (nearest page) and becomes the
/// target at once when a scroll to a page starts. Events are the scroll view's: Scrolling while
/// the pages move, ScrollingEnded once they rest.
class PageView : public ScrollView {
public:
    static PageView* create();
    PageView();
    bool init() override;

    void addPage(Widget* page);
    /// index is clamped to 0..page count.
    void insertPage(Widget* page, int index);
    void removePage(Widget* page);
    void removePageAtIndex(int index);
    void removeAllPages();
    std::size_t getPageCount() const { return m_pages.size(); }
    /// Null when out of range.
    Widget* getPage(int index) const;

    /// -1 while there is no page.
    int getCurrentPageIndex() const { return m_currentPage; }
    /// Jumps to the page without scrolling.
    void setCurrentPageIndex(int index);
    /// Scrolls to the page over the scroll duration (clamped index).
    void scrollToPage(int index);
    void scrollToPage(int index, float seconds);
    /// Places the pages again (after their sizes changed).
    void refreshPages() { layoutPages(); }
    void setScrollDuration(float seconds) { m_scrollDuration = seconds; }
    float getScrollDuration() const { return m_scrollDuration; }

protected:
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget* model) override;
    void copyChildren(const Widget* model) override;
    void onSizeChanged() override;
    void onContainerMoved() override;
    void onDragReleased() override;

private:
    void layoutPages();
    int nearestPage() const;
    float pageWidth() const { return getContentSize().width; }

    std::vector<RefPtr<Widget>> m_pages;
    int m_currentPage = -1;
    int m_dragStartPage = -1;
    float m_scrollDuration = 0.5f;
};

}  // namespace engine
