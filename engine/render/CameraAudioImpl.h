#pragma once
namespace eng {

class Camera;

// The camera's audio part: puts the audio library's listener where the camera stands.
class CameraAudioImpl {
public:
    explicit CameraAudioImpl(Camera* owner) : camera(owner) {}

    // Listener position = the translation of the camera's world matrix, direction = its z
    // column (not normalised), up fixed at (0, 1, 0).
    void placeListener();

    Camera* camera;
};

} // namespace eng
