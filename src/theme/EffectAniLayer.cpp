/*
 * Plays a gold or magic-wand reward as an animation on one reusable layer and posts a message when
 * the reward reaches its counter. onInit builds the hidden pictures once; show ends a running
 * effect through cutShort, then starts one of two chains. Gold coins burst out, wait and fly to a
 * gold position while a label rolls up to the amount. The wand appears, then flies along a curve
 * to its own position. Both chains end in finish, which hides the layer and runs the caller's
 * callback; m_running lets a late step see that its effect is over.
 */
#include "theme/EffectAniLayer.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/action/BezierTo.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseSineOut.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/anim/Armature.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Random.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "lang/MultiLangManager.h"
#include "platform/AudioHandler.h"
#include "play/PlayMessages.h"
#include "player/GameData.h"
#include "util/MessageInfo.h"

namespace {

constexpr const char* kWandFallbackFrame = "game_icon_magic.png";
constexpr const char* kSoundAddMagic = "audio/add_magic.mp3";

// Coins, seconds and points.
constexpr float kCoinStartScale = 1.5f;
// Applied to x and y separately, so the coins scatter over a square of 140 by 140 around the
// start.
constexpr int kCoinSpread = 70;
constexpr float kCoinBurstSeconds = 0.2f;
constexpr float kCoinWaitSeconds = 0.4f;
// Extra wait per coin index: coin 3 waits 0.4 + 0.03 s and lands 0.2 + 0.43 + 0.4 = 1.03 s after
// the start, coin 0 after 1.0 s.
constexpr float kCoinStaggerSeconds = 0.01f;
constexpr float kCoinFlightSeconds = 0.4f;
// The amount label rolls up during the burst and the wait, under the burst.
constexpr float kRollSeconds = kCoinBurstSeconds + kCoinWaitSeconds;
constexpr float kAmountBelowStart = 130.0f;
constexpr float kAmountFontSize = 60.0f;
constexpr const char* kRollTimer = "effect_roll_amount";

// The wand.
constexpr float kWandFlightSeconds = 1.0f;
constexpr float kWandEndScale = 0.33f;
constexpr float kWandControlRaise = 150.0f;
constexpr float kWandControlSide = 200.0f;
constexpr float kWandArriveDelay = 0.01f;
constexpr float kWandFallbackShowSeconds = 0.5f;  // stands in for the appearance without the armature

void post(const char* message, engine::Ref* object = nullptr) {
    engine::NotificationCenter::getInstance()->postNotification(message, object);
}

}  // namespace

EffectAniLayer* EffectAniLayer::create() {
    return engine::createObject<EffectAniLayer>();
}

// The children are built once and reused by later effects. A picture that cannot be created leaves
// its pointer null, which is why the methods below test each one before use.
void EffectAniLayer::onInit() {
    m_wandArmature = engine::Armature::create(kWandArmature);
    if (m_wandArmature != nullptr) {
        m_wandArmature->setMovementCompleteCallback(
            [this](engine::Armature*, const std::string&) { onWandAppeared(); });
        // m_wand is the node that gets moved, whichever kind it is; m_wandArmature is set only for
        // the armature, so play and stop go through it.
        m_wand = m_wandArmature;
    } else {
        engine::log("Korrath EffectAniLayer: no armature %s, the wand is a picture", kWandArmature);
        m_wand = engine::Sprite::createWithSpriteFrameName(kWandFallbackFrame);
    }
    if (m_wand != nullptr) {
        m_wand->setVisible(false);
        addChild(m_wand);
    }

    m_coinLight = engine::Armature::create(kCoinLightArmature);
    if (m_coinLight != nullptr) {
        m_coinLight->setScale(kCoinLightScale);
        m_coinLight->setVisible(false);
        addChild(m_coinLight);
    }

    for (int i = 0; i < kCoinCount; ++i) {
        engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName(kCoinFrame);
        if (coin == nullptr) {
            engine::log("Korrath EffectAniLayer: no sprite frame %s", kCoinFrame);
            break;
        }
        // The tag equals the array index; callbackClaimGold recognises the first and the last coin
        // by it.
        coin->setTag(i);
        coin->setVisible(false);
        addChild(coin, kCoinZOrder);
        m_coins[static_cast<std::size_t>(i)] = coin;
    }

    m_amountLabel = engine::Label::createWithTTF("+0", MultiLangManager::getInstance()->getLanguageFont(),
                                                 kAmountFontSize);
    if (m_amountLabel != nullptr) {
        m_amountLabel->setTextColor(engine::Color4B(255, 222, 92, 255));
        m_amountLabel->setVisible(false);
        addChild(m_amountLabel, kCoinZOrder + 1);
    }
}

// Null for a tag out of range as well as for a coin that was not created.
engine::Sprite* EffectAniLayer::getCoin(int tag) const {
    return tag >= 0 && tag < kCoinCount ? m_coins[static_cast<std::size_t>(tag)] : nullptr;
}

engine::Vec2 EffectAniLayer::startPoint() const {
    const engine::Size& size = engine::Director::getInstance()->getVisibleSize();
    return engine::Vec2(size.width / 2.0f, size.height / 2.0f + kStartRaise);
}

// [SECTION] Starting and ending

void EffectAniLayer::show(RewardEnum kind, int amount, int target, std::function<void()> callback) {
    // Must run before the new callback and amount are stored: it ends in finish, which would
    // otherwise use up the new callback. It also hides the layer, hence the setVisible(true)
    // afterwards.
    cutShort();
    m_callback = std::move(callback);
    m_amount = amount;
    setVisible(true);
    switch (kind) {
    case REWARD_GOLD:
        runClaimGold(target);
        break;
    case REWARD_MAGIC:
        runClaimMagic();
        break;
    default:
        engine::log("Korrath EffectAniLayer::show unknown reward kind %d", static_cast<int>(kind));
        // An unknown kind still runs the callback, so the caller is not left waiting.
        finish();
        break;
    }
}

// Ends a running effect at once with its normal results: the message still due is posted and the
// callback runs before this returns. Does nothing when idle.
void EffectAniLayer::cutShort() {
    if (m_running == Running::None) {
        return;
    }
    if (m_running == Running::Gold && !m_goldPosted) {
        // Set before posting, so the message goes out once per effect even if an observer leads
        // back here.
        m_goldPosted = true;
        post(kMsgGameAddGold);
    }
    if (m_running == Running::Magic && !m_wandArrived) {
        m_wandArrived = true;
        post(kMsgGameGetMagic);
    }
    for (engine::Sprite* coin : m_coins) {
        if (coin != nullptr) {
            coin->stopAllActions();
            coin->setVisible(false);
        }
    }
    if (m_wand != nullptr) {
        m_wand->stopAllActions();
        m_wand->setVisible(false);
    }
    if (m_wandArmature != nullptr) {
        m_wandArmature->stop();
    }
    stopAllActions();
    // finish leaves the roll timer alone, so it is removed here; otherwise it would keep changing
    // the label after the effect.
    unschedule(kRollTimer);
    finish();
}

void EffectAniLayer::finish() {
    // Reset before the callback runs; otherwise a show() made from there would enter cutShort and
    // end the same effect again.
    m_running = Running::None;
    if (m_amountLabel != nullptr) {
        m_amountLabel->setVisible(false);
    }
    if (m_coinLight != nullptr) {
        m_coinLight->stop();
        m_coinLight->setVisible(false);
    }
    setVisible(false);
    // Emptied before the call: the callback may start the next effect.
    std::function<void()> callback = std::move(m_callback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    m_callback = nullptr;
    if (callback) {
        callback();
    }
}

// [SECTION] Gold

void EffectAniLayer::runClaimGold(int target) {
    m_running = Running::Gold;
    m_goldPosted = false;
    m_landed = 0;
    GameData* data = GameData::getInstance();
    const engine::Vec2 start = startPoint();
    // The stored position is converted into this layer's coordinates, which the coins' MoveTo
    // works in. A target other than kTargetTopGold selects the theme position.
    const engine::Vec2 end = convertToNodeSpace(target == kTargetTopGold ? data->getTopGoldPos() : data->getThemeGoldPos());

    if (m_coinLight != nullptr) {
        m_coinLight->setPosition(start);
        m_coinLight->setVisible(true);
        m_coinLight->play(kMovement, engine::Armature::PlayMode::Once);
    }

    if (m_amountLabel != nullptr) {
        m_amountLabel->setPosition(start.x, start.y - kAmountBelowStart);
        m_amountLabel->setVisible(true);
        setShownAmount(0);
        // Shared, so the time keeps adding up across calls even if the scheduler copies the
        // function.
        auto elapsed = std::make_shared<float>(0.0f);
        schedule(
            [this, elapsed](float dt) {
                *elapsed += dt;
                const float t = *elapsed >= kRollSeconds ? 1.0f : *elapsed / kRollSeconds;
                // Adding 0.5 rounds to the nearest whole number: 25 coins after 0.3 s give t =
                // 0.5, 12.5 + 0.5 = 13.
                setShownAmount(static_cast<int>(static_cast<float>(m_amount) * t + 0.5f));
                if (t >= 1.0f) {
                    unschedule(kRollTimer);
                }
            },
            0.0f, kRollTimer);
    }

    bool anyCoin = false;
    for (int i = 0; i < kCoinCount; ++i) {
        engine::Sprite* coin = m_coins[static_cast<std::size_t>(i)];
        if (coin == nullptr) {
            continue;
        }
        anyCoin = true;
        coin->stopAllActions();
        // MoveBy is relative and the previous flight left the coin at the target with scale 1, so
        // position and scale are restored before each run.
        coin->setPosition(start);
        coin->setScale(kCoinStartScale);
        coin->setVisible(true);
        const engine::Vec2 jump(static_cast<float>(engine::Random::range(-kCoinSpread, kCoinSpread)),
                                static_cast<float>(engine::Random::range(-kCoinSpread, kCoinSpread)));
        coin->runAction(engine::Sequence::create(
            engine::EaseSineOut::create(engine::MoveBy::create(kCoinBurstSeconds, jump)),
            engine::DelayTime::create(kCoinWaitSeconds + kCoinStaggerSeconds * static_cast<float>(i)),
            engine::Spawn::create(engine::MoveTo::create(kCoinFlightSeconds, end),
                                  engine::ScaleTo::create(kCoinFlightSeconds, 1.0f)),
            engine::CallFunc::create([this, coin] { callbackClaimGold(coin); })));
    }
    if (!anyCoin) {
        // No coin picture: the counters still learn about the gold.
        m_goldPosted = true;
        post(kMsgGameAddGold);
        finish();
    }
}

void EffectAniLayer::callbackClaimGold(engine::Node* coin) {
    // Drops a landing that arrives after the gold effect has ended.
    if (coin == nullptr || m_running != Running::Gold) {
        return;
    }
    coin->setVisible(false);
    ++m_landed;
    // Coin 0 has the shortest wait, so the counters hear about the gold at the first landing, not
    // after the last one.
    if (coin->getTag() == 0 && !m_goldPosted) {
        m_goldPosted = true;
        post(kMsgGameAddGold);
    }
    // The highest index waits longest, so its landing closes the effect. The exact amount is
    // written first, because the roll goes through float, which cannot hold every whole number
    // above 16777216.
    if (coin->getTag() == kCoinCount - 1) {
        unschedule(kRollTimer);
        setShownAmount(m_amount);
        finish();
    }
}

void EffectAniLayer::setShownAmount(int amount) {
    m_shownAmount = amount;
    if (m_amountLabel != nullptr) {
        m_amountLabel->setString("+" + std::to_string(amount));
    }
}

// [SECTION] Magic wand

void EffectAniLayer::runClaimMagic() {
    m_running = Running::Magic;
    m_wandArrived = false;
    // The RefPtr holds the message object until this method returns.
    engine::RefPtr<MessageInfo> info(MessageInfo::create(1));
    post(kMsgGameShowMenu, info.get());
    // Without a picture there is nothing to fly: runGetMagic reports the arrival immediately, and
    // the callback runs inside show().
    if (m_wand == nullptr) {
        runGetMagic();
        return;
    }
    m_wand->stopAllActions();
    m_wand->setPosition(startPoint());
    m_wand->setScale(1.0f);
    m_wand->setVisible(true);
    // If the movement starts, its completion callback continues the chain; if not, or with the
    // plain picture, a 0.5 s delay does.
    if (m_wandArmature != nullptr && m_wandArmature->play(kMovement, engine::Armature::PlayMode::Once)) {
        return;  // onWandAppeared when the movement ends
    }
    m_wand->runAction(engine::Sequence::create(engine::DelayTime::create(kWandFallbackShowSeconds),
                                               engine::CallFunc::create([this] { onWandAppeared(); })));
}

void EffectAniLayer::onWandAppeared() {
    if (m_running == Running::Magic && !m_wandArrived) {
        runGetMagic();
    }
}

// Second half of the wand effect: the flight, then the arrival step, which plays the sound, posts
// the message and finishes.
void EffectAniLayer::runGetMagic() {
    auto arrive = [this] {
        if (m_running != Running::Magic) {
            return;
        }
        AudioHandler::getInstance()->playSound(kSoundAddMagic);
        // Set before posting, so that a cutShort during the post does not send the message again.
        m_wandArrived = true;
        post(kMsgGameGetMagic);
        if (m_wandArmature != nullptr) {
            m_wandArmature->stop();
        }
        if (m_wand != nullptr) {
            m_wand->setVisible(false);
        }
        finish();
    };
    if (m_wand == nullptr) {
        arrive();
        return;
    }
    const engine::Size& size = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 centre(size.width / 2.0f, size.height / 2.0f);
    const engine::Vec2 end =
        convertToNodeSpace(GameData::getInstance()->getMagicPos()) + engine::Vec2(kMagicOffsetX, kMagicOffsetY);
    // The curve bows outward on the target's side of the screen. With a centre at x = 360 and a
    // target at x = 600 the control point lies at x = 800, with a target at x = 100 at x = -100.
    // The same point serves as both controls.
    const float side = end.x > centre.x ? kWandControlSide : -kWandControlSide;
    const engine::Vec2 control(end.x + side, centre.y + kWandControlRaise);
    m_wand->stopAllActions();
    m_wand->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::BezierTo::create(kWandFlightSeconds, engine::BezierConfig{control, control, end}),
                              engine::ScaleTo::create(kWandFlightSeconds, kWandEndScale)),
        engine::DelayTime::create(kWandArriveDelay), engine::CallFunc::create(arrive)));
}
