/*
 * Base for the projector's pages. It draws on the menu batch and counts as a screen. Its direction
 * checks fire once per press, from the bound key, the bound pad button, or pad 0's bound axis
 * crossing a threshold.
 */
#include "game/screens/ProjectorPage.h"

#include "engine/platform/StaticController.h"
#include "game/framework/Globals.h"
#include "game/framework/InputBindings.h"
#include "game/framework/SpriteBatch.h"

namespace vo {

ProjectorPage::ProjectorPage() : Object(ObjectType::Screen)
{
    batch = menuSpriteBatch;
}

bool ProjectorPage::upPressed()
{
    // Each check returns false when no controller is current.
    std::shared_ptr<ext::StaticController> input = ext::StaticController::current.lock();
    if (!input)
        return false;
    // Up and right count the axis rising above -0.4, while left counts it falling below 0.4.
    return input->wasKeyPressed(inputBindings.up) || input->wasJoystickButtonPressed(inputBindings.upButton) ||
           input->axisRoseAbove(0, inputBindings.downUpAxis, -0.4f);
}

bool ProjectorPage::leftPressed()
{
    std::shared_ptr<ext::StaticController> input = ext::StaticController::current.lock();
    if (!input)
        return false;
    return input->wasKeyPressed(inputBindings.left) || input->wasJoystickButtonPressed(inputBindings.leftButton) ||
           input->axisFellBelow(0, inputBindings.leftRightAxis, 0.4f);
}

bool ProjectorPage::rightPressed()
{
    std::shared_ptr<ext::StaticController> input = ext::StaticController::current.lock();
    if (!input)
        return false;
    return input->wasKeyPressed(inputBindings.right) || input->wasJoystickButtonPressed(inputBindings.rightButton) ||
           input->axisRoseAbove(0, inputBindings.leftRightAxis, -0.4f);
}

} // namespace vo
