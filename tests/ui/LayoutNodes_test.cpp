// Every layout file a screen loads, with the nodes its code looks up, read from the built
// resource folder: a renamed or lost node fails here instead of vanishing from the screen.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/GameCtrlLayer.h"
#include "app/GameFailDialog.h"
#include "app/GameWinDialog.h"
#include "app/GuideDialog.h"
#include "app/QuitGameDialog.h"
#include "app/SettingDialog.h"
#include "app/MenuLayer.h"
#include "challenge/ChallengeDialog.h"
#include "challenge/ChallengeExhibitDialog.h"
#include "challenge/ChallengeRewardDialog.h"
#include "challenge/ChallengeWinDialog.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "lang/LanguageDialog.h"
#include "player/GradeDialog.h"
#include "player/RateDialog.h"
#include "theme/ShopDialog.h"
#include "support/TestEnv.h"
#include "theme/ThemesCardDialog.h"
#include "theme/ThemesDialog.h"
#include "theme/ThemesUnlockDialog.h"
#include "ui/AlterLayer.h"
#include "ui/DialogTestSupport.h"
#include "ui/LayoutNodeList.h"
#include "ui/NodeEx.h"
#include "ui/UIHelper.h"

namespace {

// One entry per screen class; later screens add theirs.
const LayoutNodeList& (*const kScreens[])() = {
    &AlterLayer::layoutNodes,
    &MenuLayer::layoutNodes,
    &GameCtrlLayer::layoutNodes,
    &GameFailDialog::layoutNodes,
    &GameWinDialog::layoutNodes,
    &RateDialog::layoutNodes,
    &ShopDialog::layoutNodes,
    &ChallengeDialog::layoutNodes,
    &ChallengeExhibitDialog::layoutNodes,
    &ChallengeRewardDialog::layoutNodes,
    &ChallengeWinDialog::layoutNodes,
    &SettingDialog::layoutNodes,
    &SettingDialog::layoutNodesCMP,
    &GradeDialog::layoutNodes,
    &LanguageDialog::layoutNodes,
    &GuideDialog::layoutNodes,
    &QuitGameDialog::layoutNodes,
    &ThemesDialog::layoutNodes,
    &ThemesUnlockDialog::layoutNodes,
    &ThemesCardDialog::layoutNodes,
};

// The first name breadth-first from the root, the rest child by child.
engine::Node* resolve(engine::Node* root, const std::string& path) {
    // A name without a slash gives npos here, and substr(0, npos) is then the whole name. For
    // "a/b/c" the search finds "a" at any depth, and "b/c" is followed from there one child at a
    // time.
    const std::size_t slash = path.find('/');
    engine::Node* first = UIHelper::seekNodeByName(root, path.substr(0, slash));
    // The slash has to be tested first: npos + 1 wraps round to 0, which would look for the whole
    // name again below the node just found.
    return slash == std::string::npos ? first : NodeEx::findPath(first, path.substr(slash + 1));
}

using LayoutNodesTest = uitest::UiSceneTest;

TEST_F(LayoutNodesTest, EveryNodeTheScreensLookUpIsInTheirBuiltLayout) {
    for (auto screen : kScreens) {
        const LayoutNodeList& nodes = screen();
        // Names the layout in every failure of this pass, since the loop runs the same checks for
        // each screen.
        SCOPED_TRACE(nodes.layoutFile);
        // The tree is never added to a scene, so this reference is what keeps it alive while its
        // paths are looked up.
        engine::RefPtr<engine::Node> root(engine::LayoutLoader::createNode(nodes.layoutFile));
        // A layout that does not load ends the test here, and the screens after it go unchecked.
        // Missing nodes are only expected, so one run reports all of them for the layouts it
        // reaches.
        ASSERT_NE(root.get(), nullptr);
        // An empty list would skip the loop below and pass without having checked anything.
        EXPECT_FALSE(nodes.nodePaths.empty());
        for (const std::string& path : nodes.nodePaths) {
            EXPECT_NE(resolve(root.get(), path), nullptr) << "missing node " << path;
        }
    }
}

TEST_F(LayoutNodesTest, ALayoutWithoutANodeLogsLayoutAndNodeAndTheScreenStillOpens) {
    const std::string dir = testenv::freshDir("layout");
    // A cut-down alert layout, with the root panel and txt_desc but no buttons and no title. The
    // stream is a temporary that closes at the end of this statement, so the file is complete
    // before the alert loads it.
    std::ofstream(dir + "AlterLayer.csb") << R"({"root": {"type": "Node", "name": "AlterLayer", "size": [720, 1280],
        "children": [{"type": "Panel", "name": "root", "anchor": [0.5, 0.5], "size": [600, 560],
          "layout": {"percentX": 0.5, "percentY": 0.5},
          "children": [{"type": "Text", "name": "txt_desc", "size": [400, 200]}]}]}})";
    // The short layout has to be found before the built one of the same name; otherwise the alert
    // would load all its nodes and log nothing.
    engine::FileUtils::getInstance()->addSearchPath(dir, true);
    engine::LogCapture log;
    AlterLayer* alter = handler()->showAlter("mode_ok", ALTER_TWO_BUTTONS, nullptr);
    ASSERT_NE(alter, nullptr);
    EXPECT_TRUE(handler()->isOpen(DIALOG_ALTER));
    EXPECT_NE(alter->getCsbRoot(), nullptr);
    // A node that is present is still bound when others are missing; the getter of a missing one
    // gives null, so code using these buttons has to allow for that.
    EXPECT_NE(alter->getDescText(), nullptr);
    EXPECT_EQ(alter->getOkButton(), nullptr);
    EXPECT_TRUE(log.contains("AlterLayer.csb: no node \"okBtn\""));
    EXPECT_TRUE(log.contains("AlterLayer.csb: no node \"title\""));
    m_harness.stepSeconds(0.5f);
    // Closes with the animation, which must also run to its end on the incomplete layout.
    alter->toCloseLayer(true);
    m_harness.stepSeconds(0.5f);
    EXPECT_FALSE(handler()->isOpen(DIALOG_ALTER));
}

}  // namespace
