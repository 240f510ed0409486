/*
 * Entry point: builds the application with its default data root inside a `shared_ptr` and hands
 * it to the engine's run loop.
 */
#include <iostream>
#include <memory>

#include "game/framework/Volandros.h"

int main(int, char**)
{
    std::cout << "entered main()" << std::endl;
    std::shared_ptr<eng::Application> app = std::make_shared<vo::Volandros>();
    eng::Application::run(app);
    return 0;
}
