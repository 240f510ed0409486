/*
 * Implements the particle emitter component. Its layout, clock and particle count all live in the
 * graphics part created with it; binding a layout resource sets that part's texture size, and the
 * payload writer serialises the part's current layout.
 */
#include "engine/render/ParticleEmitter.h"

#include <ostream>

#include "engine/render/ParticleEmitterResource.h"
#include "mod/gfx-gles/eng/ParticleEmitterGraphicsImpl.h"

namespace eng {

namespace {

// Writes the value low byte first whatever the host's byte order, so 0x1406 goes out as 06 14 00
// 00.
void writeU32(std::ostream& out, uint32_t v)
{
    const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
    out.write(b, 4);
}

} // namespace

ParticleEmitter::ParticleEmitter(std::weak_ptr<Group> parent, const std::string& debugName)
    : Component(std::move(parent), debugName), graphics(std::make_unique<ParticleEmitterGraphicsImpl>(this))
{
}

ParticleEmitter::~ParticleEmitter() = default;

void ParticleEmitter::setResource(std::shared_ptr<Resource> newResource)
{
    Component::setResource(newResource);
    // Reads back through getResource, so a null or differently typed resource leaves the graphics
    // part's earlier layout in place. Only width and height come from the file; components and
    // type are set to four floats.
    if (const auto layout = std::dynamic_pointer_cast<ParticleEmitterResource>(getResource())) {
        graphics->width = layout->width;
        graphics->height = layout->height;
        graphics->components = 4;
        graphics->componentType = ParticleEmitterResource::kGlFloat;
    }
}

void ParticleEmitter::writePayload(std::ostream& out) const
{
    out.write("PART", 4);
    writeU32(out, 1);
    writeU32(out, static_cast<uint32_t>(graphics->components));
    writeU32(out, static_cast<uint32_t>(graphics->componentType));
    writeU32(out, static_cast<uint32_t>(graphics->width));
    writeU32(out, static_cast<uint32_t>(graphics->height));
}

void ParticleEmitter::update(const float& step)
{
    // The last step is kept apart from the running total: two steps of 0.5 leave step at 0.5 and
    // time 1.0 higher.
    graphics->step = step;
    graphics->time += step;
}

float ParticleEmitter::getLastStep() const { return graphics->step; }
float ParticleEmitter::getRunningTime() const { return graphics->time; }

void ParticleEmitter::setParticleCount(int32_t n)
{
    graphics->setParticleCount(n);
}

} // namespace eng
