#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

/// Runs the actions of every node: once per frame, update(dt) steps each running action of each
/// target that is not paused, in the order the targets got their first action and, per target,
/// in the order the actions were run. An action that is done is stopped and released.
///
/// - Actions run on a target are retained until done or stopped; targets are not retained
///   (a node removes its actions when it is destroyed). While a target's actions are stepped the
///   target is retained, so a callback that removes it (RemoveSelf) cannot destroy it mid-step.
/// - Changes during update() are safe: stopped actions are detached at once (stop()) but released
///   after the walk; actions run during the walk get their first step in the next frame.
/// - An action added for a target that is new to the manager starts paused when `paused` says so
///   (a node that is not running yet); known targets keep their pause state.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts the action on the target at once (startWithTarget reads the start values now).
    /// An action that is already running is refused with a log line.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActions(const Node* target) const;
    std::size_t getNumberOfRunningActionsByTag(const Node* target, int tag) const;
    /// Every running action of every target.
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Entry {
        Action* action;  // retained; null once removed
        bool fresh;      // run during the current walk: first step next frame
    };
    struct Record {
        Node* target;
        bool paused;
        bool dead;
        std::vector<Entry> entries;
    };

    Record* findRecord(const Node* target) const;
    void detach(Entry& entry);
    void compact();

    std::vector<std::unique_ptr<Record>> m_records;
    std::unordered_map<const Node*, Record*> m_byTarget;
    std::vector<Action*> m_garbage;  // removed during a walk, released after it
    bool m_walking = false;
    bool m_needsCompact = false;
};

}  // namespace engine
