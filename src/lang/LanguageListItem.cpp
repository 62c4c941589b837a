/*
 * Builds one row of the language list and keeps its tick and font in step with the current
 * language. create runs init, which stores the record, lets initView build the children from it
 * and then starts observing language changes. From then on a language change, or updateView when
 * the row is reused, ends in refresh, which asks MultiLangManager for the font and the current
 * language. A tap only requests the switch; the ticks move when the resulting message reaches the
 * rows.
 */
#include "lang/LanguageListItem.h"

#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "lang/LangMessages.h"
#include "lang/MultiLangManager.h"
#include "platform/AudioHandler.h"

namespace {

const engine::Color4B kNameColour(50, 50, 50, 255);
constexpr float kLineWidth = 428.0f;
constexpr float kLineHeight = 2.0f;
/// The name stops short of the check box.
constexpr float kNameWidth = LanguageListItem::kWidth - 2.0f * LanguageListItem::kSideMargin - 60.0f;

}  // namespace

LanguageListItem* LanguageListItem::create(GameLanguage language, const std::string& displayName, int index) {
    auto* item = new LanguageListItem();
    // A row that fails here has not been given to the autorelease pool yet, so it is deleted
    // directly.
    if (!item->init(language, displayName, index)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

LanguageListItem::~LanguageListItem() {
    // The observer's lambda captures this, so a registration outliving the row would call into a
    // destroyed object.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool LanguageListItem::init(GameLanguage language, const std::string& displayName, int index) {
    if (!qorUITableItem::init()) {
        return false;
    }
    // Stored before initView, which creates the label from m_displayName and, through refresh,
    // compares m_language.
    m_language = language;
    m_displayName = displayName;
    setIndex(index);
    setContentSize(engine::Size(kWidth, kHeight));
    initView();
    engine::NotificationCenter::getInstance()->addObserver(
        this, kMsgAppChangeLanguage, [this](engine::Ref* sender) { msgChangeLanguage(sender); });
    return true;
}

void LanguageListItem::initView() {
    MultiLangManager* lang = MultiLangManager::getInstance();
    m_name = engine::Label::createWithTTF(m_displayName, lang->getLanguageFont(), kFontSize,
                                          engine::Size(kNameWidth, kHeight), engine::TextHAlignment::Left,
                                          engine::TextVAlignment::Center);
    if (m_name != nullptr) {
        // A name wider than its 310-point box (470 - 2 * 50 - 60) is drawn smaller instead of
        // reaching the check box.
        m_name->setOverflow(engine::Label::Overflow::Shrink);
        m_name->setTextColor(kNameColour);
        m_name->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        m_name->setPosition(kSideMargin, kHeight / 2.0f);
        addChild(m_name);
    }
    if (engine::Sprite* box = engine::Sprite::createWithSpriteFrameName(kCheckBoxFrame)) {
        box->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        box->setPosition(kWidth - kSideMargin, kHeight / 2.0f);
        addChild(box);
        m_check = engine::Sprite::createWithSpriteFrameName(kCheckFrame);
        if (m_check != nullptr) {
            // The tick is a child of the box, so its position is in the box's own coordinates and
            // this is the box's centre.
            const engine::Size& boxSize = box->getContentSize();
            m_check->setPosition(boxSize.width / 2.0f, boxSize.height / 2.0f);
            box->addChild(m_check);
        }
    }
    // The centre part spans the picture's full height (the default middle third of a 2-point
    // line would be too thin to draw).
    if (engine::Scale9Sprite* line =
            engine::Scale9Sprite::createWithSpriteFrameName(kLineFrame, engine::Rect(10.0f, 0.0f, 10.0f, 2.0f))) {
        line->setPreferredSize(engine::Size(kLineWidth, kLineHeight));
        line->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        line->setPosition(kWidth / 2.0f, 0.0f);
        addChild(line);
    }
    refresh();
}

void LanguageListItem::updateView(GameLanguage language, const std::string& displayName, int index) {
    m_language = language;
    m_displayName = displayName;
    setIndex(index);
    if (m_name != nullptr) {
        m_name->setString(displayName);
    }
    refresh();
}

void LanguageListItem::refresh() {
    if (m_name != nullptr) {
        m_name->setFontFile(MultiLangManager::getInstance()->getLanguageFont());
    }
    // Rows don't know about each other: each one compares its own language, so the old row clears
    // its tick and the new one sets it on the same message.
    setSelected(MultiLangManager::getInstance()->getCurLanguageType() == m_language);
}

bool LanguageListItem::isSelected() const {
    // The tick's visibility is the only record of selection, so a row without a tick sprite
    // reports false even for the current language.
    return m_check != nullptr && m_check->isVisible();
}

void LanguageListItem::setSelected(bool selected) {
    if (m_check != nullptr) {
        m_check->setVisible(selected);
    }
}

void LanguageListItem::msgChangeLanguage(engine::Ref*) {
    refresh();
}

void LanguageListItem::onClickItem(qorUITableItem*) {
    AudioHandler::getInstance()->playClickSound();
    MultiLangManager* lang = MultiLangManager::getInstance();
    // A tap on the current language's row stops after the sound, avoiding a needless reload and
    // broadcast.
    if (lang->getCurLanguageType() != m_language) {
        lang->changeLanguage(m_language);
    }
}
