#pragma once

namespace vo {

// Whether an object waits for the player. The launch submarine answers it, so the pause key
// opens the options menu only while the submarine waits under the sea.
class IdleState {
public:
    virtual ~IdleState() = default;
    virtual bool isIdle() const = 0;
};

} // namespace vo
