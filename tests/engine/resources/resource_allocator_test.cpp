/*
 * Checks the engine's resource-type ids. resourceTypeName must give names for the known ids,
 * "Removed_" names for two retired ones and "Invalid" elsewhere. A fresh ResourceManager must
 * register allocators for exactly nineteen ids, and each allocator must make a new, unloaded
 * resource carrying the requested type and path.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/resources/Resource.h"
#include "engine/resources/ResourceAllocator.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Types.h"

namespace {

TEST(ResourceTypeName, NamesEngineIdsOnly)
{
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "Invalid"},          {1, "AnimationResource"},   {11, "Removed_11"},
        {15, "TextureResource"}, {18, "TransformResource"},  {22, "Removed_22"},
        {25, "PixelStreamResource"}, {26, "Invalid"},        {255, "Invalid"},
        {-1, "Invalid"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eng::resourceTypeName(c.first), c.second) << c.first;
}

TEST(ResourceAllocators, EngineRegistersItsNineteenKinds)
{
    auto manager = std::make_shared<eng::ResourceManager>(nullptr, eng::Path("data"));
    const std::set<int> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 23, 24};
    std::set<int> registered;
    // Every 8-bit id 0..255 is tried. An id is counted as registered only when getAllocator
    // returns non-null for it.
    for (int type = 0; type < 256; ++type) {
        const auto allocator = manager->getAllocator(type);
        if (!allocator)
            continue;
        registered.insert(type);
        // Two calls with the same path must give distinct objects, so an allocator keeps no cache
        // of its own.
        const auto a = allocator->allocate(eng::Path("x/y.bin"), manager);
        const auto b = allocator->allocate(eng::Path("x/y.bin"), manager);
        ASSERT_TRUE(a && b);
        EXPECT_NE(a, b);
        EXPECT_EQ(a->getType(), type);
        EXPECT_EQ(a->getPath().text(), "x/y.bin");
        EXPECT_FALSE(a->isLoaded());
        EXPECT_FALSE(a->getManager());
        EXPECT_EQ(a->getFileTime(), -1);
        EXPECT_EQ(a->shared_from_this(), a);
    }
    EXPECT_EQ(registered, expected);
    EXPECT_EQ(manager->allocatorCount(), 19u);
}

} // namespace
