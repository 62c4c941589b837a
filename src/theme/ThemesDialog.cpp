/*
 * Runs the full-screen theme chooser: four tabs over a single scrolling grid that is rebuilt for
 * the tab in use. selectTab is the centre; it sets m_tab, which the tab pictures, the grid and the
 * lookup of the current choice all read. Cells store a choice themselves and post a message, and
 * the dialog answers by running refreshItems over its cells, so a selection mark follows
 * ThemesManager and not the tap. The game is hidden from initView until willClosing. Tab numbers
 * are 1-based at the buttons and 0-based in ThemeEnum.
 */
#include "theme/ThemesDialog.h"

#include <algorithm>
#include <string>

#include "engine/action/CallFunc.h"
#include "engine/action/MoveTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "platform/PlatformFunc.h"
#include "play/PlayMessages.h"
#include "player/GameData.h"
#include "player/UDManager.h"
#include "theme/ThemeCardBackItem.h"
#include "theme/ThemeCardEffItem.h"
#include "theme/ThemeCardFaceItem.h"
#include "theme/ThemeCardTableItem.h"
#include "theme/ThemeMessages.h"
#include "theme/ThemesManager.h"
#include "ui/LayerHandler.h"
#include "ui/WScrollView.h"

namespace {

// [SECTION] Layout nodes
constexpr const char* kLayoutFile = "ThemeLayer.csb";
constexpr const char* kTitleKey = "theme_theme";
constexpr const char* kSheet = "LayerTheme";
constexpr const char* kNodeTopBar = "top_bar";
constexpr const char* kNodeTitleBar = "title_bar";
constexpr const char* kNodeTabBar = "tab_bar";
constexpr const char* kNodeTabPrefix = "item";  // 1..4
constexpr const char* kNodeTabMarker = "tab_line";
constexpr const char* kNodeGoldBg = "gold_bg";
constexpr const char* kNodeGoldIcon = "icon_coin";
constexpr const char* kNodeGoldText = "txt_gold";
constexpr const char* kNodeList = "list";

constexpr const char* kEventCustomTablePrefix = "e_background_click_";

// Grid measures of one tab. The item size is the cell size of the tab's own item class, and the
// rows of the table below must keep the order of ThemeEnum because m_tab is the index.
struct GridShape {
    int columns;
    float spacing;
    float itemWidth;
    float itemHeight;
};
// Indexed by ThemeEnum.
constexpr GridShape kGrids[ThemesDialog::kTabCount] = {
    {3, 15.0f, ThemeCardTableItem::kWidth, ThemeCardTableItem::kHeight},
    {4, 20.0f, ThemeCardBackItem::kWidth, ThemeCardBackItem::kHeight},
    {1, 20.0f, ThemeCardFaceItem::kWidth, ThemeCardFaceItem::kHeight},
    {3, 20.0f, ThemeCardEffItem::kWidth, ThemeCardEffItem::kHeight},
};
// Face ids in the order they are shown. A face missing from this list gets no cell, so a new face
// has to be entered here too.
constexpr int kFaceOrder[] = {5, 6, 1, 2, 3, 4};

std::string tabFrame(int tab, bool active) {
    // Tab 2 gives "LayerTheme/classic_themes_tab2_2.png" while active and
    // "LayerTheme/classic_themes_tab2_1.png" otherwise.
    return "LayerTheme/classic_themes_tab" + std::to_string(tab) + "_" + (active ? "2" : "1") + ".png";
}

std::string tabPath(int tab) {
    return std::string(kNodeTopBar) + "/" + kNodeTabBar + "/" + kNodeTabPrefix + std::to_string(tab);
}

std::string goldPath(const char* leaf) {
    return std::string(kNodeTopBar) + "/" + kNodeTitleBar + "/" + kNodeGoldBg + "/" + leaf;
}

/// The tables in grid order: the photo picker (when the host offers photos), the own photo,
/// then the built-in ones with the three mirrored-pattern tables last.
std::vector<int> tableOrder(bool photos) {
    std::vector<int> order;
    if (photos) {
        order.push_back(ThemeCardTableItem::kPhotoItem);
    }
    order.push_back(ThemeCardTableItem::kCustomItem);
    // Ids 6 to 8 are held back for the second loop. With photos the result starts -1, 0, 1, 2, 3,
    // 4, 5, goes on from 9 to kCardTableMax and ends 6, 7, 8. An id must come from just one of the
    // loops or its cell would appear twice.
    for (int id = 1; id <= ThemesManager::kCardTableMax; ++id) {
        if (id < 6 || id > 8) {
            order.push_back(id);
        }
    }
    for (int id = 6; id <= 8; ++id) {
        order.push_back(id);
    }
    return order;
}

bool customPhotoExists() {
    const std::string path = UDManager::getInstance()->getCustomBgPath();
    // The same test opens ThemeCardTableItem::updateCustomBg, so the cell's visibility and its
    // attempt to load the photo go by one condition.
    return !path.empty() && engine::FileUtils::getInstance()->isFileExist(path);
}

}  // namespace

ThemesDialog* ThemesDialog::create() {
    return engine::createObject<ThemesDialog>();
}

ThemesDialog::ThemesDialog() {
    m_openStyle = OPEN_STYLE_LEFT;
}

const LayoutNodeList& ThemesDialog::layoutNodes() {
    // The list is put together once, on the first call; the tab paths come from tabPath, which
    // initView also uses, so the two cannot drift apart.
    static const LayoutNodeList nodes = [] {
        LayoutNodeList list{kLayoutFile, {kNodePanel, kNodeTopBar, kNodeList, kNodeClose, kNodeTitle}};
        list.nodePaths.push_back(std::string(kNodeTopBar) + "/" + kNodeTabBar + "/" + kNodeTabMarker);
        for (int tab = 1; tab <= kTabCount; ++tab) {
            list.nodePaths.push_back(tabPath(tab));
        }
        list.nodePaths.push_back(goldPath(kNodeGoldIcon));
        list.nodePaths.push_back(goldPath(kNodeGoldText));
        return list;
    }();
    return nodes;
}

void ThemesDialog::initResource() {
    // refreshTabPictures asks for its pictures as plist frames, which is why the sheet is listed
    // as a plist resource.
    addResource(kSheet, RESOURCE_PLIST);
    m_asyncLoad = true;
}

void ThemesDialog::resetView() {
    // A close in the middle of a marker move can keep the callback from running; without this
    // reset the flag would stay set and onClickTab would ignore the tabs from then on.
    m_tabMoving = false;
    m_listArea = nullptr;
    m_scrollView = nullptr;
    m_tabs.fill(nullptr);
    m_tabMarker = nullptr;
    m_goldText = nullptr;
    m_goldIcon = nullptr;
}

// [SECTION] View

void ThemesDialog::initView() {
    m_tab = THEME_CARD_TABLE;
    // Paired with setGameVisible(true) in willClosing. It runs before the layout is loaded, so the
    // game is hidden even when loading fails.
    LayerHandler::getInstance()->setGameVisible(false);
    if (!initFullCSB(kLayoutFile, kTitleKey)) {
        return;
    }
    engine::Node* root = m_rootPanel != nullptr ? m_rootPanel : m_csbRoot;
    const float safeTop = PlatformFunc::getSafeAreaTopHeight();
    const float safeBottom = static_cast<float>(PlatformFunc::getSafeAreaBottomHeight());

    // The bar sits below the notch; the grid fills what is left above the banner.
    engine::Node* topBar = findChildByName(kNodeTopBar, root);
    if (topBar != nullptr) {
        topBar->setPositionY(topBar->getPositionY() - safeTop);
    }
    m_listArea = findChildByName(kNodeList, root);
    if (m_listArea != nullptr) {
        const engine::Size size = m_listArea->getContentSize();
        // The height loses both insets while the position rises by the bottom one alone: a height
        // of 1000 with insets of 44 and 34 becomes 922. The bound of 0 keeps large insets from
        // giving a negative height. This must be done before selectTab, since rebuildGrid takes
        // the area's size for the scroll view.
        const float height = std::max(0.0f, size.height - safeTop - safeBottom);
        m_listArea->setContentSize(engine::Size(size.width, height));
        m_listArea->setPositionY(m_listArea->getPositionY() + safeBottom);
    }

    for (int tab = 1; tab <= kTabCount; ++tab) {
        // A node that is missing or is not a button leaves null in its slot, and the users of
        // m_tabs test for that.
        engine::Button* button = dynamic_cast<engine::Button*>(findChildByName(tabPath(tab), root));
        m_tabs[static_cast<std::size_t>(tab - 1)] = button;
        if (button != nullptr) {
            button->setPressedActionEnabled(false);
            // The tab number is captured by value, so each button keeps its own.
            button->addClickEventListener([this, tab](engine::Ref*) { onClickTab(tab); });
            addButtonManage(button);
        }
    }
    m_tabMarker = findChildByName(std::string(kNodeTopBar) + "/" + kNodeTabBar + "/" + kNodeTabMarker, root);

    m_goldIcon = findImageViewByName(goldPath(kNodeGoldIcon), root);
    m_goldText = findTextByName(goldPath(kNodeGoldText), root);
    if (m_goldText != nullptr) {
        m_goldText->setString(std::to_string(GameData::getInstance()->getGameGold()));
    }
    // Stands last because it needs the tab buttons, the marker and the resized list area.
    selectTab(THEME_CARD_TABLE);
}

void ThemesDialog::updateView() {
    if (m_scrollView != nullptr) {
        for (WScrollItem* item : m_scrollView->getItems()) {
            item->setDataByView(m_scrollView);
        }
    }
    if (m_goldIcon != nullptr) {
        // The icon's position is relative to its parent, so the parent has to do the conversion to
        // world coordinates.
        GameData::getInstance()->setThemeGoldPos(
            m_goldIcon->getParent()->convertToWorldSpace(m_goldIcon->getPosition()));
    }
}

void ThemesDialog::willClosing() {
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    // Both messages go out before the game is made visible again.
    center->postNotification(kMsgThemeCardTable);
    center->postNotification(kMsgThemeCardBack);
    LayerHandler::getInstance()->setGameVisible(true);
}

void ThemesDialog::addNotificationObserver() {
    BaseDialog::addNotificationObserver();
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    // The four messages share one handler because refreshItems itself looks up the choice that
    // matters for the open tab. Removing before adding keeps a repeated call from leaving two
    // handlers for one message.
    for (const char* name : {kMsgThemeCardTable, kMsgThemeCardBack, kMsgThemeCardFace, kMsgThemeCardEffect}) {
        center->removeObserver(this, name);
        center->addObserver(this, name, [this](engine::Ref*) { msgThemeChanged(); });
    }
    center->removeObserver(this, kMsgAppCustomThemesDialog);
    center->addObserver(this, kMsgAppCustomThemesDialog, [this](engine::Ref*) { msgCustomThemes(); });
    center->removeObserver(this, kMsgGameAddGold);
    center->addObserver(this, kMsgGameAddGold, [this](engine::Ref*) { msgAddGold(); });
}

// [SECTION] Tabs

void ThemesDialog::onClickTab(int tab) {
    // With m_tab at 1 the open tab is button 2, so a tap on 2 is dropped. Taps during a marker
    // move are dropped as well, so two moves cannot overlap.
    if (m_tabMoving || tab < 1 || tab > kTabCount || tab == static_cast<int>(m_tab) + 1 || isClosing()) {
        return;
    }
    const auto kind = static_cast<ThemeEnum>(tab - 1);
    engine::Button* button = m_tabs[static_cast<std::size_t>(tab - 1)];
    // Without a marker or a button there is nothing to slide, and the tab changes at once.
    if (m_tabMarker == nullptr || button == nullptr) {
        selectTab(kind);
        return;
    }
    // During the slide m_tab and the old grid stay as they are; the change happens in the
    // callback. The flag is cleared there before selectTab.
    m_tabMoving = true;
    m_tabMarker->stopAllActions();
    m_tabMarker->runAction(engine::Sequence::create(
        engine::MoveTo::create(kTabMoveSeconds, engine::Vec2(button->getPositionX(), m_tabMarker->getPositionY())),
        engine::CallFunc::create([this, kind] {
            m_tabMoving = false;
            selectTab(kind);
        })));
}

void ThemesDialog::selectTab(ThemeEnum kind) {
    // Set first, because refreshTabPictures and rebuildGrid both read it.
    m_tab = kind;
    engine::Button* button = m_tabs[static_cast<std::size_t>(kind)];
    if (m_tabMarker != nullptr && button != nullptr) {
        // Needed for the calls that skip the slide, such as the one in initView; after a slide the
        // marker is already there.
        m_tabMarker->setPositionX(button->getPositionX());
    }
    refreshTabPictures();
    rebuildGrid();
}

void ThemesDialog::refreshTabPictures() {
    for (int tab = 1; tab <= kTabCount; ++tab) {
        if (engine::Button* button = m_tabs[static_cast<std::size_t>(tab - 1)]) {
            button->loadTextureNormal(tabFrame(tab, tab == static_cast<int>(m_tab) + 1),
                                      engine::Widget::TextureResType::Plist);
        }
    }
}

// [SECTION] Grid

void ThemesDialog::rebuildGrid() {
    // The old cells are children of the view and go with it, so a ThemeItem pointer must not be
    // kept across a tab change.
    if (m_scrollView != nullptr) {
        m_scrollView->removeFromParent();
        m_scrollView = nullptr;
    }
    if (m_listArea == nullptr) {
        return;
    }
    const GridShape& grid = kGrids[static_cast<std::size_t>(m_tab)];
    m_scrollView = WScrollView::create(m_listArea->getContentSize(), engine::Size(grid.itemWidth, grid.itemHeight));
    if (m_scrollView == nullptr) {
        return;
    }
    m_listArea->addChild(m_scrollView);

    // Cells are collected first because setViewData wants their number before addItem is called.
    // They are autoreleased, so they stay alive in this list until the view takes them.
    std::vector<ThemeItem*> items;
    switch (m_tab) {
        case THEME_CARD_TABLE: {
            const bool photos = PlatformFunc::supportCustom();
            const bool custom = customPhotoExists();
            for (int id : tableOrder(photos)) {
                ThemeCardTableItem* item = ThemeCardTableItem::create(id);
                if (item != nullptr) {
                    // The photo cell is created even without a photo and merely hidden, so that
                    // msgCustomThemes can find it and show it later.
                    item->setVisible(id != ThemeCardTableItem::kCustomItem || custom);
                    items.push_back(item);
                }
            }
            break;
        }
        case THEME_CARD_BACK:
            for (int id = 1; id <= ThemesManager::kCardBackCount; ++id) {
                if (ThemeCardBackItem* item = ThemeCardBackItem::create(id)) {
                    items.push_back(item);
                }
            }
            break;
        case THEME_CARD_FACE:
            for (int id : kFaceOrder) {
                if (ThemeCardFaceItem* item = ThemeCardFaceItem::create(id)) {
                    items.push_back(item);
                }
            }
            break;
        case THEME_CARD_EFFECT:
            // Effects start at id 0, whereas backs and faces start at 1.
            for (int id = 0; id <= ThemesManager::kCardEffectMax; ++id) {
                if (ThemeCardEffItem* item = ThemeCardEffItem::create(id)) {
                    items.push_back(item);
                }
            }
            break;
    }
    m_scrollView->setViewData(engine::ScrollView::Direction::Vertical, grid.columns, grid.spacing,
                              static_cast<int>(items.size()));
    for (ThemeItem* item : items) {
        m_scrollView->addItem(item);
    }
    // Sets the selection, and on the backs tab the order, before the view jumps to its top.
    refreshItems();
    m_scrollView->jumpToTop();
}

// Returns the catalogue's id, not an item index. For faces the two differ by one, and the face
// item's own updateView takes the id.
int ThemesDialog::currentIdOfTab() const {
    ThemesManager* themes = ThemesManager::getInstance();
    switch (m_tab) {
        case THEME_CARD_TABLE:
            return themes->getCardTableID();
        case THEME_CARD_BACK:
            return themes->getCardBackID();
        case THEME_CARD_FACE:
            return themes->getCardFaceID();
        case THEME_CARD_EFFECT:
            return themes->getCardEffectID();
    }
    return -1;
}

void ThemesDialog::refreshItems() {
    if (m_scrollView == nullptr) {
        return;
    }
    const int current = currentIdOfTab();
    for (ThemeItem* item : getItems()) {
        item->updateView(current);
    }
    // Sorting follows the updates so that the keys use the lock flags as the updates left them.
    if (m_tab == THEME_CARD_BACK) {
        sortBacks();
    } else {
        m_scrollView->refresh();
    }
}

void ThemesDialog::sortBacks() {
    // Owned backs first, locked ones after, each group by ascending id. The comparator answers
    // "belongs after".
    auto key = [](WScrollItem* item) {
        auto* back = dynamic_cast<ThemeCardBackItem*>(item);
        const bool locked = back != nullptr && back->getIsLocked();
        // An owned back with index 12 has key 12 and a locked one with index 3 has key 1003, so
        // the locked one comes later. This holds as long as the indexes stay below 1000.
        return (locked ? 1000 : 0) + item->getItemIndex();
    };
    m_scrollView->sort([&key](WScrollItem* first, WScrollItem* second) { return key(first) > key(second); });
}

std::vector<ThemeItem*> ThemesDialog::getItems() const {
    // The result is a separate list, so callers may reorder the view without disturbing their
    // loop.
    std::vector<ThemeItem*> items;
    if (m_scrollView == nullptr) {
        return items;
    }
    for (WScrollItem* item : m_scrollView->getItems()) {
        if (auto* themeItem = dynamic_cast<ThemeItem*>(item)) {
            items.push_back(themeItem);
        }
    }
    return items;
}

ThemeItem* ThemesDialog::findItem(int itemIndex) const {
    // Searches the open tab's cells by item index; on the faces tab face 5 is found under 4.
    for (ThemeItem* item : getItems()) {
        if (item->getItemIndex() == itemIndex) {
            return item;
        }
    }
    return nullptr;
}

engine::Button* ThemesDialog::getTabButton(int tab) const {
    return tab >= 1 && tab <= kTabCount ? m_tabs[static_cast<std::size_t>(tab - 1)] : nullptr;
}

// [SECTION] Messages

void ThemesDialog::msgThemeChanged() {
    refreshItems();
}

void ThemesDialog::msgCustomThemes() {
    PlatformFunc::logFBNullParamEvent(kEventCustomTablePrefix + std::to_string(ThemeCardTableItem::kCustomItem));
    // On another tab there is no photo cell to change, and rebuildGrid checks for the file when
    // the tables are opened again. The event above is logged in either case.
    if (m_tab != THEME_CARD_TABLE) {
        return;
    }
    auto* custom = dynamic_cast<ThemeCardTableItem*>(findItem(ThemeCardTableItem::kCustomItem));
    if (custom == nullptr) {
        return;
    }
    // The picture is reloaded before the cell is shown, and the cell's view data is set last,
    // after the grid has been refreshed.
    custom->updateCustomBg();
    custom->setVisible(true);
    refreshItems();
    if (m_scrollView != nullptr) {
        custom->setDataByView(m_scrollView);
    }
}

void ThemesDialog::msgAddGold() {
    // A message that arrives during a pulse starts no second one. Its gold is still counted,
    // because the running pulse reads the total when it ends.
    if (m_goldText == nullptr || m_goldText->getActionByTag(kGoldPulseTag) != nullptr) {
        return;
    }
    // The number changes only after the text has grown and shrunk back, which takes twice
    // kGoldPulseSeconds.
    engine::Action* pulse = engine::Sequence::create(
        engine::ScaleTo::create(kGoldPulseSeconds, kGoldPulseScale), engine::ScaleTo::create(kGoldPulseSeconds, 1.0f),
        engine::CallFunc::create([this] {
            if (m_goldText != nullptr) {
                m_goldText->setString(std::to_string(GameData::getInstance()->getGameGold()));
            }
        }));
    // The tag is what the test at the top looks for; without it pulses would pile up.
    pulse->setTag(kGoldPulseTag);
    m_goldText->runAction(pulse);
}
