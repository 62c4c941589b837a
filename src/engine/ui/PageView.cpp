/*
 * Keeps the pages in a list parallel to the inner container's children and turns scroll positions
 * into page indices and back. Page i shows when the container stands at x = -i × view width.
 * Changes to the list or the view size go through layoutPages, which places each page again and
 * puts the container on the current one. During a drag onContainerMoved updates the index, and
 * onDragReleased then picks the target and hands it to scrollToPage. m_currentPage is -1 exactly
 * while the list is empty.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Part of the view width a drag must cover to turn to the next page.
constexpr float kTurnFraction = 0.2f;

}  // namespace

PageView* PageView::create() {
    return createObject<PageView>();
}

PageView::PageView() = default;

bool PageView::init() {
    if (!ScrollView::init()) {
        return false;
    }
    setDirection(Direction::Horizontal);
    // Inertia is off so that the scroll started by onDragReleased decides where the pages rest.
    setInertiaScrollEnabled(false);
    return true;
}

void PageView::addPage(Widget* page) {
    insertPage(page, static_cast<int>(m_pages.size()));
}

void PageView::insertPage(Widget* page, int index) {
    if (page == nullptr || page->getParent() != nullptr) {
        log("PageView: refused a page that is null or already has a parent");
        return;
    }
    // Page count itself is a valid position here and means append.
    const int at = std::clamp(index, 0, static_cast<int>(m_pages.size()));
    m_pages.insert(m_pages.begin() + at, RefPtr<Widget>(page));
    getInnerContainer()->addChild(page);
    if (m_currentPage < 0) {
        // Inserting before or at the current page shifts it by one: with page 1 current, an insert
        // at 0 makes it page 2. An insert behind it changes nothing.
        m_currentPage = 0;
    } else if (at <= m_currentPage && m_pages.size() > 1) {
        ++m_currentPage;  // the shown page keeps being the current one
    }
    layoutPages();
}

void PageView::removePage(Widget* page) {
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i].get() == page) {
            removePageAtIndex(static_cast<int>(i));
            return;
        }
    }
}

void PageView::removePageAtIndex(int index) {
    if (index < 0 || index >= static_cast<int>(m_pages.size())) {
        return;
    }
    // This reference keeps the page alive after the list drops its own, until it has left its
    // parent.
    RefPtr<Widget> page = m_pages[static_cast<std::size_t>(index)];
    m_pages.erase(m_pages.begin() + index);
    page->removeFromParent();
    if (m_pages.empty()) {
        m_currentPage = -1;
    } else if (index < m_currentPage || m_currentPage >= static_cast<int>(m_pages.size())) {
        --m_currentPage;
    }
    layoutPages();
}

void PageView::removeAllPages() {
    for (RefPtr<Widget>& page : m_pages) {
        page->removeFromParent();
    }
    m_pages.clear();
    m_currentPage = -1;
    layoutPages();
}

Widget* PageView::getPage(int index) const {
    if (index < 0 || index >= static_cast<int>(m_pages.size())) {
        return nullptr;
    }
    return m_pages[static_cast<std::size_t>(index)].get();
}

void PageView::layoutPages() {
    const Size& view = getContentSize();
    // At least one slot is counted, so the container stays as wide as the view even without pages.
    const std::size_t count = std::max<std::size_t>(m_pages.size(), 1);
    getInnerContainer()->setContentSize(Size(view.width * static_cast<float>(count), view.height));
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        Widget* page = m_pages[i].get();
        const Size size = page->getContentSize();
        const Vec2& anchor = page->getAnchorPoint();
        const float slot = view.width * static_cast<float>(i);
        // Centres the scaled page in its slot, then adds the anchor's offset because a position
        // refers to the anchor point. With a view 320 wide, page 1 being 200 wide, unscaled and
        // anchored at 0.5 gets x = 320 + 60 + 100 = 480.
        page->setPosition(Vec2(slot + (view.width - size.width * page->getScaleX()) * 0.5f +
                                   anchor.x * size.width * page->getScaleX(),
                               (view.height - size.height * page->getScaleY()) * 0.5f +
                                   anchor.y * size.height * page->getScaleY()));
    }
    if (m_currentPage >= 0) {
        setInnerContainerPosition(Vec2(-view.width * static_cast<float>(m_currentPage), 0.0f));
    } else {
        setInnerContainerPosition(Vec2());
    }
}

void PageView::onSizeChanged() {
    ScrollView::onSizeChanged();
    // The size can change before the inner container exists.
    if (getInnerContainer() != nullptr) {
        layoutPages();
    }
}

int PageView::nearestPage() const {
    if (m_pages.empty() || pageWidth() <= 0.0f) {
        return -1;
    }
    // The container moves left as the index grows, hence the minus. At x = -500 and width 320 the
    // quotient is 1.56, which gives page 2. The clamp covers positions dragged past either end.
    const int page = static_cast<int>(std::lround(-getInnerContainerPosition().x / pageWidth()));
    return std::clamp(page, 0, static_cast<int>(m_pages.size()) - 1);
}

void PageView::setCurrentPageIndex(int index) {
    if (m_pages.empty()) {
        return;
    }
    m_currentPage = std::clamp(index, 0, static_cast<int>(m_pages.size()) - 1);
    // A scroll still running would otherwise move the container on from the position set below.
    stopAutoScroll();
    setInnerContainerPosition(Vec2(-pageWidth() * static_cast<float>(m_currentPage), 0.0f));
}

void PageView::scrollToPage(int index) {
    scrollToPage(index, m_scrollDuration);
}

void PageView::scrollToPage(int index, float seconds) {
    if (m_pages.empty()) {
        return;
    }
    m_currentPage = std::clamp(index, 0, static_cast<int>(m_pages.size()) - 1);
    startAutoScroll(Vec2(-pageWidth() * static_cast<float>(m_currentPage), 0.0f), seconds, true);
}

void PageView::onContainerMoved() {
    if (isDragging()) {
        // The first move of a drag saves the starting page before the line below overwrites the
        // index. Moves outside a drag leave the index alone, so it keeps the target during a
        // scroll.
        if (m_dragStartPage < 0) {
            m_dragStartPage = m_currentPage;
        }
        m_currentPage = nearestPage();
    }
}

void PageView::onDragReleased() {
    int target = nearestPage();
    const float moved = getInnerContainerPosition().x - getDragStartPosition().x;
    const int start = m_dragStartPage >= 0 ? m_dragStartPage : target;
    // With a view 320 wide the drag must pass 64. A move of -80 from page 0 is still nearest to
    // page 0, so it turns to page 1. At the first or last page the result can lie outside the
    // range; scrollToPage clamps it.
    if (target == start && std::fabs(moved) > pageWidth() * kTurnFraction) {
        target = start + (moved < 0.0f ? 1 : -1);
    }
    m_dragStartPage = -1;
    scrollToPage(target);
}

Widget* PageView::createCloneInstance() const {
    return PageView::create();
}

void PageView::copyProperties(const Widget* model) {
    ScrollView::copyProperties(model);
    if (const auto* view = dynamic_cast<const PageView*>(model)) {
        m_scrollDuration = view->m_scrollDuration;
    }
}

void PageView::copyChildren(const Widget* model) {
    const auto* view = dynamic_cast<const PageView*>(model);
    if (view == nullptr) {
        ScrollView::copyChildren(model);
        return;
    }
    for (const RefPtr<Widget>& page : view->m_pages) {
        // Copies go through addPage so that the list and the container stay in step.
        if (Widget* copy = page->clone()) {
            addPage(copy);
        }
    }
    // Comes last because adding pages to a fresh view leaves page 0 current.
    setCurrentPageIndex(view->m_currentPage);
}

}  // namespace engine
