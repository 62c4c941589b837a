#pragma once

#include "platform/HostBridge.h"

/// The host of a build without one: every call does nothing and every query answers its neutral
/// value. Installed by PlatformFunc until the app sets another host; tests use it as well.
class NullHost final : public HostBridge {
public:
    NullHost() = default;
};
