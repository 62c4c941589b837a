#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "player/StoredProperty.h"

/// The native side of the host's advertising-consent form: asks whether the player is in a
/// consent region, starts the first form or the form for changing the choice, and receives the
/// answer (GameEngineAdapter::onGDPRShowedNative → onGDPRShowed on the main thread).
///
/// One answer callback is pending at a time and is one-shot: an answer with none pending does
/// nothing. Callers use the answer as a signal and read getAdLevels() again.
///
/// The consent-form-shown flag lives in "key_is_cmp_shown" (default false) and is written at
/// every change.
///
/// A reference-counted singleton: created on first use, never destroyed. Main thread only.
class GDPRSdk : public engine::Ref {
public:
    /// (the form was answered, the ad level); (true, 3) outside a consent region.
    using AnswerCallback = std::function<void(bool answered, int level)>;

    static constexpr int kNoRegionLevel = 3;

    static GDPRSdk* getInstance();

    /// Reads the flag from the store (default false). Always true.
    virtual bool init();
    virtual bool getIsGdprShown() const { return m_isGdprShown.get(); }
    virtual void setIsGdprShown(bool const& shown);
    /// Reads the key again with the given default and writes it back.
    virtual void readIsGdprShown(bool const& defaultValue);

    static bool isGDPRCountry();
    static int getAdLevels();
    /// In a consent region: keeps `answer` pending and opens the host's first form. Elsewhere:
    /// answers (true, 3) at once and leaves any pending answer as it is.
    static void startGDPR(AnswerCallback answer);
    /// Keeps `answer` pending; in a consent region opens the host's form for changing the
    /// choice, elsewhere answers it (true, 3) at once.
    static void updateGDPR(AnswerCallback answer);
    static void setURL(const std::string& first, const std::string& second);
    /// Calls the pending answer once with these values; nothing when none is pending.
    static void onGDPRShowed(bool answered, int level);
    static bool hasPendingAnswer();

private:
    GDPRSdk() = default;
    ~GDPRSdk() override = default;  // never called: the singleton lives until the process ends

    StoredProperty<bool> m_isGdprShown{"key_is_cmp_shown", false};
    AnswerCallback m_pendingAnswer;
};
