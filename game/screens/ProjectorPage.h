#pragma once
// A page the projector hosts (object type 4): made by the projector at (0, 0), handed a weak
// reference to it right after creation, and using it to switch pages or close the menu.
#include <memory>

#include "game/framework/Object.h"

namespace vo {

class Character;

// What a page asks of the projector that hosts it.
class PageHost {
public:
    enum Page { Results = 0, Hangar = 1, Stats = 2 };

    // Switches to page 0 (results), 1 (hangar) or 2 (statistics) with its presenter; any other
    // value removes the current page and shows none.
    virtual void showScreen(int n) = 0;
    // Ends the menu: the world under the frame is erased, the next flight is set up and the
    // frame rises.
    virtual void close() = 0;
    virtual void setLit(bool on) = 0;
    virtual const std::shared_ptr<Character>& getCharacter() const = 0;

protected:
    ~PageHost() = default;
};

class ProjectorPage : public Object {
public:
    ProjectorPage();

    void setScreenProjector(std::weak_ptr<PageHost> owner) { projector = std::move(owner); }
    const std::weak_ptr<PageHost>& getProjector() const { return projector; }
    // Where a page that slides in starts; pages without a slide ignore it.
    virtual void setEntryOffset(int) {}

    // The menu inputs of this step (Up, Left, Right, Fire), tested as presses through the
    // current controller with the bindings, and the pad axis of pad 0.
    static bool upPressed();
    // Left and Right between the pages (results, statistics and the hangar's page level).
    static bool leftPressed();
    static bool rightPressed();

protected:
    std::weak_ptr<PageHost> projector;
};

} // namespace vo
