#pragma once
// Geometry files, tag "H3DG", version 5: joints' inverse bind matrices, vertex streams,
// a 32-bit index list and a morph target count (always 0 here). Little-endian throughout.
#include <istream>
#include <ostream>
#include <string>

#include "engine/render/MeshFormat.h"

namespace eng {

enum class GeometryRead {
    Complete,
    // Read up to an unknown stream id or a non-zero morph target count; what came before stays.
    Partial,
    // Nothing taken: the container is as it was and the stream's failbit is set.
    Refused,
};

// Reads a geometry file into the container from a stream standing just after the four tag
// bytes, and answers the stream. Counts, element sizes and indices are checked against the
// bytes the stream holds: data that does not fit is refused with an Error, leaves the
// container as it was, and sets the stream's failbit. A wrong version does the same. An
// unknown stream id ends the read, keeping what was read before it (no indices then). The
// outcome goes to `result` when one is given.
std::istream& readHordeGeometry(std::istream& in, MeshFormat& mesh, GeometryRead* result = nullptr);

// Writes the container from the version field on (the caller writes "H3DG" ahead) and
// answers the stream. Streams 4 and 5 (joint ids and weights) are written only when the
// mesh has joints. Normals, tangents and bitangents are stored as 16-bit fractions of
// 32767, weights as bytes of 255, each truncated toward zero and clamped to its range;
// arrays shorter than the positions are written as zeros for the missing vertices.
std::ostream& writeHordeGeometry(std::ostream& out, const MeshFormat& mesh);

// The four tag bytes that open a geometry file.
constexpr const char* geometryFileTag = "H3DG";

// A whole geometry file as a model resource loads it: the tag, then the writer's bytes.
std::string geometryFileBytes(const MeshFormat& mesh);

} // namespace eng
