#pragma once
// The application object. For now it starts the engine (root, resource manager, window, an
// empty scene with a camera, the frame input controller) and runs the fixed-step frame clock; the rooms and the game
// world are added on top of this.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Random.h"
#include "engine/Timer.h"

namespace eng {
class Camera;
class Core;
class ResourceManager;
class Scene;
class Window;
} // namespace eng

namespace ext {
class StaticController;
}

namespace vo {

class Volandros : public eng::Application {
public:
    static constexpr float kStep = 1.0f / 30.0f;
    static constexpr float kMaxFrame = 1.0f / 15.0f;

    explicit Volandros(std::string dataRoot = "../data/");
    ~Volandros() override;

    void start() override;
    void end() override;
    // Runs the fixed steps the elapsed time allows (at most two), then one window frame.
    void update() override;
    bool isDone() override;

    uint64_t stepCount() const { return m_steps; }
    const std::shared_ptr<eng::Window>& window() const { return m_window; }
    const std::shared_ptr<eng::Scene>& scene() const { return m_scene; }
    const std::shared_ptr<ext::StaticController>& input() const { return m_input; }

    // What the frame does with spare time; tests replace the sleep.
    void setSleeper(std::function<void(float)> sleeper) { m_sleep = std::move(sleeper); }

private:
    void step();

    std::string m_dataRoot;
    std::shared_ptr<eng::Core> m_core;
    std::shared_ptr<eng::ResourceManager> m_resources;
    std::shared_ptr<eng::Window> m_window;
    std::shared_ptr<eng::Scene> m_scene;
    std::shared_ptr<eng::Camera> m_camera;
    std::shared_ptr<ext::StaticController> m_input;
    std::unique_ptr<eng::Random> m_random;
    eng::Timer m_frameTimer;
    uint64_t m_steps = 0;
    std::function<void(float)> m_sleep;
};

} // namespace vo
