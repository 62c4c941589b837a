/*
 * Passes consent questions to the installed host and keeps the one callback that waits for the
 * answer. Both form calls can store their callback in a shared slot, and onGDPRShowed empties it,
 * whether the host answers or updateGDPR does so itself outside a consent region. startGDPR
 * differs there: it answers directly and bypasses the slot.
 */
#include "platform/GDPRSdk.h"

#include <utility>

#include "platform/PlatformFunc.h"

GDPRSdk* GDPRSdk::getInstance() {
    static GDPRSdk* instance = [] {
        auto* created = new GDPRSdk();
        created->init();
        return created;
    }();
    return instance;
}

bool GDPRSdk::init() {
    m_isGdprShown.read(false);
    return true;
}

void GDPRSdk::setIsGdprShown(bool const& shown) { m_isGdprShown.set(shown); }

void GDPRSdk::readIsGdprShown(bool const& defaultValue) { m_isGdprShown.read(defaultValue); }

bool GDPRSdk::isGDPRCountry() { return PlatformFunc::getHost().isGDPRCountry(); }

int GDPRSdk::getAdLevels() { return PlatformFunc::getHost().getAdLevels(); }

void GDPRSdk::startGDPR(AnswerCallback answer) {
    if (!isGDPRCountry()) {
        if (answer) {
            answer(true, kNoRegionLevel);
        }
        return;
    }
    // Stored before the host is asked, so even an immediate answer finds it; a callback already
    // waiting is replaced without being called.
    getInstance()->m_pendingAnswer = std::move(answer);
    PlatformFunc::getHost().startGDPR();
}

void GDPRSdk::updateGDPR(AnswerCallback answer) {
    getInstance()->m_pendingAnswer = std::move(answer);
    if (isGDPRCountry()) {
        PlatformFunc::getHost().updateGDPR();
        return;
    }
    // Through the pending slot, so a late answer of the host cannot call it a second time.
    onGDPRShowed(true, kNoRegionLevel);
}

void GDPRSdk::setURL(const std::string& first, const std::string& second) {
    PlatformFunc::getHost().setURL(first, second);
}

void GDPRSdk::onGDPRShowed(bool answered, int level) {
    // Taken out and the slot cleared before the call, so a callback that starts another form keeps
    // its new pending answer.
    AnswerCallback pending = std::move(getInstance()->m_pendingAnswer);
    getInstance()->m_pendingAnswer = nullptr;
    if (pending) {
        pending(answered, level);
    }
}

bool GDPRSdk::hasPendingAnswer() { return static_cast<bool>(getInstance()->m_pendingAnswer); }
