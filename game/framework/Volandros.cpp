#include "game/framework/Volandros.h"

#include <chrono>

#include "engine/Core.h"
#include "engine/Log.h"
#include "engine/Thread.h"
#include "engine/Window.h"
#include "engine/platform/StaticController.h"
#include "engine/render/Camera.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"

namespace vo {

Volandros::Volandros(std::string dataRoot) : m_dataRoot(std::move(dataRoot)), m_sleep(&eng::Thread::sleep) {}

Volandros::~Volandros() = default;

void Volandros::start()
{
    m_core = std::make_shared<eng::Core>(eng::Path(m_dataRoot));
    eng::Log::setConsoleThreshold(static_cast<int>(eng::LogLevel::Verbose));
    eng::Core::setCompatibilityMode(true);
    m_resources = std::make_shared<eng::ResourceManager>(m_core, eng::Path(m_core->dataRoot()));
    eng::Log::setConsoleThreshold(static_cast<int>(eng::LogLevel::Warning));
    eng::Log::setFileThreshold(static_cast<int>(eng::LogLevel::Info));

    m_window = std::make_shared<eng::Window>(m_core, m_resources, eng::Vector2i(600, 400));
    m_window->setTitle("VOLANDROS");
    m_window->setFlag(true);
    m_window->setSize(eng::Vector2i(600, 400));
    m_window->initGraphics();
    m_window->setSize(eng::Vector2i(600, 400));
    eng::defaultLog << eng::LogLevel::Info << "Window opened." << eng::LogEnd;

    const auto now = std::chrono::system_clock::now().time_since_epoch();
    m_random = std::make_unique<eng::Random>(
        static_cast<int32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count()));

    m_input = std::make_shared<ext::StaticController>();
    m_input->connect(m_window);

    m_scene = std::make_shared<eng::Scene>(256);
    m_scene->initialize(m_core);
    m_camera = m_scene->addComponent<eng::Camera>(m_scene->getRootGroup(), "camera");
    m_frameTimer.restart();
}

// Input recorded by the window's event pump belongs to the step after it.
void Volandros::step()
{
    ++m_steps;
    m_input->endFrame();
}

void Volandros::update()
{
    float elapsed = static_cast<float>(m_frameTimer.elapsed());
    if (elapsed > kMaxFrame)
        elapsed = kMaxFrame;

    bool stepped = false;
    if (elapsed >= kStep) {
        m_frameTimer.restart();
        while (elapsed >= kStep) {
            step();
            elapsed -= kStep;
            stepped = true;
        }
    }
    if (stepped)
        m_window->update(m_camera);
    if (elapsed <= 1.0f / 60.0f)
        m_sleep(1.0f / 90.0f);
}

bool Volandros::isDone()
{
    return !m_window || !m_window->isOpen();
}

void Volandros::end()
{
    m_camera.reset();
    m_scene.reset();
    m_input.reset();
    if (m_resources)
        m_resources->releaseAll();
    m_resources.reset();
    m_window.reset();
    m_random.reset();
    m_core.reset();
}

} // namespace vo
