#pragma once

#include "ui/BaseDialog.h"
#include "ui/LayoutNodeList.h"

class LanguageListItem;
class qorUITableView;

/// The language picker (DIALOG_LANGUAGE): one row per record of the language support file, in
/// file order, in a scrolling table inside the panel's "box", opened with the current
/// language's row in view. Choosing a row switches the
/// language at once; every registered text (this dialog's title included) follows.
class LanguageDialog : public BaseDialog {
public:
    /// The name of a cell's row.
    static constexpr const char* kItemName = "content";
    /// Points the table stays clear of the box's top and bottom edges, together.
    static constexpr float kBoxInset = 28.0f;

    static LanguageDialog* create();
    LanguageDialog();

    /// The layout file and the nodes this class looks up in it.
    static const LayoutNodeList& layoutNodes();

    void initResource() override;
    void initView() override;
    /// Releases the other languages' sprite sheets and forgets the table.
    void resetView() override;

    qorUITableView* getTableView() const { return m_table; }
    /// The row showing record `index`, when it is in view; null otherwise.
    LanguageListItem* getItem(int index) const;

private:
    void fillCell();
    /// Scrolls the current language's row into the middle of the view.
    void showCurrentLanguage();

    qorUITableView* m_table = nullptr;  // inside the layout while open
};
