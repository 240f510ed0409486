/*
 * Loads a geometry file into a model resource. It checks the tag, parses the geometry into the
 * resource's mesh, then pushes that mesh into the renderable's GPU buffers. ModelResourceData
 * holds the mesh and the renderable for the resource that owns it, and each load replaces both the
 * mesh and the contents of the buffers.
 */
#include "engine/render/ModelResource.h"

#include <string>

#include "engine/Log.h"
#include "engine/render/HordeGeometry.h"
#include "engine/resources/FileCache.h"
#include "engine/resources/StreamRead.h"
#include "mod/gfx-gles/eng/GlHelpers.h"
#include "mod/gfx-gles/eng/RenderableModel.h"

namespace eng {

ModelResourceData::ModelResourceData(ModelResource* owner)
    : resource(owner), renderable(std::make_unique<RenderableModel>())
{
}

ModelResourceData::~ModelResourceData() = default;

ModelResource::ModelResource(const Path& path) : Resource(path), m_data(std::make_unique<ModelResourceData>(this)) {}

ModelResource::~ModelResource() = default;

void ModelResource::loadFile(CachedFile& file)
{
    std::istream& in = file.stream();
    // Prefilled so that a tag the read leaves unwritten still differs from the expected one and
    // gets logged.
    char tag[4] = {'X', 'X', 'X', 'X'};
    readTag(in, tag);
    // A wrong tag is only logged; the geometry read goes on regardless.
    if (std::string(tag, 4) != geometryFileTag)
        defaultLog << LogLevel::Error << "Header was not H3DG! " << std::string(tag, 4) << LogEnd;

    // Starts from an empty mesh so a reload keeps nothing of the previous file.
    m_data->mesh = MeshFormat();
    GeometryRead result = GeometryRead::Complete;
    readHordeGeometry(in, m_data->mesh, &result);
    if (result == GeometryRead::Refused)
        defaultLog << LogLevel::Error << "Geometry file refused: " << getPath().toString() << LogEnd;
    else if (result == GeometryRead::Partial)
        defaultLog << LogLevel::Warning << "Geometry file read in part: " << getPath().toString() << LogEnd;
    defaultLog << LogLevel::Debug << "ModelResource loaded." << LogEnd;
    // A reload refills the buffers with the new mesh's layout.
    m_data->renderable->release();
    if (hasGlContext())
        m_data->renderable->upload(m_data->mesh);
}

} // namespace eng
