/*
 * Keeps one record per target with the list of its actions, and steps them in update(). m_records
 * owns the records and sets the order, while m_byTarget finds the live ones. During a walk no
 * entry or record is erased: a removal empties the entry, may mark the record dead, and parks the
 * action in m_garbage. compact() does the erasing and releasing, after the walk or directly after
 * a removal outside one.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
    compact();
}

ActionManager::Record* ActionManager::findRecord(const Node* target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        log("ActionManager::addAction: null %s ignored", action == nullptr ? "action" : "target");
        return;
    }
    // A target that is set serves as the mark of a running action; stop() clears it.
    if (action->getTarget() != nullptr) {
        log("ActionManager::addAction: the action is already running; run a clone instead");
        return;
    }
    Record* record = findRecord(target);
    if (record == nullptr) {
        // Each record has its own allocation, so the raw pointers in m_byTarget stay valid when
        // m_records grows.
        m_records.push_back(std::make_unique<Record>(Record{target, paused, false, {}}));
        record = m_records.back().get();
        m_byTarget.emplace(target, record);
    }
    action->retain();
    record->entries.push_back(Entry{action, m_walking});
    if (m_walking) {
        m_needsCompact = true;  // clears the fresh flag after the walk
    }
    action->startWithTarget(target);
}

// Empties the entry before calling stop(), so code reached from there no longer finds the action.
// The manager's reference is given up at once outside a walk and by compact() otherwise.
void ActionManager::detach(Entry& entry) {
    Action* action = entry.action;
    entry.action = nullptr;
    m_needsCompact = true;
    action->stop();
    if (m_walking) {
        m_garbage.push_back(action);  // it may be the action whose step is running
    } else {
        action->release();
    }
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) {
        return;
    }
    // The record is found through the action's own target. An action that is not running has a
    // null target, for which no record exists, so the call does nothing.
    Record* record = findRecord(action->getTarget());
    if (record == nullptr) {
        return;
    }
    for (Entry& entry : record->entries) {
        if (entry.action == action) {
            detach(entry);
            break;
        }
    }
    if (!m_walking) {
        compact();
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    auto it = m_byTarget.find(target);
    if (it == m_byTarget.end()) {
        return;
    }
    Record* record = it->second;
    // Forget the record at once: a node created later at the same address gets a fresh one.
    m_byTarget.erase(it);
    // Tells a walk that is inside this record to leave it after the current step.
    record->dead = true;
    m_needsCompact = true;
    for (Entry& entry : record->entries) {
        if (entry.action != nullptr) {
            detach(entry);
        }
    }
    if (!m_walking) {
        compact();
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Record* record = findRecord(target);
    if (record == nullptr) {
        return;
    }
    // Stops at the first match in run order; removeAllActionsByTag goes through the whole list.
    for (Entry& entry : record->entries) {
        if (entry.action != nullptr && entry.action->getTag() == tag) {
            detach(entry);
            break;
        }
    }
    if (!m_walking) {
        compact();
    }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    Record* record = findRecord(target);
    if (record == nullptr) {
        return;
    }
    for (Entry& entry : record->entries) {
        if (entry.action != nullptr && entry.action->getTag() == tag) {
            detach(entry);
        }
    }
    if (!m_walking) {
        compact();
    }
}

void ActionManager::removeAllActions() {
    for (auto& record : m_records) {
        record->dead = true;
        for (Entry& entry : record->entries) {
            if (entry.action != nullptr) {
                detach(entry);
            }
        }
    }
    m_byTarget.clear();
    m_needsCompact = true;
    if (!m_walking) {
        compact();
    }
}

// The returned action is not retained for the caller.
Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Record* record = findRecord(target)) {
        for (const Entry& entry : record->entries) {
            if (entry.action != nullptr && entry.action->getTag() == tag) {
                return entry.action;
            }
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActions(const Node* target) const {
    const Record* record = findRecord(target);
    if (record == nullptr) {
        return 0;
    }
    return static_cast<std::size_t>(std::count_if(record->entries.begin(), record->entries.end(),
                                                  [](const Entry& e) { return e.action != nullptr; }));
}

std::size_t ActionManager::getNumberOfRunningActionsByTag(const Node* target, int tag) const {
    const Record* record = findRecord(target);
    if (record == nullptr) {
        return 0;
    }
    return static_cast<std::size_t>(
        std::count_if(record->entries.begin(), record->entries.end(),
                      [tag](const Entry& e) { return e.action != nullptr && e.action->getTag() == tag; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t n = 0;
    for (const auto& [target, record] : m_byTarget) {
        n += getNumberOfRunningActions(target);
    }
    return n;
}

// The pause lives in the record, so pausing a target without actions has no effect. It is also
// lost when the last action goes and compact() drops the record; the next addAction then decides
// by its own argument.
void ActionManager::pauseTarget(const Node* target) {
    if (Record* record = findRecord(target)) {
        record->paused = true;
    }
}

void ActionManager::resumeTarget(const Node* target) {
    if (Record* record = findRecord(target)) {
        record->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Record* record = findRecord(target);
    return record != nullptr && record->paused;
}

void ActionManager::update(float dt) {
    m_walking = true;
    // The count is taken up front, so records that callbacks append wait for the next frame.
    // Access is by index because an append can move the vector's storage.
    const std::size_t recordCount = m_records.size();
    for (std::size_t i = 0; i < recordCount; ++i) {
        Record* record = m_records[i].get();  // records live until compact(), after the walk
        if (record->dead || record->paused) {
            continue;
        }
        Node* target = record->target;
        target->retain();  // a callback may remove the node; keep it alive for this step
        const std::size_t entryCount = record->entries.size();
        // The flags are tested again before each action, since the step before may have removed or
        // paused this very target.
        for (std::size_t j = 0; j < entryCount && !record->dead && !record->paused; ++j) {
            Action* action = record->entries[j].action;
            // An entry can be fresh although it lies within the count: when a callback of an
            // earlier target runs an action on this one, the entry is there before the count is
            // taken.
            if (action == nullptr || record->entries[j].fresh) {
                continue;
            }
            // If the step removes its own action, m_garbage still holds a reference, so the
            // pointer can be used afterwards. The entry is then empty and no longer equals it,
            // which prevents a second detach.
            action->step(dt);
            // Index again: the step may have added entries (the vector may have moved).
            if (record->entries[j].action == action && action->isDone()) {
                detach(record->entries[j]);
            }
        }
        target->release();  // may destroy the node, which removes its record (marked dead)
    }
    m_walking = false;
    if (m_needsCompact) {
        compact();
    }
}

void ActionManager::compact() {
    if (m_walking) {
        return;
    }
    m_needsCompact = false;
    for (auto& record : m_records) {
        auto& entries = record->entries;
        entries.erase(
            std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.action == nullptr; }),
            entries.end());
        // The walk is over, so actions added during it may take their first step in the next one.
        for (Entry& entry : entries) {
            entry.fresh = false;
        }
        // Only a live record is taken out of the map. A dead one has left it already, and its
        // address may by now be the key of a newer record, which an erase would lose.
        if (entries.empty() && !record->dead) {
            m_byTarget.erase(record->target);
            record->dead = true;
        }
    }
    m_records.erase(
        std::remove_if(m_records.begin(), m_records.end(), [](const std::unique_ptr<Record>& r) { return r->dead; }),
        m_records.end());
    // Release last: an action's destructor may release nodes, which calls back into this manager.
    std::vector<Action*> garbage;
    // The list is moved to a local first, so a nested compact() called from a destructor does not
    // release the same actions again.
    garbage.swap(m_garbage);
    for (Action* action : garbage) {
        action->release();
    }
    if (m_garbage.empty()) {
        garbage.clear();
        m_garbage.swap(garbage);  // keep the capacity for the next frame
    }
}

}  // namespace engine
