#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "hint/TreeNode.h"

/// The developer deal solver's driver (debug builds only): plays the deal on DealManager's table
/// out greedily (TreeNode) and writes a won deal to "draw_<n>.json" in the writable folder, a
/// deal file that DealManager::parseJson reads (the Base64 text of the JSON array of the 52 card
/// codes in deal-file order), numbered by DealManager's export file id.
///
/// The loop: the developer panel posts "msg_test_game_live"; the play controller's handler
/// (GameLayer::msgTestGameLive) resets the game, deals a shuffled deck, turns the tableau's top
/// cards up, stops its per-frame update, shows the loading overlay and calls scheduleOn(itself).
/// 0.1 s later a ParseGame node named "ParseGame" is added to the layer and runs start(), which
/// posts "msg_test_game_live" again while the export file id is below kExportFileLimit.
///
/// A plain engine node (autoreleased by create); it keeps the tree of its last play-out.
class ParseGame : public engine::Node {
public:
    static constexpr const char* kNodeName = "ParseGame";
    static constexpr const char* kTimerKey = "threadStart";
    /// Seconds from scheduleOn to the play-out.
    static constexpr float kStepDelay = 0.1f;
    /// No next game is asked for once the export file id reaches this number.
    static constexpr int kExportFileLimit = 2000;

    static ParseGame* create();

    /// The entry point for the "msg_test_game_live" handler, once the new deal is on the table:
    /// removes the layer's child named "ParseGame" and schedules on the layer, once, under the
    /// key "threadStart" kStepDelay seconds later, the step that adds a new ParseGame named
    /// "ParseGame" to the layer and runs its start(). The layer must be running for the step to
    /// come. False (with a log line, nothing scheduled) outside debug mode or for a null layer.
    static bool scheduleOn(engine::Node* layer);

    /// One play-out from the table as it is; a won deal is exported. Then, while the export
    /// file id is below kExportFileLimit and no export failed, posts "msg_test_game_live".
    /// Returns the win count (0 or 1).
    int start();

    /// Writes the codes (52 different card codes) as the deal file
    /// <writable folder>"draw_"<export file id>".json" and raises the id by 1; logs
    /// "Korrath save data path :: <path>" and then "export file success" or "export file fail".
    /// False, with nothing written and the id unchanged, when the codes are not a deck or the
    /// file cannot be written.
    bool exportFile(const std::vector<std::string>& codes);

    /// The codes of the table in deal-file order when it holds a layout as dealt (empty
    /// foundations and waste, pile i of i + 1 cards face down but for the top, 24 cards in the
    /// stock); empty otherwise.
    static std::vector<std::string> getTableDealCodes();

    /// The root of the last play-out; null before the first. Valid until the next start().
    const TreeNode* getRoot() const { return m_root.get(); }

private:
    std::unique_ptr<TreeNode> m_root;
};
