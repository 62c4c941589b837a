/*
 * Shows a modal consent question over the running scene and reports the answer to
 * GameEngineAdapter. Both entry points lead to openForm, which answers at once when an automatic
 * answer is set or no scene runs, and otherwise builds the panel and waits. The two buttons and
 * outside callers finish through answer, which takes the form down, stores the level and then
 * reports it. m_form is non-null exactly while a form waits for its answer.
 */
#include "platform/SimulatedConsentForm.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/GameEngineAdapter.h"
#include "platform/SimulatedButton.h"

namespace {

constexpr const char* kFont = "fonts/arial.ttf";
const engine::Color4B kDim(0, 0, 0, 170);
const engine::Color4B kPanelColor(245, 245, 240, 255);
const engine::Color4B kAcceptColor(60, 150, 80, 255);
const engine::Color4B kDeclineColor(120, 120, 130, 255);
const engine::Size kPanelSize(600.0f, 420.0f);
const engine::Size kButtonSize(220.0f, 90.0f);

// Only the exact text "1" switches the region on; an unset variable, "true" or "01" leaves it off.
bool regionFromEnvironment() {
    const char* value = std::getenv("BRAMBLETON_GDPR");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

void addText(engine::Node* parent, const std::string& text, float size, float x, float y) {
    if (engine::Label* label = engine::Label::createWithTTF(text, kFont, size)) {
        label->setTextColor(engine::Color4B(30, 30, 40, 255));
        label->setPosition(x, y);
        parent->addChild(label, 1);
    }
}

}  // namespace

SimulatedConsentForm::SimulatedConsentForm() : SimulatedConsentForm(regionFromEnvironment()) {}

SimulatedConsentForm::SimulatedConsentForm(bool gdprCountry) : m_gdprCountry(gdprCountry) {}

// The button handlers capture a raw this, so an open form has to leave the scene together with its
// owner.
SimulatedConsentForm::~SimulatedConsentForm() {
    if (m_form) {
        m_form->removeFromParent();
    }
}

// The region only masks the stored level: after an acceptance, switching the region off gives 3,
// and switching it on again gives 2.
int SimulatedConsentForm::getAdLevels() const { return m_gdprCountry ? m_level : kNoRegionLevel; }

void SimulatedConsentForm::startForm() { openForm("Advertising consent (test form)"); }

void SimulatedConsentForm::updateForm() { openForm("Change your consent (test form)"); }

void SimulatedConsentForm::setURL(const std::string& first, const std::string& second) {
    m_firstUrl = first;
    m_secondUrl = second;
    engine::log("SimulatedConsentForm: documents %s and %s", first.c_str(), second.c_str());
}

void SimulatedConsentForm::openForm(const std::string& title) {
    if (m_form) {
        return;
    }
    // Tested before the scene look-up, so an automatic answer works with no scene running. The
    // report is sent before startForm or updateForm returns, and m_form stays null.
    if (m_autoAnswer != AutoAnswer::None) {
        const bool accept = m_autoAnswer == AutoAnswer::Accept;
        m_level = accept ? kAcceptedLevel : kDeclinedLevel;
        GameEngineAdapter::onGDPRShowedNative(accept, m_level);
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (scene == nullptr) {
        engine::log("SimulatedConsentForm: no running scene to show the form; answered unchanged");
        // m_level is not touched here: if the player accepted earlier inside a region, this
        // reports (false, 2).
        GameEngineAdapter::onGDPRShowedNative(false, getAdLevels());
        return;
    }
    const engine::Size& win = director->getWinSize();
    m_form = engine::LayerColor::create(kDim);
    engine::TouchListener* swallow = engine::TouchListener::create();
    swallow->setSwallowTouches(true);
    // Returning true claims the touch and swallowing stops it there, so taps beside the buttons do
    // not reach the game beneath.
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    m_form->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, m_form.get());

    engine::LayerColor* panel = engine::LayerColor::create(kPanelColor, kPanelSize.width, kPanelSize.height);
    // Centres the panel: a 1280 x 720 window gives the offsets 340 and 150.
    panel->setPosition((win.width - kPanelSize.width) / 2.0f, (win.height - kPanelSize.height) / 2.0f);
    m_form->addChild(panel);
    addText(panel, title, 34.0f, kPanelSize.width / 2.0f, kPanelSize.height - 60.0f);
    addText(panel, "Allow personalised ads?", 30.0f, kPanelSize.width / 2.0f, kPanelSize.height - 140.0f);
    if (!m_firstUrl.empty()) {
        addText(panel, m_firstUrl, 20.0f, kPanelSize.width / 2.0f, kPanelSize.height - 190.0f);
    }
    SimulatedButton* accept = SimulatedButton::create("Accept", kButtonSize, kAcceptColor, [this] { answer(true); });
    // Buttons are placed by their centres: 432 here and 168 for Decline. At 220 wide they span 322
    // to 542 and 58 to 278, which leaves a gap of 44.
    accept->setPosition(kPanelSize.width * 0.72f, 80.0f);
    panel->addChild(accept, 2, kAcceptName);
    SimulatedButton* decline =
        SimulatedButton::create("Decline", kButtonSize, kDeclineColor, [this] { answer(false); });
    decline->setPosition(kPanelSize.width * 0.28f, 80.0f);
    panel->addChild(decline, 2, kDeclineName);
    scene->addChild(m_form.get(), kOverlayZOrder, "consent_form");
}

bool SimulatedConsentForm::answer(bool accept) {
    // A second press after the form has closed ends here, so one form reports one answer.
    if (!m_form) {
        return false;
    }
    // Let the form go at the end of the frame: this may run inside its own button's handler.
    m_form->retain();
    m_form->autorelease();
    m_form->removeFromParent();
    // Cleared before the report, so a receiver that calls startForm again can open a new form
    // instead of meeting the early return in openForm.
    m_form = engine::RefPtr<engine::LayerColor>();
    m_level = accept ? kAcceptedLevel : kDeclinedLevel;
    GameEngineAdapter::onGDPRShowedNative(accept, m_level);
    return true;
}
