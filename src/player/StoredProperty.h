#pragma once

#include <algorithm>
#include <climits>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/UserDefault.h"

/// A value kept both in memory and in the settings store under one key (bool, int or string,
/// written and read with the store's accessor of that type). The operations:
///   get      the in-memory value; never touches the store
///   set      value = v; store[key] = value
///   read     value = store[key], or the default when the key is absent; then store[key] = value,
///            so the key exists after the first run
///   load     like read, without the write-back
///   update   (int) value += delta, never below 0 (nor above INT_MAX); stored
///   refresh  (int) value = max(value, candidate); stored
/// Main thread only, like the store.
template <class T>
class StoredProperty {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, std::string>,
                  "StoredProperty holds bool, int or std::string");

public:
    StoredProperty(std::string key, T initial) : m_key(std::move(key)), m_value(std::move(initial)) {}

    const T& get() const { return m_value; }
    const std::string& key() const { return m_key; }

    void set(const T& value) {
        m_value = value;
        save();
    }

    void read(const T& defaultValue) {
        m_value = fetch(defaultValue);
        save();
    }

    /// value = v in memory only; for values stored at a later, chosen moment.
    void setInMemory(const T& value) { m_value = value; }

    /// value = store[key], or the default when absent; the store is not written.
    void load(const T& defaultValue) { m_value = fetch(defaultValue); }

    void update(int delta) {
        static_assert(std::is_same_v<T, int>, "update is for int properties");
        const long long sum = static_cast<long long>(m_value) + delta;
        m_value = static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
        save();
    }

    void refresh(int candidate) {
        static_assert(std::is_same_v<T, int>, "refresh is for int properties");
        m_value = std::max(m_value, candidate);
        save();
    }

private:
    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

    T fetch(const T& defaultValue) const {
        if constexpr (std::is_same_v<T, bool>) {
            return store()->getBoolForKey(m_key.c_str(), defaultValue);
        } else if constexpr (std::is_same_v<T, int>) {
            return store()->getIntegerForKey(m_key.c_str(), defaultValue);
        } else {
            return store()->getStringForKey(m_key.c_str(), defaultValue);
        }
    }

    void save() const {
        if constexpr (std::is_same_v<T, bool>) {
            store()->setBoolForKey(m_key.c_str(), m_value);
        } else if constexpr (std::is_same_v<T, int>) {
            store()->setIntegerForKey(m_key.c_str(), m_value);
        } else {
            store()->setStringForKey(m_key.c_str(), m_value);
        }
    }

    std::string m_key;
    T m_value;
};

/// Declares the virtual get<Name>, set<Name> and read<Name> of a class that keeps the
/// StoredProperty<Type> member `field`.
#define STORED_PROPERTY(Type, Name, field)                                          \
    virtual Type get##Name() const { return field.get(); }                          \
    virtual void set##Name(const Type& value) { field.set(value); }                 \
    virtual void read##Name(const Type& defaultValue) { field.read(defaultValue); }

/// STORED_PROPERTY for an int, plus the virtual update<Name> and refresh<Name>.
#define STORED_INT_PROPERTY(Name, field)                                            \
    STORED_PROPERTY(int, Name, field)                                               \
    virtual void update##Name(int delta) { field.update(delta); }                   \
    virtual void refresh##Name(int candidate) { field.refresh(candidate); }
