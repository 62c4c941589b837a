#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

/// Broadcast messages by name, carrying an optional reference-counted object.
///
/// An observer is (target, name, handler, sender). The target only identifies the observer for
/// removal; it may be any object. With a sender set, the observer hears only posts whose object
/// is that sender, or posts without object; without a sender it hears every post of its name.
///
/// Posting is re-entrant: a handler may post, add or remove observers. A post calls the
/// observers registered when it began, in registration order, skipping any removed meanwhile;
/// observers added during a post first hear the next one. The posted object is retained for the
/// length of the post. Main thread only.
class NotificationCenter {
public:
    using Handler = std::function<void(Ref* object)>;

    /// Created on first use, never destroyed.
    static NotificationCenter* getInstance();

    void addObserver(const void* target, const std::string& name, Handler handler, Ref* sender = nullptr);
    void removeObserver(const void* target, const std::string& name);
    /// Removes every observer of the target; returns how many were removed.
    int removeAllObservers(const void* target);
    void postNotification(const std::string& name, Ref* object = nullptr);

    bool hasObserver(const void* target, const std::string& name) const;
    std::size_t observerCount(const std::string& name) const;

private:
    struct Observer {
        const void* target;
        Handler handler;
        Ref* sender;
        bool removed = false;
    };
    using ObserverList = std::vector<std::shared_ptr<Observer>>;

    NotificationCenter() = default;

    std::unordered_map<std::string, ObserverList> m_observers;
};

}  // namespace engine
