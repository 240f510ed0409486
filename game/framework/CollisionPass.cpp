#include "game/framework/CollisionPass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vo {

namespace {

// Past this many moved objects the pairs are found again rather than tested per object.
constexpr size_t kMovesBeforeRebuild = 32;

uint64_t orderKey(int type, uint32_t index)
{
    return (static_cast<uint64_t>(type) << 32) | index;
}

bool selects(uint64_t mask, int type)
{
    return ObjectType::isValid(type) && ((mask >> type) & 1u) != 0;
}

// Bit for bit, so that a NaN that stays a NaN is no change.
bool sameBits(const Rect& a, const Rect& b)
{
    const float av[4] = {a.min().x(), a.min().y(), a.max().x(), a.max().y()};
    const float bv[4] = {b.min().x(), b.min().y(), b.max().x(), b.max().y()};
    return std::memcmp(av, bv, sizeof av) == 0;
}

// A NaN anywhere fails one of the strict comparisons of every intersection test.
bool hasNaN(const Rect& r)
{
    return std::isnan(r.min().x()) || std::isnan(r.min().y()) || std::isnan(r.max().x()) || std::isnan(r.max().y());
}

} // namespace

void CollisionPass::run(const std::vector<std::shared_ptr<Object>>& objects, CollisionSearch search)
{
    scratch.clear();
    for (const std::shared_ptr<Object>& object : objects)
        if (object)
            scratch.push_back(object);
    for (auto& bucket : buckets)
        bucket.clear();
    types.clear();
    for (uint32_t i = 0; i < scratch.size(); ++i) {
        types.push_back(scratch[i]->type);
        if (ObjectType::isValid(types[i]))
            buckets[static_cast<size_t>(types[i])].push_back(i);
    }

    if (search == CollisionSearch::AllPairs)
        runAllPairs();
    else
        runSweep();

    for (auto& bucket : buckets)
        bucket.clear();
    scratch.clear();
}

void CollisionPass::hit(uint32_t a, uint32_t b) const
{
    const std::shared_ptr<Object>& first = scratch[a];
    const std::shared_ptr<Object>& second = scratch[b];
    first->onCollision(second, first->smallestSpriteKey(), second->smallestSpriteKey());
}

void CollisionPass::runAllPairs()
{
    for (uint32_t a = 0; a < scratch.size(); ++a) {
        const Object& self = *scratch[a];
        if (!ObjectType::isValid(self.type))
            continue;
        uint64_t mask = self.collisionMask.to_ullong();
        // Only A's own handler runs inside its tests, so its bounds are taken again only after
        // a handler call; B's are taken at every test.
        Rect own = self.getWorldBounds();
        while (mask != 0) {
            const int type = __builtin_ctzll(mask);
            mask &= mask - 1;
            for (uint32_t b : buckets[static_cast<size_t>(type)]) {
                if (b == a)
                    continue;
                if (own.intersects(scratch[b]->getWorldBounds())) {
                    hit(a, b);
                    own = self.getWorldBounds();
                }
            }
        }
    }
}

void CollisionPass::runSweep()
{
    const size_t count = scratch.size();
    boxes.resize(count);
    for (size_t i = 0; i < count; ++i)
        boxes[i] = scratch[i]->getWorldBounds();
    edits = Object::worldBoundsEdits();
    indexedMask.resize(count);
    partners.resize(count);
    isMoved.resize(count);
    buildIndex();

    for (uint32_t a = 0; a < count; ++a) {
        const Object& self = *scratch[a];
        if (!ObjectType::isValid(self.type))
            continue;
        const uint64_t mask = self.collisionMask.to_ullong();
        if (mask == 0)
            continue;
        collect(a, mask, 0);
        size_t next = 0;
        while (next < candidates.size()) {
            const uint64_t key = candidates[next++];
            hit(a, static_cast<uint32_t>(key));
            // A handler may move any object, A included: the rest of A's turn is looked up
            // again from the bounds as they are now.
            if (Object::worldBoundsEdits() != edits && noteMoves()) {
                collect(a, mask, key + 1);
                next = 0;
            }
        }
    }

    for (std::vector<uint32_t>& list : partners)
        list.clear();
    moved.clear();
    candidates.clear();
    spans.clear();
}

void CollisionPass::buildIndex()
{
    const size_t count = scratch.size();
    uint64_t selected = 0;
    for (size_t i = 0; i < count; ++i) {
        indexedMask[i] = ObjectType::isValid(types[i]) ? scratch[i]->collisionMask.to_ullong() : 0;
        selected |= indexedMask[i];
        partners[i].clear();
        isMoved[i] = 0;
    }
    moved.clear();

    // Only objects that test or can be tested take part; boxes with a NaN meet nothing.
    // The sweep runs along the axis over which the boxes' centres spread the most.
    float lowX = INFINITY, highX = -INFINITY, lowY = INFINITY, highY = -INFINITY;
    spans.clear();
    for (uint32_t i = 0; i < count; ++i) {
        if ((indexedMask[i] == 0 && !selects(selected, types[i])) || hasNaN(boxes[i]))
            continue;
        spans.push_back(Span{0.0f, 0.0f, 0.0f, 0.0f, i});
        const float cx = (boxes[i].min().x() + boxes[i].max().x()) * 0.5f;
        const float cy = (boxes[i].min().y() + boxes[i].max().y()) * 0.5f;
        if (std::isfinite(cx)) {
            lowX = std::min(lowX, cx);
            highX = std::max(highX, cx);
        }
        if (std::isfinite(cy)) {
            lowY = std::min(lowY, cy);
            highY = std::max(highY, cy);
        }
    }
    const int axis = (highY - lowY > highX - lowX) ? 1 : 0;
    // A rectangle given with its corners swapped still meets only boxes whose extents strictly
    // overlap its own on both axes, each taken low end first.
    for (Span& span : spans) {
        const Rect& r = boxes[span.index];
        span.lo = std::min(r.min()[axis], r.max()[axis]);
        span.hi = std::max(r.min()[axis], r.max()[axis]);
        span.crossLo = std::min(r.min()[1 - axis], r.max()[1 - axis]);
        span.crossHi = std::max(r.min()[1 - axis], r.max()[1 - axis]);
    }
    std::sort(spans.begin(), spans.end(), [](const Span& l, const Span& r) { return l.lo < r.lo; });

    for (size_t p = 0; p < spans.size(); ++p) {
        const Span& first = spans[p];
        for (size_t q = p + 1; q < spans.size() && spans[q].lo < first.hi; ++q) {
            const Span& second = spans[q];
            if (!(second.crossLo < first.crossHi && first.crossLo < second.crossHi))
                continue;
            const uint32_t i = first.index;
            const uint32_t j = second.index;
            if (!boxes[i].intersects(boxes[j]))
                continue;
            if (selects(indexedMask[i], types[j]))
                partners[i].push_back(j);
            if (selects(indexedMask[j], types[i]))
                partners[j].push_back(i);
        }
    }
}

bool CollisionPass::noteMoves()
{
    edits = Object::worldBoundsEdits();
    bool changed = false;
    for (uint32_t i = 0; i < scratch.size(); ++i) {
        const Rect now = scratch[i]->getWorldBounds();
        if (sameBits(now, boxes[i]))
            continue;
        boxes[i] = now;
        changed = true;
        if (!isMoved[i]) {
            isMoved[i] = 1;
            moved.push_back(i);
        }
    }
    if (moved.size() > kMovesBeforeRebuild)
        buildIndex();
    return changed;
}

void CollisionPass::collect(uint32_t a, uint64_t mask, uint64_t from)
{
    candidates.clear();
    const Rect& own = boxes[a];
    // The partner lists hold the types the object's mask selected when they were made, for
    // the bounds it had then; any other type, and every type once it has moved, is tested.
    const uint64_t listed = isMoved[a] ? 0 : (mask & indexedMask[a]);
    const uint64_t tested = mask & ~listed;
    const auto take = [&](uint32_t b) {
        const uint64_t key = orderKey(types[b], b);
        if (key >= from)
            candidates.push_back(key);
    };
    if (listed != 0) {
        // Both unmoved: the pair still overlaps as it did when it was found.
        for (uint32_t b : partners[a])
            if (!isMoved[b] && selects(listed, types[b]))
                take(b);
        for (uint32_t b : moved)
            if (b != a && selects(listed, types[b]) && own.intersects(boxes[b]))
                take(b);
    }
    for (uint64_t rest = tested; rest != 0; rest &= rest - 1) {
        const int type = __builtin_ctzll(rest);
        for (uint32_t b : buckets[static_cast<size_t>(type)])
            if (b != a && own.intersects(boxes[b]))
                take(b);
    }
    std::sort(candidates.begin(), candidates.end());
}

} // namespace vo
