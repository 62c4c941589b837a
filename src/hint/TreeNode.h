#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "hint/PraseResult.h"
#include "hint/TipInfo.h"
#include "model/CardQueue.h"

/// One position of the deal solver's play-out, which plays directly on DealManager's model areas.
///
/// Design note. The play-out is greedy: at each position ParseManager::newTips proposes at most
/// one move (the candidate of highest priority), the node plays it and a child node goes on
/// from the new position, so the tree is a chain in practice. The walk is written for several
/// tips per node all the same (depth first: play tip i, explore its child, restore the snapshot,
/// play tip i + 1), with an explicit stack instead of recursion, so a long play-out cannot
/// overflow the call stack. On a well-formed table every move is progress (a stock card leaves
/// the stock, a card reaches a foundation, a face-down card turns up, or a pile empties), so a
/// play-out ends after a few hundred moves at most; a play-out that reaches kMaxTreeIdx (only
/// tables with out-of-order or buried face-up cards can) is stopped as a loss.
///
/// A node owns its children; destroying the root frees the whole tree. Main thread only.
class TreeNode {
public:
    /// Depth from which every node logs "QQQ ERROR" (the play-out goes on).
    static constexpr int kWarnTreeIdx = 999;
    /// Depth at which the play-out is stopped as a loss.
    static constexpr int kMaxTreeIdx = 2000;
    /// Foundations 0..3, tableau piles 0..6, waste, stock.
    static constexpr int kSnapshotQueues = 13;

    /// An empty node at depth treeIdx, child number sibIdx of its parent.
    TreeNode(int treeIdx, int sibIdx);
    ~TreeNode();
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    /// The play-out from the current model position: each node logs
    /// "treeIdx = %d, sibIdx = %d, tips size = %d", then "win" (adding 1 to result.count) or
    /// "fail" where it ends. Leaves the model at the position where the play-out ended.
    void start(PraseResult& result);

    /// Every tableau card is face up (an empty pile counts) and the table holds 52 cards; logs
    /// "error parse fail by num != 52" when only the count is wrong. Cards may remain in the
    /// stock.
    static bool isWin();
    /// Plays the tip on the model: the source card (a stock or waste card turned face up, the
    /// cards of a tableau pile from fromCardIdx up, or a foundation's top card) goes onto a
    /// tableau pile or a foundation, and every tableau top is turned face up. False (with a log
    /// line, the model unchanged) for a tip that names no card or no tableau or foundation pile.
    static bool put(const TipInfo& tip);
    /// Stores the model's piles in the snapshot / puts the snapshot back into the model.
    void copy();
    void reset();
    /// Logs the depth and the tops of the foundations and piles and every stock card.
    void printfData() const;

    const std::string& getName() const { return m_name; }
    int getTreeIdx() const { return m_treeIdx; }
    int getSibIdx() const { return m_sibIdx; }
    /// The candidate moves of this position (at most one from ParseManager).
    const std::vector<TipInfo>& getTips() const { return m_tips; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    /// Valid while this node lives.
    TreeNode* getFirstChild() const { return m_firstChild; }
    TreeNode* getNextSibling() const { return m_nextSibling; }
    const std::array<CardQueue, kSnapshotQueues>& getSnapshot() const { return m_snapshot; }

private:
    /// Computes the tips of this position and checks for a win or a dead end; true when the
    /// node has tips to play (the snapshot is then taken).
    bool enter(PraseResult& result);
    TreeNode* addChild(int sibIdx);
    void linkChildren();

    std::string m_name;
    std::vector<TipInfo> m_tips;
    std::vector<std::unique_ptr<TreeNode>> m_children;
    TreeNode* m_firstChild = nullptr;
    TreeNode* m_nextSibling = nullptr;
    std::array<CardQueue, kSnapshotQueues> m_snapshot;
    int m_treeIdx;
    int m_sibIdx;
};
