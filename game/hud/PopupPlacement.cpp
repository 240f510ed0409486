/*
 * Each pop-up takes a rising turn number when its placement is built. place() moves the pop-up's
 * rectangle inside the view, below the counters and off the boxes last taken by pop-ups with
 * earlier turns. It then records the box it chose, for pop-ups with later turns to avoid. The
 * point it returns is the clamped anchor shifted by exactly the box's total move.
 */
#include "game/hud/PopupPlacement.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/hud/BackController.h"
#include "game/hud/ComboText.h"
#include "game/hud/ScoreText.h"

namespace vo {

namespace {

// Pixels a pop-up keeps from the view's edges.
constexpr float kEdge = 2.0f;
// Rounds of moving: a move off one obstacle may land on another.
constexpr int kRounds = 4;

// One counter shared by every placement; the first gets 1.
uint64_t nextTurn()
{
    static uint64_t turns = 0;
    return ++turns;
}

// Objects that are neither score nor combo pop-ups have no placement and are left out.
const PopupPlacement* placementOf(const std::shared_ptr<Object>& object)
{
    if (const auto score = std::dynamic_pointer_cast<ScoreText>(object))
        return &score->getPlacement();
    if (const auto combo = std::dynamic_pointer_cast<ComboText>(object))
        return &combo->getPlacement();
    return nullptr;
}

// The rectangles of the pop-ups placed before this one in this step.
std::vector<Rect> olderPopups(const Room& room, uint64_t turn)
{
    std::vector<Rect> boxes;
    for (int type : {ObjectType::ScoreText, ObjectType::ComboText})
        for (const std::weak_ptr<Object>& ref : room.getObjectsOfType(type)) {
            const std::shared_ptr<Object> other = ref.lock();
            if (!other || other->destroyed)
                continue;
            // Only pop-ups with an earlier turn that have placed at least once count, each with
            // the box from its latest place call.
            if (const PopupPlacement* p = placementOf(other); p && p->turn() < turn && p->isPlaced())
                boxes.push_back(p->box());
        }
    return boxes;
}

} // namespace

PopupPlacement::PopupPlacement() : order(nextTurn()) {}

eng::Vector2f PopupPlacement::place(const eng::Vector2f& clamped, const Rect& bounds, const Room* room)
{
    Rect box = bounds.translated(clamped);
    // With no room or empty bounds, the box is recorded where it stands, with no clamping.
    if (!room || bounds.size().x() <= 0.0f || bounds.size().y() <= 0.0f) {
        taken = box;
        placed = true;
        return clamped;
    }
    const eng::Vector2f origin = room->getViewOrigin();
    const eng::Vector2f viewSize = room->getViewSize().cast<float>();
    // Example: view origin (100, 50) and size 400 by 300 give the allowed rectangle (102, 52) to
    // (498, 348).
    const Rect view(origin + eng::Vector2f(kEdge, kEdge), origin + viewSize - eng::Vector2f(kEdge, kEdge));

    // Whole inside the view.
    const auto inside = [&view](const Rect& r) {
        eng::Vector2f shift(0.0f, 0.0f);
        for (int axis = 0; axis < 2; ++axis) {
            // Each axis is pushed in from the edge it crosses; when the box is larger than the
            // view, the min edge wins.
            if (r.min()[axis] < view.min()[axis])
                shift[axis] = view.min()[axis] - r.min()[axis];
            else if (r.max()[axis] > view.max()[axis])
                shift[axis] = view.max()[axis] - r.max()[axis];
        }
        return r.translated(shift);
    };
    box = inside(box);

    std::vector<Rect> counters;
    if (const std::shared_ptr<BackController> back = BackController::instance.lock())
        counters = back->counterBoxes(origin);
    const std::vector<Rect> older = olderPopups(*room, order);
    // Counters are tested before older pop-ups in each round, and the rounds stop early once
    // nothing moved. Whatever the rounds leave is clamped into the view once more.
    for (int round = 0; round < kRounds; ++round) {
        bool moved = false;
        // Under a counter: the counters stand at the top of the view.
        for (const Rect& counter : counters)
            if (box.intersects(counter)) {
                box = box.translated(eng::Vector2f(0.0f, counter.max().y() - box.min().y()));
                moved = true;
            }
        // Off an older pop-up, up or down, whichever is shorter and stays in the view.
        for (const Rect& other : older)
            if (box.intersects(other)) {
                const float down = other.max().y() - box.min().y();
                const float up = other.min().y() - box.max().y();
                const bool upFits = box.min().y() + up >= view.min().y();
                const bool downFits = box.max().y() + down <= view.max().y();
                // Example: box y 100 to 110 over another at 95 to 105 gives down 5 and up -15;
                // since 15 is not below 5, the box moves down 5, unless that would leave the view.
                const float dy = upFits && (-up < down || !downFits) ? up : down;
                box = box.translated(eng::Vector2f(0.0f, dy));
                moved = true;
            }
        if (!moved)
            break;
    }
    box = inside(box);
    taken = box;
    placed = true;
    return clamped + (box.min() - bounds.translated(clamped).min());
}

} // namespace vo
