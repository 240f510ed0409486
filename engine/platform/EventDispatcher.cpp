/*
 * Stores receivers weakly per event type and hands each event to the live ones of its type.
 */
#include "engine/platform/EventDispatcher.h"

namespace eng {

void EventDispatcher::addReceiver(int32_t type, const std::shared_ptr<EventReceiver>& receiver)
{
    m_receivers[type].push_back(receiver);
    if (receiver)
        receiver->onRegistered(shared_from_this());
}

void EventDispatcher::dispatch(std::shared_ptr<Event> event)
{
    if (!event)
        return;
    const auto it = m_receivers.find(event->type());
    if (it == m_receivers.end())
        return;
    // Looping over a copy keeps the loop valid when a receiver registers another during receive.
    const std::vector<std::weak_ptr<EventReceiver>> receivers = it->second;
    for (const auto& entry : receivers) {
        if (const auto receiver = entry.lock())
            receiver->receive(event);
    }
}

} // namespace eng
