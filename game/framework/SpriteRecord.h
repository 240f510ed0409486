#pragma once

namespace vo {

// One sprite to draw: twelve floats, 48 bytes, as an object hands it to its batch.
struct SpriteRecord {
    float x = 0.0f;       // pivot position (the object's position), world units
    float y = 0.0f;
    float width = 0.0f;   // frame size, pixels
    float height = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float atlasX = 0.0f;  // frame position in the atlas, pixels
    float atlasY = 0.0f;
    float originX = 0.0f; // pivot offset from the frame centre, pixels
    float originY = 0.0f;
    float angle = 0.0f;   // radians
    float depth = 0.0f;
};
static_assert(sizeof(SpriteRecord) == 48, "a sprite record is twelve packed floats");

} // namespace vo
