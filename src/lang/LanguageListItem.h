#pragma once

#include <string>

#include "lang/GameLanguage.h"
#include "ui/qorUITableItem.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

/// One row of the language list (470 x 73 points): the language's own name at the left, a
/// check box at the right whose tick shows on the current language's row, a grey line at the
/// bottom. The tick follows "msg_app_change_language". A tap plays the click sound and, on
/// another language's row, switches to it (MultiLangManager::changeLanguage).
class LanguageListItem : public qorUITableItem {
public:
    static constexpr float kWidth = 470.0f;
    static constexpr float kHeight = 73.0f;
    static constexpr float kFontSize = 36.0f;
    /// Points from the row's left edge to the name, and from its right edge to the check box.
    static constexpr float kSideMargin = 50.0f;
    static constexpr const char* kCheckBoxFrame = "common/classic_com_selectbg.png";
    static constexpr const char* kCheckFrame = "common/classic_com_select.png";
    static constexpr const char* kLineFrame = "common/classic_com_line_gray.png";

    /// Autoreleased; null when the row cannot be built.
    static LanguageListItem* create(GameLanguage language, const std::string& displayName, int index);
    ~LanguageListItem() override;
    using qorUITableItem::init;
    bool init(GameLanguage language, const std::string& displayName, int index);

    void initView() override;
    using qorUITableItem::updateView;
    /// Re-uses the row for another record.
    void updateView(GameLanguage language, const std::string& displayName, int index);
    void onClickItem(qorUITableItem* item) override;
    void msgChangeLanguage(engine::Ref* sender);

    GameLanguage getLanguage() const { return m_language; }
    void setLanguage(GameLanguage language) { m_language = language; }
    const std::string& getDisplayName() const { return m_displayName; }
    void setDisplayName(const std::string& name) { m_displayName = name; }
    /// The tick is shown.
    bool isSelected() const;
    void setSelected(bool selected);
    engine::Label* getNameLabel() const { return m_name; }
    engine::Sprite* getCheckMark() const { return m_check; }

private:
    void refresh();

    GameLanguage m_language = LANG_ENGLISH;
    std::string m_displayName;
    engine::Label* m_name = nullptr;    // child
    engine::Sprite* m_check = nullptr;  // child of the check box, or null
};
