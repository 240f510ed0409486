#pragma once
// Typed event delivery: receivers register per event type and are held weakly.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/platform/InputEvent.h"

namespace eng {

class EventDispatcher;

class EventReceiver {
public:
    virtual ~EventReceiver() = default;
    virtual void receive(std::shared_ptr<Event> event) = 0;
    virtual void onRegistered(std::shared_ptr<EventDispatcher> dispatcher) {}
};

// Must be owned by a shared pointer before receivers are added. Receivers are never removed;
// expired entries are skipped.
class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    EventDispatcher() = default;
    virtual ~EventDispatcher() = default;

    // Appends the receiver (it may appear more than once), then tells it.
    void addReceiver(int32_t type, const std::shared_ptr<EventReceiver>& receiver);
    // Delivers to the receivers of the event's type, in order of registration. Receivers
    // added during delivery get the next event, not this one.
    void dispatch(std::shared_ptr<Event> event);

private:
    std::map<int32_t, std::vector<std::weak_ptr<EventReceiver>>> m_receivers;
};

} // namespace eng
