/*
 * Moves the audio library's single global listener to the camera's current placement, with a fixed
 * up vector.
 */
#include "engine/render/CameraAudioImpl.h"

#include <SFML/Audio/Listener.hpp>

#include "engine/render/Camera.h"

namespace eng {

void CameraAudioImpl::placeListener()
{
    // A part with no camera leaves the listener where it was.
    if (!camera)
        return;
    const Matrix4f world = camera->getPlacement();
    const Vector3f position = world.block<3, 1>(0, 3);
    const Vector3f direction = world.block<3, 1>(0, 2);
    sf::Listener::setPosition(position.x(), position.y(), position.z());
    sf::Listener::setDirection(direction.x(), direction.y(), direction.z());
    sf::Listener::setUpVector(0.0f, 1.0f, 0.0f);
}

} // namespace eng
