#pragma once
// Sampler settings and texture kinds turned into OpenGL texture state.
#include <GL/glew.h>

#include "engine/render/SamplerSettings.h"
#include "engine/render/TextureTarget.h"

namespace eng {

// Sets the parameters of the texture bound to `target`, in this order: base level, border
// colour, compare function (unless its index is 0), compare mode, LOD bias (these five outside
// compatibility mode only); min and mag filter, min and max LOD, max level; the four swizzles
// (outside compatibility mode only); wrap S and T, and wrap R outside compatibility mode only.
// A table index outside its table sends nothing for that field.
void applySamplerState(SamplerSettings settings, GLenum target);

// The OpenGL target of a texture kind. Kinds without one (Invalid, Texture3DArray) log an Error
// "Cannot convert to OpenGL texture type: <name>" and answer 0; values from 14 on answer 0.
GLenum toGlTextureTarget(TextureTarget target);
// GL_TEXTURE_2D 4, GL_TEXTURE_3D 7, GL_TEXTURE_CUBE_MAP 12, anything else 0 (Invalid).
TextureTarget fromGlTextureTarget(GLenum target);

} // namespace eng
