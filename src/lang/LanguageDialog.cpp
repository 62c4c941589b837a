/*
 * Shows the interface languages as rows of a scrolling table placed inside the layout's box.
 * initView loads the layout, creates the table, installs fillCell as its cell callback, and only
 * then loads the cells and scrolls to the current language. fillCell asks the table which index
 * and cell are being processed, so the display-name list and the table's own state are its only
 * inputs. m_table is null until initView has created the table and again after resetView, and the
 * methods that may run outside that span check it.
 */
#include "lang/LanguageDialog.h"

#include <algorithm>

#include "engine/action/CallFuncN.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "lang/LanguageListItem.h"
#include "lang/MultiLangManager.h"
#include "ui/qorUITableView.h"

namespace {

// [SECTION] Layout nodes
constexpr const char* kLayoutFile = "LanguageLayer.csb";
constexpr const char* kTitleKey = "set_language";
constexpr const char* kNodeBox = "box";

}  // namespace

LanguageDialog* LanguageDialog::create() {
    return engine::createObject<LanguageDialog>();
}

LanguageDialog::LanguageDialog() {
    m_openStyle = OPEN_STYLE_POP;
    setRegisterMultiLang(true);  // the title follows the language chosen here
}

const LayoutNodeList& LanguageDialog::layoutNodes() {
    static const LayoutNodeList nodes{kLayoutFile,
                                      {kNodePanel, kNodeClose, kNodeTitle, std::string(kNodePanel) + "/" + kNodeBox}};
    return nodes;
}

void LanguageDialog::initResource() {}

void LanguageDialog::resetView() {
    MultiLangManager::getInstance()->releasePlist();
    m_table = nullptr;
}

void LanguageDialog::initView() {
    if (!initCSB(kLayoutFile, kTitleKey)) {
        return;
    }
    engine::ImageView* box = findImageViewByName(kNodeBox, m_rootPanel);
    if (box == nullptr) {
        return;
    }
    const engine::Size& boxSize = box->getContentSize();
    // The inset is split evenly by the position set below: a box 400 high gives a view of 372,
    // starting 14 above the bottom edge and ending 14 below the top. A box lower than the inset
    // gives height 0, not a negative one.
    const engine::Size viewSize(boxSize.width, std::max(0.0f, boxSize.height - kBoxInset));
    m_table = qorUITableView::create(viewSize, engine::Size(LanguageListItem::kWidth, LanguageListItem::kHeight), true);
    if (m_table == nullptr) {
        return;
    }
    m_table->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    m_table->setPosition(boxSize.width / 2.0f, kBoxInset / 2.0f);
    box->addChild(m_table);
    MultiLangManager* lang = MultiLangManager::getInstance();
    const int records = static_cast<int>(lang->getDisplayNameList().size());
    // The smaller of the two counts keeps each row index inside the record list;
    // showCurrentLanguage indexes the list up to this count without a check of its own.
    m_table->setCellCount(std::min(lang->getSupportLanguageCount(), records));
    m_table->setCellProcessCallback(engine::CallFuncN::create([this](engine::Node*) { fillCell(); }));
    m_table->reloadData();
    showCurrentLanguage();
}

void LanguageDialog::showCurrentLanguage() {
    engine::TableView* table = m_table->getTableView();
    const auto& records = MultiLangManager::getInstance()->getDisplayNameList();
    const GameLanguage current = MultiLangManager::getInstance()->getCurLanguageType();
    const int count = m_table->getCellCount();
    for (int index = 0; index < count && table != nullptr; ++index) {
        if (records[index].language != current) {
            continue;
        }
        // Cell 0 is at the top: the lowest offset shows it; the row is centred (clamped).
        const float rowMiddle = (static_cast<float>(index) + 0.5f) * LanguageListItem::kHeight;
        // If rows were 100 high and the view 500, row 4 would have its middle at 450 and land 200
        // above the lowest offset. Row 0 would come out 200 below it, which is where the clamp
        // matters.
        const float offset = table->minContainerOffset().y + rowMiddle - table->getViewSize().height / 2.0f;
        table->setContentOffset(engine::Vec2(0.0f, offset));
        return;
    }
}

void LanguageDialog::fillCell() {
    if (m_table == nullptr) {
        return;
    }
    const int index = m_table->getCurrentIndex();
    const auto& records = MultiLangManager::getInstance()->getDisplayNameList();
    if (index < 0 || index >= static_cast<int>(records.size())) {
        return;
    }
    const LanguageDisplayInfo& record = records[index];
    engine::TableViewCell* cell = m_table->getCurrentCell();
    if (cell != nullptr) {
        // A reused cell keeps its row, which only takes the new record; a cell without one falls
        // through and gets a new row.
        if (auto* item = dynamic_cast<LanguageListItem*>(cell->getChildByName(kItemName))) {
            item->updateView(record.language, record.displayName, index);
            return;
        }
    } else {
        cell = m_table->addCell();
    }
    if (cell == nullptr) {
        return;
    }
    LanguageListItem* item = LanguageListItem::create(record.language, record.displayName, index);
    if (item == nullptr) {
        return;
    }
    // The lookup above and getItem find the row by this name; without it a reused cell would gain
    // a second row.
    item->setName(kItemName);
    item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size& cellSize = cell->getContentSize();
    item->setPosition(cellSize.width / 2.0f, cellSize.height / 2.0f);
    item->setLimitTouchSize(m_table->getTableView());
    cell->addChild(item);
}

LanguageListItem* LanguageDialog::getItem(int index) const {
    if (m_table == nullptr || m_table->getTableView() == nullptr) {
        return nullptr;
    }
    engine::TableViewCell* cell = m_table->getTableView()->cellAtIndex(index);
    return cell != nullptr ? dynamic_cast<LanguageListItem*>(cell->getChildByName(kItemName)) : nullptr;
}
