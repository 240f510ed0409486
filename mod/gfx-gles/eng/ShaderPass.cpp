/*
 * Builds GLSL programs from named sections of a shader resource, shares them between passes, and
 * then feeds them standard uniforms and texture-unit numbers. The constructor hashes the preamble,
 * defines, section names and stage sources. It reuses a program from the process-wide cache for
 * that hash, or else compiles, links and validates a new one. It then looks up the standard
 * uniform locations and the resource's sampler uniforms. Every location goes through a per-pass
 * cache keyed by the name's hash. The setters write to whichever program is bound, so use() must
 * come before them; once valid is false, they and bindTextureUnits do nothing.
 */
#include "mod/gfx-gles/eng/ShaderPass.h"

#include "engine/Core.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ShaderPreamble.h"
#include "engine/render/ShaderResourceGraphicsImpl.h"
#include "mod/gfx-gles/eng/GlHelpers.h"

namespace eng {

namespace {

// Indexed by the Uniform value, so this list must keep the enum's order: uniformNames[Eye] has to
// be "eye".
const char* const uniformNames[ShaderPass::UniformCount] = {
    "viewMatrix", "lastViewMatrix", "projMatrix", "lastProjMatrix", "viewProjMatrix", "lastViewProjMatrix",
    "worldMatrix", "lastWorldMatrix", "jointPos", "jointQuat", "joints", "shadowMatrix", "nearClipPlane",
    "farClipPlane", "fovY", "aspectRatio", "eye", "look", "up", "viewport",
};

// The order in which a new pass asks for its standard uniforms.
const ShaderPass::Uniform lookUpOrder[ShaderPass::UniformCount] = {
    ShaderPass::ViewMatrix, ShaderPass::ProjMatrix, ShaderPass::ViewProjMatrix, ShaderPass::WorldMatrix,
    ShaderPass::LastViewMatrix, ShaderPass::LastProjMatrix, ShaderPass::LastViewProjMatrix,
    ShaderPass::LastWorldMatrix, ShaderPass::JointPos, ShaderPass::JointQuat, ShaderPass::Joints,
    ShaderPass::ShadowMatrix, ShaderPass::NearClipPlane, ShaderPass::FarClipPlane, ShaderPass::FovY,
    ShaderPass::AspectRatio, ShaderPass::Eye, ShaderPass::Look, ShaderPass::Up, ShaderPass::Viewport,
};

// The fixed vertex attribute slots of the default path.
const char* const attributeSlots[] = {"IN_position", "IN_texCoords", "IN_normal", "IN_tangent", "IN_jointID", "IN_weight"};

// A null matrix is skipped, so the uniform keeps whatever value the program last had.
void sendMatrix(GLint location, const Matrix4f* matrix)
{
    if (matrix)
        uniformMatrix4fv(location, 1, matrix->data());
}

} // namespace

// Compared only by address in use() to skip a redundant useProgram.
ShaderPass* ShaderPass::current = nullptr;

std::map<Hash, GLuint>& ShaderPass::programCache()
{
    // Never destroyed: a window that outlives static destruction (or an exit in the middle of a
    // frame) still empties it safely when its graphics part ends. The programs themselves are
    // never deleted.
    static auto* const cache = new std::map<Hash, GLuint>();
    return *cache;
}

// current is cleared with the cache. A pass built later at the same address would otherwise
// compare equal, and use() would skip binding its program in the new context.
void ShaderPass::forgetPrograms()
{
    programCache().clear();
    current = nullptr;
}

const char* ShaderPass::uniformName(Uniform uniform)
{
    // Any value outside 0..UniformCount-1, UniformCount itself included, yields the empty string.
    return uniform >= 0 && uniform < UniformCount ? uniformNames[uniform] : "";
}

ShaderPass::ShaderPass(const ProgramKey& key, ShaderResourceGraphicsImpl* resource, const std::string& name)
    : vertexName(key.vertex), fragmentName(key.fragment), geometryName(key.geometry), defines(key.defines),
      name(name), resource(resource)
{
    // -1 is the location OpenGL ignores in uniform calls, so a pass whose uniforms were never
    // looked up sends nothing.
    locations.fill(-1);
    // Reset so the use() inside bindTextureUnits below always binds this program, even if a
    // destroyed pass at the same address was current.
    current = nullptr;

    // On this path valid stays true but program stays 0, so use() logs the missing sections and
    // canDraw() is false.
    if (!resource || !resource->hasSection(vertexName) || !resource->hasSection(fragmentName)) {
        defaultLog << LogLevel::Error << "Trying to build shader with " << vertexName << " " << fragmentName
                   << " which is impossible" << LogEnd;
        return;
    }
    // Set before compiling, so the unit count holds even when compiling or linking fails.
    samplerUnitCount = resource->samplerNames.size();

    const std::string& vertexSource = resource->getSection(vertexName);
    const std::string& fragmentSource = resource->getSection(fragmentName);
    // A missing geometry section hashes as an empty source and no geometry stage is built.
    const bool hasGeometry = resource->hasSection(geometryName);
    const std::string geometrySource = hasGeometry ? resource->getSection(geometryName) : std::string();

    // The preamble follows the context's mode, so a program is only shared within one mode.
    const std::string preamble = makeShaderPreamble(defines);
    // Changing any part, for example only the defines, gives another hash and therefore another
    // program.
    const Hash sourceHash(preamble + defines + vertexName + vertexSource + fragmentName + fragmentSource +
                          geometryName + geometrySource);
    const auto cached = programCache().find(sourceHash);
    bool linked = false;
    if (cached != programCache().end()) {
        program = cached->second;
        // A program reused from the cache leaves the shader handles at 0, so the stage getters
        // return 0 for this pass.
        linked = getProgramiv(program, GL_LINK_STATUS) != 0;
    } else {
        program = createProgram();
        programCache()[sourceHash] = program; // a failed program is remembered too
        bool attached = false;

        vertexShader = createShader(GL_VERTEX_SHADER);
        // Once a stage fails, later stages are created but not compiled, and the loop below
        // deletes them.
        if (valid)
            valid = compileStage(vertexShader, preamble + vertexSource);
        fragmentShader = createShader(GL_FRAGMENT_SHADER);
        if (valid)
            valid = compileStage(fragmentShader, preamble + fragmentSource);
        if (valid) {
            if (hasGeometry) {
                geometryShader = createShader(GL_GEOMETRY_SHADER);
                compileStage(geometryShader, preamble + geometrySource);
            }
            attachShader(program, vertexShader);
            attachShader(program, fragmentShader);
            if (hasGeometry)
                attachShader(program, geometryShader);
            attached = true;
            // Attribute and fragment-output bindings only take effect at the next link, so they
            // must precede linkProgram. In compatibility mode the linker picks the locations
            // itself.
            if (!Core::compatibilityMode()) {
                // Slot i gets attributeSlots[i]; for example, IN_normal is bound to location 2.
                for (GLuint slot = 0; slot < 6; ++slot)
                    bindAttribLocation(program, slot, attributeSlots[slot]);
                bindFragDataLocation(program, "OUT_FragColor");
            }
            linkProgram(program);
            if (getProgramiv(program, GL_LINK_STATUS) == 0) {
                defaultLog << LogLevel::Error << "Shader Link Failed for " << name << LogEnd;
                // Validation replaces the program's log, so the linker's reasons are told now.
                defaultLog << LogLevel::Error << getProgramInfoLog(program) << LogEnd;
                valid = false;
            } else {
                // A program that links but fails validation ends with linked false, so no uniforms
                // are looked up for it.
                validate();
                linked = valid;
            }
        }
        // The linked program is all that is drawn with: the stages' objects, with the compiler's
        // intermediate code they keep, are let go (their names stay for the record). They were
        // attached only when every stage compiled.
        for (GLuint stage : {vertexShader, fragmentShader, geometryShader}) {
            // A handle of 0 means the stage was never created, as with a missing geometry section.
            if (stage == 0)
                continue;
            if (attached)
                detachShader(program, stage);
            deleteShader(stage);
        }
    }

    // A cached program that never linked is only validated below, which reports it.
    if (valid && linked) {
        // Going through getUniformLocation also puts each name's location into locationCache,
        // where bindTextureUnits finds it by hash.
        lookUpUniforms();
        for (const std::string& sampler : resource->samplerNames) {
            getUniformLocation(sampler);
            // The order of samplerHashes is the order of texture units: the first sampler name
            // gets unit 0.
            samplerHashes.push_back(Hash(sampler));
        }
        if (valid)
            bindTextureUnits({});
    }
    validate();
}

void ShaderPass::lookUpUniforms()
{
    // lookUpOrder lists each Uniform exactly once, so every slot of locations is written once, and
    // each name also enters locationCache.
    for (Uniform uniform : lookUpOrder)
        locations[uniform] = getUniformLocation(uniformNames[uniform]);
}

// Returns whether compiling succeeded. When checkShader reports errors or warnings, the source is
// logged at verbose level with 1-based line numbers: "a\nb" gives "1: a" and "2: b", while a
// trailing newline adds no empty line.
bool ShaderPass::compileStage(GLuint shader, const std::string& source)
{
    shaderSource(shader, source);
    compileShader(shader);
    const GLint status = getShaderiv(shader, GL_COMPILE_STATUS);
    if (!checkShader(shader)) {
        defaultLog << LogLevel::Warning << "See Verbose log for source output" << LogEnd;
        size_t start = 0;
        int number = 1;
        while (start < source.size()) {
            size_t end = source.find('\n', start);
            if (end == std::string::npos)
                end = source.size();
            defaultLog << LogLevel::Verbose << number << ": " << source.substr(start, end - start) << LogEnd;
            ++number;
            start = end + 1;
        }
    }
    // GL_TRUE is 1, so only a successful compile returns true.
    return status == 1;
}

// Returns true only for a successful compile with an empty log. Warnings are logged and return
// false, but only a failed compile clears valid. The label names the stage by its section.
bool ShaderPass::checkShader(GLuint shader)
{
    const std::string info = getShaderInfoLog(shader);
    const GLint status = getShaderiv(shader, GL_COMPILE_STATUS);
    const GLint type = getShaderiv(shader, GL_SHADER_TYPE);
    std::string label;
    if (type == GL_VERTEX_SHADER)
        label = "GL_VERTEX_SHADER " + vertexName;
    else if (type == GL_FRAGMENT_SHADER)
        label = "GL_FRAGMENT_SHADER " + fragmentName;
    else if (type == GL_GEOMETRY_SHADER)
        label = "GL_GEOMETRY_SHADER " + geometryName;

    if (status == 0) {
        defaultLog << LogLevel::Error << " Shader compiler" << LogEnd;
        defaultLog << LogLevel::Error << name << " - " << label << "\n" << info << LogEnd;
        valid = false;
        return false;
    }
    // Logs of two characters or fewer, such as a lone newline, count as empty.
    if (info.size() <= 2 || info == "No errors.\n")
        return true;
    defaultLog << LogLevel::Warning << " Shader warnings" << LogEnd;
    defaultLog << LogLevel::Warning << name << " - " << label << "\n" << info << LogEnd;
    return false;
}

void ShaderPass::validate()
{
    validateProgram(program);
    // The pass is reported and marked invalid only when the program neither validates nor is
    // linked.
    if (getProgramiv(program, GL_VALIDATE_STATUS) != 0 || getProgramiv(program, GL_LINK_STATUS) != 0)
        return;
    defaultLog << LogLevel::Error << "Shader Program Failed for " << name << LogEnd;
    valid = false;
    defaultLog << LogLevel::Error << getProgramInfoLog(program) << LogEnd;
}

// Missing names are cached as -1 too, so asking again for an absent uniform does not query OpenGL
// a second time.
GLint ShaderPass::getUniformLocation(const std::string& uniform)
{
    const Hash hash(uniform);
    const auto found = locationCache.find(hash);
    if (found != locationCache.end())
        return found->second;
    // A pass without a working program has no uniforms to ask OpenGL about.
    const GLint location = valid && program != 0 ? eng::getUniformLocation(program, uniform) : -1;
    locationCache[hash] = location;
    return location;
}

// Does nothing for an invalid pass. Otherwise binds the program only when another pass is current.
void ShaderPass::use()
{
    if (!valid)
        return;
    if (program == 0) {
        defaultLog << LogLevel::Error << "Error: Trying to use shader pass " << name << " which misses " << vertexName
                   << " or " << fragmentName << " or " << geometryName << LogEnd;
        // Program 0 would draw fixed-function white: bind nothing and let the caller skip the draw.
        return;
    }
    if (current != this) {
        useProgram(program);
        current = this;
    }
}

// Units run without gaps: with 2 sampler names, 1 texture binding and 1 extra sampler, they get
// units 0, 1, 2 and 3. Bindings and extras follow map order by hash. A sampler or extra whose name
// is not in locationCache gets no uniform but still takes its unit.
void ShaderPass::bindTextureUnits(const std::map<Hash, ShaderTexture>& extraSamplers)
{
    if (!valid)
        return;
    use();
    GLint unit = 0;
    for (const Hash& sampler : samplerHashes) {
        const auto found = locationCache.find(sampler);
        if (found != locationCache.end())
            uniform1i(found->second, unit);
        ++unit;
    }
    for (const auto& binding : textureBindings) {
        uniform1i(binding.second.location, unit);
        ++unit;
    }
    for (const auto& extra : extraSamplers) {
        const auto found = locationCache.find(extra.first);
        if (found != locationCache.end())
            uniform1i(found->second, unit);
        ++unit;
    }
}

// Writes to the bound program, so use() must come first. An absent name resolves to -1 and is
// ignored by OpenGL.
void ShaderPass::setUniform(const std::string& uniform, int value)
{
    if (valid)
        uniform1i(getUniformLocation(uniform), value);
}

void ShaderPass::setUniform(const std::string& uniform, float x, float y, float z, float w)
{
    if (valid)
        uniform4f(getUniformLocation(uniform), x, y, z, w);
}

void ShaderPass::setUniformArray(const std::string& uniform, const std::vector<Vector4f>& values)
{
    if (valid)
        uniform4fv(getUniformLocation(uniform), values);
}

// Plane, field-of-view, aspect and eye, look and up values are sent only with a camera. The
// viewport and any non-null matrices are always sent.
void ShaderPass::setCameraUniforms(const std::array<uint32_t, 4>& viewport, std::shared_ptr<Camera> camera,
                                   const Matrix4f* view, const Matrix4f* projection,
                                   const Matrix4f* viewProjection, const Matrix4f* lastView,
                                   const Matrix4f* lastProjection, const Matrix4f* lastViewProjection)
{
    if (!valid)
        return;
    if (camera) {
        const Matrix4f world = camera->getWorldMatrix();
        uniform1f(locations[NearClipPlane], camera->getNearPlane());
        uniform1f(locations[FarClipPlane], camera->getFarPlane());
        // The tangent of the vertical field of view is sent, not the angle.
        uniform1f(locations[FovY], camera->getTanFovY());
        uniform1f(locations[AspectRatio], camera->getAspect());
        // Column 3 of the camera's world matrix is its position, column 2 its look axis and column
        // 1 its up axis.
        uniform3f(locations[Eye], world(0, 3), world(1, 3), world(2, 3));
        uniform3f(locations[Look], world(0, 2), world(1, 2), world(2, 2));
        uniform3f(locations[Up], world(0, 1), world(1, 1), world(2, 1));
    }
    // A viewport of {0, 0, 800, 600} sends (800, 600).
    uniform2f(locations[Viewport], static_cast<float>(viewport[2]), static_cast<float>(viewport[3]));
    sendMatrix(locations[ViewMatrix], view);
    sendMatrix(locations[ProjMatrix], projection);
    sendMatrix(locations[ViewProjMatrix], viewProjection);
    sendMatrix(locations[LastViewMatrix], lastView);
    sendMatrix(locations[LastProjMatrix], lastProjection);
    sendMatrix(locations[LastViewProjMatrix], lastViewProjection);
}

void ShaderPass::setWorldMatrices(const Matrix4f& world, const Matrix4f& lastWorld)
{
    if (!valid)
        return;
    uniformMatrix4fv(locations[WorldMatrix], 1, world.data());
    uniformMatrix4fv(locations[LastWorldMatrix], 1, lastWorld.data());
}

void ShaderPass::setShadowMatrix(const Matrix4f& matrix)
{
    if (valid)
        uniformMatrix4fv(locations[ShadowMatrix], 1, matrix.data());
}

// The matrices are stored contiguously in the vector, so one call sends all of them. An empty list
// is skipped because joints[0] would not exist.
void ShaderPass::setJoints(std::vector<Matrix4f> joints)
{
    if (valid && !joints.empty())
        uniformMatrix4fv(locations[Joints], static_cast<GLsizei>(joints.size()), joints[0].data());
}

void ShaderPass::addTextureBinding(const std::string& uniform, const std::string& textureName, bool useDepth)
{
    // Keyed by the pair of names: the same uniform with two textures gives two bindings. A
    // repeated pair keeps the first binding and its useDepth.
    const Hash key(uniform + "|" + textureName);
    if (textureBindings.count(key))
        return;
    TextureBinding binding;
    binding.location = getUniformLocation(uniform);
    binding.uniformName = uniform;
    binding.textureName = textureName;
    binding.useDepth = useDepth;
    textureBindings[key] = binding;
}

} // namespace eng
