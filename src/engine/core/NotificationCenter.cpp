#include "engine/core/NotificationCenter.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter* instance = new NotificationCenter();
    return instance;
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Handler handler, Ref* sender) {
    if (!handler) {
        return;
    }
    auto observer = std::make_shared<Observer>();
    observer->target = target;
    observer->handler = std::move(handler);
    observer->sender = sender;
    m_observers[name].push_back(std::move(observer));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    auto it = m_observers.find(name);
    if (it == m_observers.end()) {
        return;
    }
    ObserverList& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [target](const std::shared_ptr<Observer>& o) {
                                  if (o->target != target) return false;
                                  o->removed = true;
                                  return true;
                              }),
               list.end());
}

int NotificationCenter::removeAllObservers(const void* target) {
    int removed = 0;
    for (auto& entry : m_observers) {
        ObserverList& list = entry.second;
        const auto end = std::remove_if(list.begin(), list.end(), [target](const std::shared_ptr<Observer>& o) {
            if (o->target != target) return false;
            o->removed = true;
            return true;
        });
        removed += static_cast<int>(list.end() - end);
        list.erase(end, list.end());
    }
    return removed;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    auto it = m_observers.find(name);
    if (it == m_observers.end() || it->second.empty()) {
        return;
    }
    // Snapshot: handlers may change the lists while we iterate.
    const ObserverList snapshot = it->second;
    RefPtr<Ref> keepAlive(object);
    for (const auto& observer : snapshot) {
        if (observer->removed) {
            continue;
        }
        if (observer->sender != nullptr && object != nullptr && observer->sender != object) {
            continue;
        }
        observer->handler(object);
    }
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const {
    auto it = m_observers.find(name);
    if (it == m_observers.end()) {
        return false;
    }
    return std::any_of(it->second.begin(), it->second.end(),
                       [target](const std::shared_ptr<Observer>& o) { return o->target == target; });
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    auto it = m_observers.find(name);
    return it == m_observers.end() ? 0 : it->second.size();
}

}  // namespace engine
