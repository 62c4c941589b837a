#pragma once

namespace engine {

/// A node whose fill is set as a percentage (progress bars, loading bars). ProgressFromTo drives
/// any node that also derives from this interface.
class ProgressTarget {
public:
    virtual ~ProgressTarget() = default;
    /// 0..100.
    virtual void setPercentage(float percent) = 0;
    virtual float getPercentage() const = 0;
};

}  // namespace engine
