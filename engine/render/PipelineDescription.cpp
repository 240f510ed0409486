/*
 * Implements the pipeline's value types: the cull face mapping, the optional fraction rectangle
 * Viewport, command lookup and the dirty flag of a parsed description, plus a string splitter.
 * flagDirty raises the flag and logs every time; flagClean logs only when it actually lowers it.
 */
#include "engine/render/PipelineDescription.h"

#include <sstream>

#include "engine/Log.h"

namespace eng {

uint32_t glCullFace(int32_t cull)
{
    switch (cull) {
    case CullBack: return 0x0405;  // GL_BACK
    case CullFront: return 0x0404; // GL_FRONT
    case CullBoth: return 0x0408;  // GL_FRONT_AND_BACK
    default: return 0;
    }
}

Viewport::Viewport(const Vector2f& first, const Vector2f& second)
{
    set(first.x(), first.y(), second.x(), second.y());
}

Viewport Viewport::absent()
{
    Viewport v;
    // Default construction gives a present viewport, so absence has to be set afterwards.
    v.present = false;
    return v;
}

void Viewport::set(float x0, float y0, float x1, float y1)
{
    present = true;
    values[0] = x0;
    values[1] = y0;
    values[2] = x1;
    values[3] = y1;
}

// An absent source leaves the four values at their defaults 0, 0, 1, 1.
Viewport::Viewport(const Viewport& other) : present(other.present)
{
    if (other.present) {
        for (int i = 0; i < 4; ++i)
            values[i] = other.values[i];
    }
}

Viewport& Viewport::operator=(const Viewport& other)
{
    present = other.present;
    // Values are copied only from a present source; from an absent one this object becomes absent
    // but keeps its own four values.
    if (other.present) {
        for (int i = 0; i < 4; ++i)
            values[i] = other.values[i];
    }
    return *this;
}

bool Viewport::operator==(const Viewport& other) const
{
    if (!present || !other.present)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (values[i] != other.values[i])
            return false;
    }
    return true;
}

Viewport Viewport::operator*(float factor) const
{
    if (!present)
        return Viewport();
    // For example, (0.25, 0.5, 0.75, 1) times 2 gives (0.5, 1, 1.5, 2).
    Viewport scaled;
    scaled.set(values[0] * factor, values[1] * factor, values[2] * factor, values[3] * factor);
    return scaled;
}

RenderCommand& PipelineDescription::findCommand(const std::string& name)
{
    for (RenderCommand& command : commands) {
        if (command.name == name)
            return command;
    }
    if (!commands.empty())
        return commands.front();
    // Nothing to hand out: the caller writes into a command nobody runs.
    static RenderCommand scratch;
    // Reset on each call so that what an earlier caller wrote into the scratch command does not
    // show through.
    scratch = RenderCommand();
    defaultLog << LogLevel::Warning << "Render pipeline has no commands; a scratch command stands in for \"" << name
               << "\"" << LogEnd;
    return scratch;
}

void PipelineDescription::flagDirty()
{
    defaultLog << LogLevel::Verbose << "Render pipeline flagged dirty" << LogEnd;
    dirty = true;
}

void PipelineDescription::flagClean()
{
    if (!dirty)
        return;
    defaultLog << LogLevel::Verbose << "Render pipeline flagged clean" << LogEnd;
    dirty = false;
}

std::vector<std::string> splitString(const std::string& text, char delimiter)
{
    std::vector<std::string> pieces;
    // Splitting "a,,b," on ',' gives "a", "" and "b".
    std::istringstream in(text);
    std::string piece;
    while (std::getline(in, piece, delimiter))
        pieces.push_back(piece);
    return pieces;
}

} // namespace eng
