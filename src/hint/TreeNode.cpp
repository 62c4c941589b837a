/*
 * Plays a deal out on the shared table of DealManager and records each position reached as a tree
 * node. start drives the walk: enter asks ParseManager for the moves, tests for an end and saves
 * the piles, put then plays a move on the live model, and a child node repeats this from the new
 * position. Because all nodes work on that one model, a node must restore its own snapshot before
 * it tries another of its moves.
 */
#include "hint/TreeNode.h"

#include <cstddef>
#include <utility>

#include "deal/DealManager.h"
#include "engine/core/Log.h"
#include "hint/ParseManager.h"
#include "model/CollectCardArea.h"
#include "model/HandCardArea.h"
#include "model/PlaceCardArea.h"

namespace {

constexpr int kPiles = PlaceCardArea::kQueueCount;
constexpr int kFoundations = CollectCardArea::kQueueCount;
constexpr int kDeckSize = 52;
// Foundations fill slots 0 to 3 and piles 4 to 10 (pile 6 lands on 4 + 6), so the waste and the
// stock follow at 11 and 12. copy and reset must agree on this layout.
constexpr std::size_t kWasteSlot = 11;
constexpr std::size_t kStockSlot = 12;

bool isPile(int i) {
    return i >= 0 && i < kPiles;
}

bool isFoundation(int i) {
    return i >= 0 && i < kFoundations;
}

void logBadTip(const TipInfo& tip, const char* why) {
    engine::log("Korrath Error: TreeNode::put cannot play %d-%d-%d to %d-%d: %s", static_cast<int>(tip.fromArea),
                tip.fromQueIdx, tip.fromCardIdx, static_cast<int>(tip.toArea), tip.toQueIdx, why);
}

}  // namespace

TreeNode::TreeNode(int treeIdx, int sibIdx) : m_treeIdx(treeIdx), m_sibIdx(sibIdx) {}

TreeNode::~TreeNode() {
    // Frees the tree without recursion: a play-out is a chain of up to kMaxTreeIdx nodes.
    std::vector<std::unique_ptr<TreeNode>> pending = std::move(m_children);
    while (!pending.empty()) {
        // The node dies at the end of this pass, after its children have moved to the list, so its
        // own destructor finds nothing to descend into.
        std::unique_ptr<TreeNode> node = std::move(pending.back());
        pending.pop_back();
        for (std::unique_ptr<TreeNode>& child : node->m_children) {
            pending.push_back(std::move(child));
        }
        // Moving the pointers out leaves null entries behind. Without this clear, the node's
        // destructor would take them for children and dereference null.
        node->m_children.clear();
    }
}

// result.count should be 0 on entry, since a count above 0 stops a node right after it plays a
// move.
void TreeNode::start(PraseResult& result) {
    struct Frame {
        TreeNode* node;
        std::size_t next;  // the tip to play next
        bool stopped;
    };
    std::vector<Frame> stack;
    if (enter(result)) {
        stack.push_back({this, 0, false});
    }
    while (!stack.empty()) {
        Frame& frame = stack.back();
        TreeNode* node = frame.node;
        // The node is finished, either stopped or out of tips. Its children are linked only now,
        // when their number is final.
        if (frame.stopped || frame.next >= node->m_tips.size()) {
            node->linkChildren();
            stack.pop_back();
            continue;
        }
        const std::size_t i = frame.next++;
        // For tip 0 the model still stands where enter left it. Later tips start from wherever the
        // previous child's line ended, so the snapshot must go back first.
        if (i > 0) {
            node->reset();
        }
        if (!put(node->m_tips[i]) || result.count > 0) {
            frame.stopped = true;
            continue;
        }
        TreeNode* child = node->addChild(static_cast<int>(i));
        // A child that ends at once gets no frame, and the next pass returns to this node's
        // following tip.
        if (child->enter(result)) {
            stack.push_back({child, 0, false});  // invalidates `frame`
        }
    }
}

bool TreeNode::enter(PraseResult& result) {
    std::vector<TipInfo> tips = ParseManager::getInstance()->newTips();
    if (m_treeIdx > kWarnTreeIdx) {
        engine::log("QQQ ERROR");
    }
    engine::log("treeIdx = %d, sibIdx = %d, tips size = %d", m_treeIdx, m_sibIdx, static_cast<int>(tips.size()));
    // The win test comes before the tests for no tips and for the depth limit, so a won position
    // counts even when no move is left or the limit is reached.
    if (isWin()) {
        engine::log("win");
        ++result.count;
        return false;
    }
    if (tips.empty()) {
        engine::log("fail");
        return false;
    }
    if (m_treeIdx >= kMaxTreeIdx) {
        engine::log("QQQ ERROR the play-out does not end; stopped at treeIdx = %d", m_treeIdx);
        engine::log("fail");
        return false;
    }
    // The snapshot must be taken before start plays the first tip, as put changes the model
    // directly.
    copy();
    m_tips = std::move(tips);
    return true;
}

TreeNode* TreeNode::addChild(int sibIdx) {
    // Nodes live on the heap, so the raw child and sibling pointers stay valid when this vector
    // grows.
    m_children.push_back(std::make_unique<TreeNode>(m_treeIdx + 1, sibIdx));
    TreeNode* child = m_children.back().get();
    if (m_firstChild == nullptr) {
        m_firstChild = child;
    }
    return child;
}

void TreeNode::linkChildren() {
    // Writing i + 1 < size keeps the unsigned arithmetic from wrapping when there are no children.
    // With three children, 0 points to 1, 1 to 2, and the last keeps null.
    for (std::size_t i = 0; i + 1 < m_children.size(); ++i) {
        m_children[i]->m_nextSibling = m_children[i + 1].get();
    }
}

bool TreeNode::isWin() {
    const DealManager* deal = DealManager::getInstance();
    const PlaceCardArea& place = *deal->getPlaceArea();
    if (!place.isAllOpen()) {
        return false;
    }
    const int count = deal->getCollectArea()->getCardsNum() + place.getCardsNum() + deal->getHandArea()->getCardsNum();
    if (count != kDeckSize) {
        engine::log("error parse fail by num != 52");
        return false;
    }
    return true;
}

bool TreeNode::put(const TipInfo& tip) {
    DealManager* deal = DealManager::getInstance();
    PlaceCardArea& place = *deal->getPlaceArea();
    CollectCardArea& collect = *deal->getCollectArea();
    HandCardArea& hand = *deal->getHandArea();

    // Checked before anything is taken out, so a bad tip leaves the model as it was.
    const bool toPlace = tip.toArea == CARD_AREA_PLACE && isPile(tip.toQueIdx);
    const bool toCollect = tip.toArea == CARD_AREA_COLLECT && isFoundation(tip.toQueIdx);
    if (!toPlace && !toCollect) {
        logBadTip(tip, "no such destination");
        return false;
    }
    std::vector<Card> cards;
    switch (tip.fromArea) {
        case CARD_AREA_HAND_CLOSE: {
            Card card = hand.removeCloseCard(tip.fromCardIdx);
            if (!card.isInvalidCard()) {
                card.open = true;
                cards.push_back(card);
            }
            break;
        }
        case CARD_AREA_HAND_OPEN: {
            // A waste card leaves the waste like a stock card leaves the stock.
            CardQueue waste = hand.getOpenQueue();
            // The card is taken from a local copy of the waste, which is written back only if a
            // card was found.
            Card card = waste.removeCardByMiddle(tip.fromCardIdx);
            if (!card.isInvalidCard()) {
                hand.setOpenQueue(waste);
                card.open = true;
                cards.push_back(card);
            }
            break;
        }
        case CARD_AREA_PLACE:
            // A move onto the same pile is refused here, before any card is lifted, and ends as
            // "no card to move".
            if (isPile(tip.fromQueIdx) && tip.fromCardIdx >= 0 &&
                (tip.toArea != CARD_AREA_PLACE || tip.toQueIdx != tip.fromQueIdx)) {
                cards = place.removeCards(tip.fromQueIdx, tip.fromCardIdx);
                if (!cards.empty()) {
                    // Lifting the run may expose a face-down card. It has to be turned up here,
                    // because isWin waits until the whole tableau is open.
                    place.openAllLastCard();
                }
            }
            break;
        case CARD_AREA_COLLECT:
            if (isFoundation(tip.fromQueIdx) && tip.toArea != CARD_AREA_COLLECT) {
                // fromCardIdx plays no part for a foundation, which gives up only its top card.
                const Card card = collect.removeLastCard(tip.fromQueIdx);
                if (!card.isInvalidCard()) {
                    cards.push_back(card);
                }
            }
            break;
    }
    if (cards.empty()) {
        logBadTip(tip, "no card to move");
        return false;
    }
    if (toPlace) {
        place.addCards(tip.toQueIdx, cards);
    } else {
        collect.addCards(tip.toQueIdx, cards);
    }
    return true;
}

void TreeNode::copy() {
    const DealManager* deal = DealManager::getInstance();
    for (int i = 0; i < kFoundations; ++i) {
        m_snapshot[static_cast<std::size_t>(i)] = deal->getCollectArea()->getQueue(i);
    }
    for (int i = 0; i < kPiles; ++i) {
        m_snapshot[static_cast<std::size_t>(kFoundations + i)] = deal->getPlaceArea()->getQueue(i);
    }
    m_snapshot[kWasteSlot] = deal->getHandArea()->getOpenQueue();
    m_snapshot[kStockSlot] = deal->getHandArea()->getCloseQueue();
}

// Call only after copy: before that the snapshot holds default-constructed queues, which would
// replace the table's cards.
void TreeNode::reset() {
    DealManager* deal = DealManager::getInstance();
    for (int i = 0; i < kFoundations; ++i) {
        deal->getCollectArea()->setQueue(m_snapshot[static_cast<std::size_t>(i)], i);
    }
    for (int i = 0; i < kPiles; ++i) {
        deal->getPlaceArea()->setQueue(m_snapshot[static_cast<std::size_t>(kFoundations + i)], i);
    }
    deal->getHandArea()->setOpenQueue(m_snapshot[kWasteSlot]);
    deal->getHandArea()->setCloseQueue(m_snapshot[kStockSlot]);
}

// The cards come from the live model, not from this node's snapshot, so they match the node only
// while the model stands at its position. An empty foundation or pile prints as 0-0.
void TreeNode::printfData() const {
    const DealManager* deal = DealManager::getInstance();
    engine::log("treeIdx = %d, sibIdx = %d", m_treeIdx, m_sibIdx);
    for (int i = 0; i < kFoundations; ++i) {
        const Card top = deal->getCollectArea()->getLastCard(i);
        if (top.isInvalidCard()) {
            engine::log("Collect %d: 0-0", i);
        } else {
            engine::log("Collect %d: %d-%d", i, top.color, top.value);
        }
    }
    for (int i = 0; i < kPiles; ++i) {
        const Card top = deal->getPlaceArea()->getQueue(i).getLastCard();
        if (top.isInvalidCard()) {
            engine::log("Place %d: 0-0", i);
        } else {
            engine::log("Place %d: %d-%d", i, top.color, top.value);
        }
    }
    const CardQueue stock = deal->getHandArea()->getCloseQueue();
    for (int i = 0; i < stock.size(); ++i) {
        engine::log("Close %d: %d-%d", i, stock[i].color, stock[i].value);
    }
}
