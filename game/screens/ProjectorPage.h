#pragma once
// A page the projector hosts (object type 4): made by the projector at (0, 0), handed a weak
// reference to it right after creation, and using it to switch pages or close the menu.
#include <memory>

#include "game/framework/Object.h"

namespace vo {

class Projector;

class ProjectorPage : public Object {
public:
    ProjectorPage();

    void setScreenProjector(std::weak_ptr<Projector> owner) { projector = std::move(owner); }
    const std::weak_ptr<Projector>& getProjector() const { return projector; }
    // Where a page that slides in starts; pages without a slide ignore it.
    virtual void setEntryOffset(int) {}

    // The menu inputs of this step (Up, Left, Right, Fire), tested as presses through the
    // current controller with the bindings, and the pad axis of pad 0.
    static bool upPressed();
    // Left and Right between the pages (results, statistics and the hangar's page level).
    static bool leftPressed();
    static bool rightPressed();

protected:
    std::weak_ptr<Projector> projector;
};

} // namespace vo
