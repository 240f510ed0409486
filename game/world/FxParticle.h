#pragma once
#include <memory>
#include <optional>
#include <string>

#include "game/framework/FxDefinitions.h"
#include "game/framework/Object.h"

namespace vo {

// A sprite effect (object type 1) set up from a named entry of the particle table: it animates,
// drifts with its own gravity and friction and removes itself when its animation or lifetime
// ends, when it sinks below the sea line or when its vertical scale turns negative.
//
// Make it through the room at the wanted point, set any starting velocity, then call setup with
// the entry name; override the frame, velocity or scale after setup.
class FxParticle : public Object {
public:
    FxParticle();

    void step() override;

    // Copies the entry (a name the table lacks adds a default entry), sets its sprite and
    // depth and draws its random start values; then moves the particle once by its velocity.
    // "splashM" and "splashB" also play their splash sounds.
    void setup(const std::string& name);
    // The frame index wrapped into the sprite's frames (a negative v counts from the end).
    // Without a sprite or frames the index stays as it was.
    void setImageIndex(float v);

    float getImageIndex() const { return imageIndex; }
    float getImageSpeed() const { return imageSpeed; }
    int getAge() const { return age; }
    int getTimeToLive() const { return timeToLive; }
    const FxParticleData& getDefinition() const { return definition; }

    float imageIndex = 0.0f;
    float imageSpeed = 0.0f;
    int age = 0;
    int timeToLive = 0;
    FxParticleData definition;
};

// The table setup reads: the application's particle definitions, or a table of this file's own
// while no application exists (tools and tests fill that one).
FxParticleTable& particleTable();

// Where a new particle starts.
enum class ParticleStart {
    MovedByEntry, // made at the point, then moved on by the start motion its entry adds
    AtPoint,      // set up first, then put at the point itself (and given the velocity, if any)
};

// Creates a particle through the current room and sets it up from the entry; a velocity given
// replaces the one the entry starts it with. Empty when there is no current room.
std::shared_ptr<FxParticle> createParticle(const eng::Vector2f& point, const std::string& name,
                                           ParticleStart start = ParticleStart::MovedByEntry,
                                           const std::optional<eng::Vector2f>& velocity = std::nullopt);

} // namespace vo
