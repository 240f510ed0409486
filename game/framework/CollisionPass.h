#pragma once
// One collision pass of a room: each object, in room order, tested against the objects of the
// types its mask selects, found by a sweep over the bounding boxes or by testing every pair.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/framework/Object.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Rect.h"

namespace vo {

// How a collision pass finds overlapping pairs. Both call the same handlers in the same order.
enum class CollisionSearch {
    // Each object against every entry of the type lists its mask selects: the reference.
    AllPairs,
    // The overlapping pairs found once by a sweep along the wider axis, each object's partners
    // then put in the all-pairs order; pairs that handlers move are looked up again.
    Sweep,
};

// The order of one pass: for each object A in room order whose type is valid, for each type
// 0..54 in A's mask (read once at A's turn), for each object B of that type in room order other
// than A: when A's world bounds (taken again after each of A's handler calls) strictly intersect
// B's, A's onCollision(B, A's smallest sprite key, B's smallest sprite key). Destroyed objects
// still collide; objects made during the pass take no part in it.
class CollisionPass {
public:
    // Runs the pass over the objects (in room order; empty slots are skipped), which are held
    // until it ends.
    void run(const std::vector<std::shared_ptr<Object>>& objects, CollisionSearch search);

private:
    void runAllPairs();
    void runSweep();
    void hit(uint32_t a, uint32_t b) const;

    // Finds the overlapping pairs of the boxes as they are now, each kept for the object
    // whose mask (as it is now) selects the other's type.
    void buildIndex();
    // Takes every object's bounds again after a handler call; true when any changed.
    bool noteMoves();
    // Fills `candidates` with the partners of object a under the mask whose order key is at
    // least `from`, in the all-pairs order.
    void collect(uint32_t a, uint64_t mask, uint64_t from);

    // The pass's objects in room order and their indices by type, each list in room order.
    std::vector<std::shared_ptr<Object>> scratch;
    std::array<std::vector<uint32_t>, ObjectType::Count> buckets;
    std::vector<int32_t> types;

    // Each object's world bounds, kept current through the pass.
    std::vector<Rect> boxes;
    // Each object's mask when the pairs were found, and the partners it had then.
    std::vector<uint64_t> indexedMask;
    std::vector<std::vector<uint32_t>> partners;
    // Objects whose bounds changed since the pairs were found: their pairs are not in the
    // partner lists and are looked up by testing.
    std::vector<uint32_t> moved;
    std::vector<uint8_t> isMoved;
    // The count of bounds edits when the boxes were last taken.
    uint64_t edits = 0;

    // A box as the sweep reads it: its extent along the sweep axis and across it, each taken
    // low end first.
    struct Span {
        float lo;
        float hi;
        float crossLo;
        float crossHi;
        uint32_t index;
    };
    std::vector<Span> spans;
    // Order keys: the partner's type above its room index, the order of the all-pairs loop.
    std::vector<uint64_t> candidates;
};

} // namespace vo
