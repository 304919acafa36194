#pragma once

#include "platform/modules/interfaces.h"

#include <functional>

namespace tessaly {

inline constexpr QUuid kGreeterClass{0x65120083, 0xAAAA, 0x11D0, 0x94, 0x75, 0, 0xA0, 0x24, 0x16, 0xEC, 0xC4};

class IGreeter : public virtual IUnknown {
public:
    static constexpr QUuid kId{0x2FCD31FF, 0xAAAA, 0x11D0, 0x94, 0x75, 0, 0xA0, 0x24, 0x16, 0xEC, 0xC4};

    /// Queues the module's own title, and leaves it pending.
    virtual void QueueTitle() = 0;
    virtual QString TakePending() = 0;

    /// Stores a value in the module's profile.
    virtual Result Succeed() = 0;
    virtual Result Fail() = 0;
};

} // namespace tessaly
