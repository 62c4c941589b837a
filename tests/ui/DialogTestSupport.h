#pragma once
// Shared pieces of the UI tests: a running scene with the built resources and the "common"
// sheet, and a configurable dialog that counts its cycle.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "assets/BuiltResources.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "lang/MultiLangManager.h"
#include "ui/BaseDialog.h"
#include "ui/LayerHandler.h"
#include "util/ResourceHandler.h"

namespace uitest {

/// How a TestDialog behaves; read when it is created.
struct DialogSetup {
    int openStyle = BaseDialog::OPEN_STYLE_POP;
    bool closeOnTouchOutside = false;
    bool hideGame = false;
    bool asyncLoad = false;
    std::vector<std::string> sheets;  // sprite sheets declared in initResource
};

/// A dialog on the alert's layout (panel "root" of 600 x 560 at the window centre).
class TestDialog : public BaseDialog {
public:
    static TestDialog* create(const DialogSetup& setup) {
        auto* dialog = new TestDialog();
        dialog->m_setup = setup;
        dialog->m_openStyle = setup.openStyle;
        dialog->m_hideGame = setup.hideGame;
        if (!dialog->init()) {
            delete dialog;
            return nullptr;
        }
        dialog->setCloseOnTouchOutside(setup.closeOnTouchOutside);
        dialog->autorelease();
        return dialog;
    }

    void initResource() override {
        for (const std::string& sheet : m_setup.sheets) {
            addResource(sheet, RESOURCE_PLIST);
        }
        m_asyncLoad = m_setup.asyncLoad;
    }
    void initView() override {
        ++initViewCount;
        if (onInitView) {
            onInitView();
        }
        initCSB("AlterLayer.csb", "");
    }
    void resetView() override { ++resetViewCount; }
    void updateView() override { ++updateViewCount; }

    int initViewCount = 0;
    int resetViewCount = 0;
    int updateViewCount = 0;
    std::function<void()> onInitView;

private:
    DialogSetup m_setup;
};

/// Registers TestDialog under `name` with `setup`.
inline void registerTestDialog(DialogName name, const DialogSetup& setup = DialogSetup()) {
    LayerHandler::registerDialog(name, [setup] { return static_cast<BaseDialog*>(TestDialog::create(setup)); });
}

/// A running 720 x 1280 scene reading the built resources, with "common" loaded; the dialog
/// cache is cleared and the test registrations are dropped at both ends.
class UiSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetDialogs();
        MultiLangManager::getInstance()->loadLanguage(LANG_ENGLISH, false);  // the built English table
        ResourceHandler::getInstance()->toloadPlistWithFileName("common");
        m_scene = engine::Scene::create();
        m_harness.runScene(m_scene);
    }
    void TearDown() override {
        resetDialogs();
        ResourceHandler::getInstance()->unloadPlistWithFileName("common");
    }
    void resetDialogs() {
        LayerHandler::getInstance()->clear();
        for (int name = DIALOG_ADMIN; name <= DIALOG_CHALLENGE_REWARD; ++name) {
            if (name != DIALOG_ALTER) {
                LayerHandler::unregisterDialog(static_cast<DialogName>(name));
            }
        }
    }
    static LayerHandler* handler() { return LayerHandler::getInstance(); }
    static TestDialog* testDialog(DialogName name) { return dynamic_cast<TestDialog*>(handler()->get(name)); }

    engine::TestHarness m_harness;
    assettest::BuiltResources m_resources;
    engine::Scene* m_scene = nullptr;
};

}  // namespace uitest
