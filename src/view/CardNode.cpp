/*
 * Draws one playing card as a card sprite with up to three smaller sprites on it, and turns,
 * shakes, tints and fades it. Creation or re-use with a card goes through initCard, which stores
 * the card and the theme overrides, ends a running flip or shake and draws the side named by the
 * open flag. open, close and openByMiddle change that flag first and redraw afterwards, at once or
 * from a callback in the middle of a fold. Sprites are made on the first draw and kept, so code
 * that may run earlier checks them for null. Card size and column gap are shared by all cards.
 */
#include "view/CardNode.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeOut.h"
#include "engine/action/Hide.h"
#include "engine/action/MoveBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "theme/ThemeMessages.h"
#include "theme/ThemesManager.h"
#include "ui/UIActions.h"

using engine::Sprite;
using engine::SpriteFrameCache;
using engine::Vec2;

namespace {

// Differs from kShakeActionTag (11): both actions run on the card sprite, and each must be
// stoppable without ending the other.
constexpr int kFlipActionTag = 12;
constexpr float kOpenHalf = 0.1f;
constexpr float kCloseHalf = 0.05f;
constexpr float kMiddleHalf = 0.2f;
constexpr int kMiddleZOrder = 99;
constexpr int kFallbackTheme = 1;

/// "card_<theme>_<rest>.png", the naming of the "cards" sheet.
std::string cardFrame(int theme, const std::string& rest) {
    return "card_" + std::to_string(theme) + "_" + rest + ".png";
}

bool hasFrame(const std::string& name) { return SpriteFrameCache::getInstance()->hasSpriteFrame(name); }

// Decides the rank picture only: colours 1 and 2 take the valueRed_ frames, every other colour
// valueBlack_.
bool isRed(CardColor color) { return color == 1 || color == 2; }

}  // namespace

// Size and gap in use until setCardScaleAndSize() has run; they agree with each other for seven
// 92-point columns on a width of 720.
engine::Size CardNode::s_cardSize(92.0f, 130.0f);
float CardNode::s_cardGap = 9.5f;
long CardNode::s_createdCount = 0;

// [SECTION] Creation

CardNode* CardNode::create() { return engine::createObject<CardNode>(); }

CardNode* CardNode::create(const Card& card) { return engine::createObject<CardNode>(card); }

CardNode* CardNode::create(CardNode* other) { return engine::createObject<CardNode>(other); }

CardNode* CardNode::create(const Card& card, int faceOverride, int backOverride) {
    return engine::createObject<CardNode>(card, faceOverride, backOverride);
}

CardNode::CardNode() {
    ++s_createdCount;
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    // Both handlers redraw only the side that is up; the other side asks for its theme when it is
    // next drawn. A node with a forced theme for that side ignores the message.
    center->addObserver(this, kMsgThemeCardFace, [this](engine::Ref*) {
        if (m_card.open && m_faceOverride <= 0) {
            initCardFace(true);
        }
    });
    center->addObserver(this, kMsgThemeCardBack, [this](engine::Ref*) {
        if (!m_card.open && m_backOverride <= 0) {
            initCardBack(true);
        }
    });
}

// The observers capture this, so they have to be gone before the node is.
CardNode::~CardNode() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

bool CardNode::init() { return engine::Node::init(); }

bool CardNode::init(const Card& card) {
    if (!init()) {
        return false;
    }
    initCard(card);
    return true;
}

bool CardNode::init(CardNode* other) {
    if (!init()) {
        return false;
    }
    initCard(other);
    return true;
}

bool CardNode::init(const Card& card, int faceOverride, int backOverride) {
    if (!init()) {
        return false;
    }
    initCard(card, faceOverride, backOverride);
    return true;
}

// A card shown without overrides follows the current themes, also on a node that showed a
// theme preview before it went back to the pool.
void CardNode::initCard(const Card& card) { initCard(card, 0, 0); }

void CardNode::initCard(CardNode* other) {
    // Null leaves the stored card and the picture as they were, and init(CardNode*) still returns
    // true.
    if (other == nullptr) {
        engine::log("Korrath Error: CardNode::initCard without a card node");
        return;
    }
    initCard(other->getCardData(), other->m_faceOverride, other->m_backOverride);
}

void CardNode::initCard(const Card& card, int faceOverride, int backOverride) {
    m_card = card;
    m_faceOverride = faceOverride;
    m_backOverride = backOverride;
    stopShake();
    if (m_cardSprite != nullptr) {
        // A flip left running would later call back into initCardFace or initCardBack and could
        // draw the wrong side for the new card. Stopping it can leave the x scale anywhere between
        // 0 and 1, hence the reset.
        m_cardSprite->stopActionByTag(kFlipActionTag);
        m_cardSprite->setScale(1.0f);
    }
    if (m_card.open) {
        initCardFace(true);
    } else {
        initCardBack(true);
    }
}

// [SECTION] Drawing

std::string CardNode::backFrameName(int theme) {
    // Theme 9 without "card_9_0.png" gives "card_1_0.png". The theme 1 name is returned without a
    // check that its frame exists.
    const std::string name = cardFrame(theme, "0");
    return hasFrame(name) ? name : cardFrame(kFallbackTheme, "0");
}

std::string CardNode::faceFrameName(int theme) {
    const std::string name = cardFrame(theme, "1");
    return hasFrame(name) ? name : cardFrame(kFallbackTheme, "1");
}

void CardNode::ensureCardSprite() {
    if (m_cardSprite != nullptr) {
        return;
    }
    m_cardSprite = Sprite::create();
    m_cardSprite->setScale(1.0f);
    addChild(m_cardSprite);
}

// The parameter is a reference to one of the members, so a new sprite is stored there and re-used
// for later cards. The card sprite must exist already; as its children the elements move and fold
// together with it.
Sprite* CardNode::ensureElement(Sprite*& element) {
    if (element == nullptr) {
        element = Sprite::create();
        m_cardSprite->addChild(element);
    }
    return element;
}

void CardNode::showFrameOn(Sprite* sprite, const std::string& name) {
    engine::SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (frame == nullptr) {
        return;  // logged by the cache; the sprite keeps its picture
    }
    sprite->setSpriteFrame(frame);
    // Filtering of the card atlas: a column gap of 9.5 points puts every other column's card
    // edges on half points. Linear sampling would spread each texel of those cards over two
    // pixels (a blurred card); nearest sampling maps each pixel to exactly one texel, so at a
    // whole number of pixels per point (1 at the 720-point design) every card is pixel exact,
    // merely shifted by half a pixel. At fractional scales nearest would drop or double texel
    // columns unevenly, so linear stays on there. The folds of a flip are too short to notice.
    engine::Texture2D* texture = frame->getTexture();
    if (texture != nullptr) {
        // The setting belongs to the texture and so applies to every frame in the same atlas. A
        // scale of 1.5 is 0.5 away from a whole number and gives linear, 2.0 gives nearest; the
        // tolerance absorbs float rounding.
        const float scale = engine::Director::getInstance()->getViewportScale();
        texture->setAntiAliased(std::fabs(scale - std::round(scale)) > 1e-4f);
    }
}

void CardNode::initCardBack(bool resetPos) {
    const int theme = m_backOverride >= 1 ? m_backOverride : ThemesManager::getInstance()->getCardBackID();
    ensureCardSprite();
    showFrameOn(m_cardSprite, backFrameName(theme));
    if (resetPos) {
        m_cardSprite->setPosition(Vec2::zero());
    }
    // As children of the card sprite the elements would stay visible on top of the back. They are
    // still null if no face was drawn before.
    for (Sprite* element : {m_elementValue, m_elementColorSmall, m_elementColorBig}) {
        if (element != nullptr) {
            element->setVisible(false);
        }
    }
}

void CardNode::initCardFace(bool resetPos) {
    int theme = m_faceOverride >= 1 ? m_faceOverride
                                    : ThemesManager::getInstance()->getUnlockCardFaceID(m_card.color, m_card.value);
    ensureCardSprite();
    const std::string face = faceFrameName(theme);
    // faceFrameName does not report that it fell back, so the names are compared: for theme 9
    // without a face, "card_1_1.png" differs from "card_9_1.png" and the elements switch to theme
    // 1 as well.
    if (face != cardFrame(theme, "1")) {
        theme = kFallbackTheme;  // the elements follow the face that is shown
    }
    showFrameOn(m_cardSprite, face);
    if (resetPos) {
        m_cardSprite->setPosition(Vec2::zero());
    }
    layoutFaceElements(theme);
}

// Places the three elements in the card sprite's own coordinates. Must run after the face frame is
// set, because w and h are read from the sprite's current content size. The anchor names the
// corner or edge of the element that lands on the position, so pictures of different sizes keep
// the same margin.
void CardNode::layoutFaceElements(int theme) {
    const float w = m_cardSprite->getContentSize().width;
    const float h = m_cardSprite->getContentSize().height;
    const int value = m_card.value;
    const CardColor color = m_card.color;
    // Values 11 to 13 have a big picture of their own, except in theme 2, where they get the plain
    // suit like the lower cards.
    const bool court = value >= 11 && value <= 13 && theme != 2;

    struct Placement {
        Vec2 anchor;
        Vec2 position;
    };
    Placement rank;
    Placement small;
    Placement big;
    if (theme == 6) {
        // At w = 92 the rank starts 6.0 points from the left edge (0.0654 * 92) and the small suit
        // ends at 86.8 (0.9439 * 92), 5.2 from the right edge.
        rank = {Vec2(0.0f, 1.0f), Vec2(0.0654f * w, 0.9273f * h)};
        small = {Vec2(1.0f, 1.0f), Vec2(0.9439f * w, 0.9273f * h)};
        big = court ? Placement{Vec2(0.5f, 0.0f), Vec2(w / 2.0f, 0.0818f * h)}
                    : Placement{Vec2(0.5f, 0.0f), Vec2(w / 2.0f, 0.0909f * h)};
    } else if (theme == 2) {
        rank = {Vec2(0.0f, 1.0f), Vec2(7.0f, h - 10.0f)};
        small = {Vec2(1.0f, 0.0f), Vec2(w - 10.0f, 15.0f)};
        big = {Vec2(0.5f, 0.5f), Vec2(w / 2.0f, 0.3704f * h)};
    } else {
        rank = {Vec2(0.0f, 1.0f), Vec2(0.1065f * w, 0.9196f * h)};
        small = {Vec2(1.0f, 1.0f), Vec2(0.8704f * w, 0.9136f * h)};
        big = court ? Placement{Vec2(0.5f, 0.0f), Vec2(w / 2.0f, 0.0818f * h)}
                    : Placement{Vec2(0.5f, 0.5f), Vec2(w / 2.0f, 0.3704f * h)};
    }

    // Theme 6, colour 1, value 12 yields "card_6_valueRed_12.png", "card_6_colorSmall_1.png" and,
    // as a court card, "card_6_colorBig_1_12.png".
    const std::string rankName = cardFrame(theme, (isRed(color) ? "valueRed_" : "valueBlack_") + std::to_string(value));
    const std::string smallName = cardFrame(theme, "colorSmall_" + std::to_string(color));
    const std::string bigName = court ? cardFrame(theme, "colorBig_" + std::to_string(color) + "_" + std::to_string(value))
                                      : cardFrame(theme, "colorBig_" + std::to_string(color));
    const struct {
        Sprite** element;
        const std::string* name;
        const Placement* placement;
    } elements[] = {{&m_elementValue, &rankName, &rank},
                    {&m_elementColorSmall, &smallName, &small},
                    {&m_elementColorBig, &bigName, &big}};
    for (const auto& e : elements) {
        // An element without a frame is hidden, not left alone: a re-used node would otherwise
        // keep showing the rank or suit of an earlier card.
        if (!hasFrame(*e.name)) {
            if (*e.element != nullptr) {
                (*e.element)->setVisible(false);
            }
            continue;
        }
        Sprite* sprite = ensureElement(*e.element);
        showFrameOn(sprite, *e.name);
        sprite->setAnchorPoint(e.placement->anchor);
        sprite->setPosition(e.placement->position);
        sprite->setVisible(true);
    }
}

// [SECTION] Turning

void CardNode::runFlip(float halfDuration, bool toFace) {
    ensureCardSprite();
    // Only one flip may drive the scale, so a close during an open replaces it. The picture
    // changes in the callback, when the x scale is 0 and the sprite has no width, so the swap is
    // not seen. The callback draws from m_card as it is at that moment and leaves the sprite's
    // position alone.
    m_cardSprite->stopActionByTag(kFlipActionTag);
    auto* flip = engine::Sequence::create(engine::ScaleTo::create(halfDuration, 0.0f, 1.0f),
                                          engine::CallFunc::create([this, toFace] {
                                              if (toFace) {
                                                  initCardFace(false);
                                              } else {
                                                  initCardBack(false);
                                              }
                                          }),
                                          engine::ScaleTo::create(halfDuration, 1.0f, 1.0f));
    flip->setTag(kFlipActionTag);
    m_cardSprite->runAction(flip);
}

void CardNode::open(bool animated) {
    if (m_card.open) {
        return;
    }
    // Set before the fold starts, so callers and the theme observers already see the new side
    // while the old picture is still showing.
    m_card.open = true;
    if (animated) {
        runFlip(kOpenHalf, true);
    } else {
        initCardFace(false);
    }
}

void CardNode::close(bool animated) {
    if (!m_card.open) {
        return;
    }
    m_card.open = false;
    if (animated) {
        runFlip(kCloseHalf, false);
    } else {
        initCardBack(false);
    }
}

void CardNode::openByMiddle(CardArea area) {
    // In CARD_AREA_HAND_OPEN a card that is already open goes on, because it still has to be made
    // visible and brought to the front. In the other areas it is left untouched.
    if (area != CARD_AREA_HAND_OPEN && m_card.open) {
        return;
    }
    const bool wasOpen = m_card.open;
    m_card.open = true;
    ensureCardSprite();
    switch (area) {
    case CARD_AREA_HAND_OPEN:
        setVisible(true);
        setLocalZOrder(kMiddleZOrder);
        if (!wasOpen) {
            initCardFace(false);
        }
        break;
    case CARD_AREA_HAND_CLOSE:
        setVisible(true);
        setLocalZOrder(kMiddleZOrder);
        // Slower than open(): 0.2 s per half, 0.4 s in all.
        runFlip(kMiddleHalf, true);
        break;
    case CARD_AREA_PLACE: {
        m_cardSprite->stopActionByTag(kFlipActionTag);
        // Moves the sprite, not the node: up by 0.85 card heights (110.5 points at 130) in 0.2 s,
        // then a fold of 0.4 s. The sprite stays raised afterwards, since initCardFace(false)
        // keeps the position; initCard, stopShake or reset bring it back. It carries the flip tag
        // so that initCard and runFlip can stop it too.
        auto* lift = engine::Sequence::create(
            engine::MoveBy::create(kMiddleHalf, Vec2(0.0f, 0.85f * s_cardSize.height)),
            engine::ScaleTo::create(kMiddleHalf, 0.0f, 1.0f), engine::CallFunc::create([this] { initCardFace(false); }),
            engine::ScaleTo::create(kMiddleHalf, 1.0f, 1.0f));
        lift->setTag(kFlipActionTag);
        m_cardSprite->runAction(lift);
        break;
    }
    case CARD_AREA_COLLECT:
        initCardFace(false);
        break;
    }
}

// [SECTION] Shake, hit test, tint

void CardNode::shake() {
    // Puts the sprite back at the origin first, so an interrupted shake leaves no offset behind
    // for the next one.
    stopShake();
    ensureCardSprite();
    engine::Action* action = CardShakeAction();
    action->setTag(kShakeActionTag);
    m_cardSprite->runAction(action);
}

void CardNode::stopShake() {
    if (m_cardSprite == nullptr) {
        return;
    }
    m_cardSprite->stopAllActionsByTag(kShakeActionTag);
    // Done even when no shake is running, so this also recentres a sprite that openByMiddle has
    // lifted.
    m_cardSprite->setPosition(Vec2::zero());
}

bool CardNode::isShake() const {
    return m_cardSprite != nullptr && m_cardSprite->getNumberOfRunningActionsByTag(kShakeActionTag) > 0;
}

bool CardNode::isContainPos(const Vec2& worldPoint) const {
    // In node space the card is centred on the origin: at 92 x 130 a hit needs x within 46 and y
    // within 65 of it, edges included. Visibility is not looked at.
    const Vec2 p = convertToNodeSpace(worldPoint);
    return std::fabs(p.x) <= s_cardSize.width / 2.0f && std::fabs(p.y) <= s_cardSize.height / 2.0f;
}

Vec2 CardNode::getTouchOffset(const Vec2& worldPoint) const { return convertToNodeSpace(worldPoint); }

void CardNode::setCardColor(const engine::Color3B& color) {
    for (Sprite* sprite : {m_cardSprite, m_elementValue, m_elementColorSmall, m_elementColorBig}) {
        if (sprite != nullptr) {
            sprite->setColor(color);
        }
    }
}

void CardNode::setCardOpacity(float opacity) {
    // Clamped first, because casting a float outside the range of uint8_t is undefined behaviour.
    // The fraction is cut off, so 127.9 becomes 127.
    const auto value = static_cast<std::uint8_t>(std::clamp(opacity, 0.0f, 255.0f));
    for (Sprite* sprite : {m_cardSprite, m_elementValue, m_elementColorSmall, m_elementColorBig}) {
        if (sprite != nullptr) {
            sprite->setOpacity(value);
        }
    }
}

float CardNode::getCardOpacity() const {
    return m_cardSprite != nullptr ? static_cast<float>(m_cardSprite->getOpacity()) : 255.0f;
}

void CardNode::runCardFadeOut(float duration) {
    // Each sprite gets an action of its own, since an action drives one target. The node waits for
    // the same duration before it hides, so the fade is seen to its end.
    for (Sprite* sprite : {m_cardSprite, m_elementValue, m_elementColorSmall, m_elementColorBig}) {
        if (sprite != nullptr) {
            sprite->runAction(engine::FadeOut::create(duration));
        }
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(duration), engine::Hide::create()));
}

void CardNode::reset() {
    setVisible(true);
    // Also drops a pending Hide from runCardFadeOut, which would make the re-used node vanish
    // later. The stored card, overrides and pictures are not touched by reset(), so the node keeps
    // its previous card until initCard follows.
    stopAllActions();
    setRotation(0.0f);
    setLocalZOrder(0);
    setScale(1.0f);
    if (m_cardSprite != nullptr) {
        m_cardSprite->stopAllActions();
        m_cardSprite->setPosition(Vec2::zero());
        m_cardSprite->setScale(1.0f);
        m_cardSprite->setRotation(0.0f);
        m_cardSprite->setVisible(true);
    }
    setCardColor(engine::Color3B(255, 255, 255));
    setCardOpacity(255.0f);
}

// [SECTION] Table geometry

void CardNode::setCardScaleAndSize() {
    constexpr float kScale = 1.0f;
    const std::string name = cardFrame(kFallbackTheme, "0");
    engine::SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (frame == nullptr) {
        engine::log("Korrath Error: %s is missing by CardNode::setCardScaleAndSize", name.c_str());
    } else {
        const engine::Size original = frame->getOriginalSize();
        // The frame is 16 higher than the area that counts as card: a height of 146 gives 130 for
        // layout and hit tests.
        s_cardSize = engine::Size(original.width * kScale, (original.height - 16.0f) * kScale);
    }
    const float screenWidth = engine::Director::getInstance()->getWinSize().width;
    // Seven columns and eight gaps, margins included, fill the width: (720 - 7 * 92) / 8 = 9.5.
    // Without the frame the gap is still worked out, from the card size set before.
    s_cardGap = (screenWidth - 7.0f * s_cardSize.width) / 8.0f;
}
