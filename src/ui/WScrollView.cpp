/*
 * Lays out cells of one size in a grid inside a scrolling container and keeps them in a list whose
 * order is the grid order. Call setViewData before addItem: it fixes the direction, line count and
 * spacing and sizes the inner container, and every position is measured from those values. Adding
 * an item does not resize the container. After items are hidden, shown or reordered, refresh
 * computes the size and the positions again; sort ends with it.
 */
#include "ui/WScrollView.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/Layout.h"
#include "ui/WScrollItem.h"

WScrollView* WScrollView::create(const engine::Size& viewSize, const engine::Size& itemSize) {
    WScrollView* view = engine::createObject<WScrollView>();
    if (view != nullptr) {
        view->setContentSize(viewSize);
        view->setItemSize(itemSize);
    }
    return view;
}

bool WScrollView::init() {
    return engine::ScrollView::init();
}

int WScrollView::lines() const {
    // The setters store any number, so the floor of 1 keeps the divisions in setInnerSize and
    // getItemPos from dividing by zero.
    return std::max(1, isHorizontalGrid() ? m_rowNum : m_colNum);
}

void WScrollView::setViewData(Direction direction, int n, float interval, int count) {
    // The direction goes first because isHorizontalGrid reads it to choose which count and spacing
    // are set.
    setDirection(direction);
    if (n < 1) {
        engine::log("Korrath WScrollView::setViewData line count %d, taken as 1", n);
        n = 1;
    }
    if (isHorizontalGrid()) {
        m_rowNum = n;
        m_intervalX = interval;
    } else {
        m_colNum = n;
        m_intervalY = interval;
    }
    setInnerSize(count);
}

void WScrollView::setInnerSize(int count) {
    const int n = lines();
    // Division rounded up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows, and 0 items give 2 / 3
    // = 0.
    const int steps = (std::max(0, count) + n - 1) / n;  // rows (columns) of the grid
    const engine::Size& view = getContentSize();
    if (isHorizontalGrid()) {
        setInnerContainerSize(engine::Size(steps * (m_itemSize.width + m_intervalX), view.height));
    } else {
        setInnerContainerSize(engine::Size(view.width, steps * (m_itemSize.height + m_intervalY)));
    }
}

// Each cell is centred in a slot of item size plus spacing, so half the spacing lies on either
// side of it. For example, with 3 columns, a view 300 wide, items 100 high, spacing 20 and an
// inner height of 360, index 4 is row 1, column 1: x = 300 / 6 * 3 = 150 and y = 360 - 1.5 * 120 =
// 180.
engine::Vec2 WScrollView::getItemPos(int index) const {
    const int n = lines();
    const int line = index / n;        // row of a vertical grid, column of a horizontal one
    const int place = index - line * n;  // column of a vertical grid, row of a horizontal one
    const engine::Size& view = getContentSize();
    const engine::Size& inner = getInnerContainerSize();
    if (isHorizontalGrid()) {
        const float x = (line + 0.5f) * (m_itemSize.width + m_intervalX);
        const float y = inner.height - view.height / (2.0f * n) * (2 * place + 1);
        return engine::Vec2(x, y);
    }
    const float x = view.width / (2.0f * n) * (2 * place + 1);
    const float y = inner.height - (line + 0.5f) * (m_itemSize.height + m_intervalY);
    return engine::Vec2(x, y);
}

void WScrollView::addItem(WScrollItem* item) {
    if (item == nullptr) {
        return;
    }
    // The list size before the append is the new item's index. Hidden items count here, unlike in
    // refresh.
    item->setPosition(getItemPos(static_cast<int>(m_items.size())));
    item->setDataByView(this);
    getInnerContainer()->addChild(item);
    m_items.emplace_back(item);
}

void WScrollView::refresh() {
    // Size first: the positions hang from the top of the inner container.
    setInnerSize(getVisibleItemSize());
    int shown = 0;
    for (const engine::RefPtr<WScrollItem>& item : m_items) {
        if (item->isVisible()) {
            // With items A, B and C and B hidden, A gets position 0 and C position 1.
            item->setPosition(getItemPos(shown));
            ++shown;
        }
    }
}

void WScrollView::sort(const Comparator& comparator) {
    if (!comparator) {
        return;
    }
    for (std::size_t j = 0; j < m_items.size(); ++j) {
        for (std::size_t k = j + 1; k < m_items.size(); ++k) {
            // Slot j is read again after each swap. With "first > second", 3 1 2 becomes 1 3 2 and
            // then 1 2 3. A comparator that is true for equal items only causes extra swaps, but
            // equal items may change their relative order.
            if (comparator(m_items[j].get(), m_items[k].get())) {
                std::swap(m_items[j], m_items[k]);
            }
        }
    }
    refresh();
}

std::vector<WScrollItem*> WScrollView::getItems() const {
    std::vector<WScrollItem*> items;
    items.reserve(m_items.size());
    for (const engine::RefPtr<WScrollItem>& item : m_items) {
        items.push_back(item.get());
    }
    return items;
}

void WScrollView::setVisible(bool visible) {
    engine::ScrollView::setVisible(visible);
    for (const engine::RefPtr<WScrollItem>& item : m_items) {
        // Showing the view resumes every item, including one that was paused on its own before.
        item->setPauseTouch(!visible);
    }
}

void WScrollView::removeAllItems() {
    std::vector<engine::RefPtr<WScrollItem>> items;
    items.swap(m_items);  // an item's exit hook may call back into the view
    for (const engine::RefPtr<WScrollItem>& item : items) {
        item->removeFromParent();
    }
}

int WScrollView::getVisibleItemSize() const {
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(),
                                          [](const engine::RefPtr<WScrollItem>& item) { return item->isVisible(); }));
}
