#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/LayerColor.h"

/// A stand-in for the host's advertising-consent form on the desktop.
///
/// Whether the player is in a consent region is a setting: the constructor's flag, or else
/// BRAMBLETON_GDPR=1 in the environment. startForm/updateForm cover the running scene with a
/// small form ("Accept", "Decline") at kOverlayZOrder; the choice is answered through
/// GameEngineAdapter::onGDPRShowedNative(accepted, level), as the phone host does.
///
/// Levels (getAdLevels): outside a region kNoRegionLevel; inside, kUnansweredLevel until the
/// first answer, then kAcceptedLevel or kDeclinedLevel. The choice is kept for the run only.
/// A form that cannot be shown (no running scene) answers (false, current level) at once.
///
/// Tests set an automatic answer (setAutoAnswer) or press a button (answer). Main thread only.
class SimulatedConsentForm {
public:
    enum class AutoAnswer { None, Accept, Decline };

    static constexpr int kUnansweredLevel = 0;
    static constexpr int kDeclinedLevel = 1;
    static constexpr int kAcceptedLevel = 2;
    static constexpr int kNoRegionLevel = 3;
    static constexpr int kOverlayZOrder = 10095;
    static constexpr const char* kAcceptName = "consent_accept";
    static constexpr const char* kDeclineName = "consent_decline";

    /// The region setting from BRAMBLETON_GDPR ("1": in a consent region).
    SimulatedConsentForm();
    explicit SimulatedConsentForm(bool gdprCountry);
    ~SimulatedConsentForm();
    SimulatedConsentForm(const SimulatedConsentForm&) = delete;
    SimulatedConsentForm& operator=(const SimulatedConsentForm&) = delete;

    void setGdprCountry(bool gdprCountry) { m_gdprCountry = gdprCountry; }
    bool isGdprCountry() const { return m_gdprCountry; }
    int getAdLevels() const;

    /// The first form and the form for changing the choice. A form already open stays.
    void startForm();
    void updateForm();
    void setURL(const std::string& first, const std::string& second);

    /// An answer given as soon as a form opens (None: wait for the player).
    void setAutoAnswer(AutoAnswer answer) { m_autoAnswer = answer; }
    /// As pressing "Accept" (true) or "Decline"; false when no form is open.
    bool answer(bool accept);
    bool isFormShowing() const { return m_form.get() != nullptr; }
    /// The open form, or null.
    engine::Node* getForm() const { return m_form.get(); }

private:
    void openForm(const std::string& title);

    bool m_gdprCountry;
    int m_level = kUnansweredLevel;
    AutoAnswer m_autoAnswer = AutoAnswer::None;
    std::string m_firstUrl;
    std::string m_secondUrl;
    engine::RefPtr<engine::LayerColor> m_form;
};
