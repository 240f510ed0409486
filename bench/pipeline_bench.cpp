// A frame of textured, individually placed quads drawn through a render pipeline into a 600 x 400
// target, the model's mesh refilled every frame as a sprite batch refills it, beside a floor
// measured in the same run: the same vertices uploaded with one glBufferSubData and drawn with
// one plain glDrawArrays by the same program into the same target. Reported: time per frame of
// both and their ratio. Runs under Xvfb (it opens its own window):
//   ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/pipeline_bench
#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/Core.h"
#include "engine/Log.h"
#include "engine/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFormat.h"
#include "engine/render/Model.h"
#include "engine/render/ProgramKey.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/render/SamplerSettings.h"
#include "engine/render/Shader.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "mod/gfx-gles/eng/RenderPassBuffer.h"
#include "mod/gfx-gles/eng/RenderPipelineRun.h"
#include "mod/gfx-gles/eng/ShaderGraphicsImpl.h"
#include "mod/gfx-gles/eng/ShaderPass.h"

namespace {

// Each stage's source follows its ">> vs <<" or ">> fs <<" marker; those names are the ones the
// pipeline's command asks for as "vertex" and "fragment", and the pass is later looked up by the
// same pair.
const char* kShader = "diffuse\n"
                      ">> vs <<\n"
                      "in vec4 IN_position;\n"
                      "in vec4 IN_texCoords;\n"
                      "uniform mat4 worldMatrix;\n"
                      "uniform mat4 viewProjMatrix;\n"
                      "out vec2 uv;\n"
                      "void main() { uv = IN_texCoords.xy; gl_Position = viewProjMatrix * worldMatrix * IN_position; }\n"
                      ">> fs <<\n"
                      "out vec4 OUT_FragColor;\n"
                      "uniform sampler2D diffuse;\n"
                      "in vec2 uv;\n"
                      "void main() { OUT_FragColor = texture2D(diffuse, uv); }\n";

// One command draws the groups under the camera group named "cam" into the 600 x 400 "target"
// buffer, first clearing it to opaque black. Only renderers with the "main" pass are drawn, which
// is the pass the batch's renderer adds.
const char* kPipeline = R"({"name": "bench", "buffers": [{"name": "target", "format": "Rgba8", "scale": "600x400"},
                                                        {"name": "screen", "format": "Rgba8", "scale": 1}],
  "commands": [{"name": "sprites", "source": {"name": "cam"}, "target": "target", "vertex": "vs", "fragment": "fs",
                "geometry": "", "filter": ["main"], "pre": ["clear", "color", "clearcolor", "0", "0", "0", "1"]}],
  "writeout": "screen"})";

// Parent directories are made first, since the temporary root starts empty; binary mode writes the
// text byte for byte.
void writeFile(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The window, scene and pipeline, made once for every run.
struct World {
    // The shader and pipeline files are written before the core and resource manager are made over
    // that data root, and the pipeline component is made after the "cam" group is registered.
    World()
    {
        // mkdtemp replaces the XXXXXX in place, so the pattern has to be a writable array rather
        // than a string literal.
        char pattern[] = "/tmp/engbench.XXXXXX";
        root = mkdtemp(pattern);
        writeFile(root + "/data/gfx/shaders/bench.shader", kShader);
        writeFile(root + "/data/gfx/pipelines/bench.json", kPipeline);
        std::filesystem::create_directories(root + "/work");
        // The environment variable is set before the core is made, pointing it at the temporary
        // tree that the destructor removes.
        setenv("XDG_DATA_HOME", (root + "/work").c_str(), 1);
        eng::Log::setConsoleThreshold(1);
        core = std::make_shared<eng::Core>(eng::Path(root + "/data/"));
        window = std::make_shared<eng::Window>(core, nullptr, eng::Vector2i(600, 400));
        manager = std::make_shared<eng::ResourceManager>(core, eng::Path(root + "/data/"));
        scene = std::make_shared<eng::Scene>(256);
        scene->initialize(core);

        auto camGroup = scene->addComponent<eng::Group>(scene->getRootGroup(), "cam");
        auto camera = scene->addComponent<eng::Camera>(camGroup, "camera");
        // An orthographic view 600 x 400 units wide, starting at (-300, -200), so one unit spans
        // one pixel of the 600 x 400 target.
        camera->setOrthographic(eng::Vector2f(-300, -200), eng::Vector2f(600, 400), -10.0f, 10.0f);
        // Registering the group under "cam" lets the pipeline's command source {"name": "cam"}
        // find it.
        scene->groupNameMap()["cam"] = camGroup;
        auto pipeline = scene->addComponent<eng::RenderPipeline>(scene->getRootGroup(), "pipeline");
        pipeline->loadResource(manager, eng::Path("gfx/pipelines/bench.json"));

        auto group = scene->addComponent<eng::Group>(scene->getRootGroup(), "batch");
        scene->addComponent<eng::Renderer>(group, "renderer")->addPass(eng::Hash("main"));
        shader = scene->addComponent<eng::Shader>(group, "shader");
        shader->loadResource(manager, eng::Path("gfx/shaders/bench.shader"));
        model = scene->addComponent<eng::Model>(group, "model");

        // Sixteen bytes fill a 2 x 2 RGBA8 image, four bytes per texel.
        const unsigned char texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        glGenerateMipmap(GL_TEXTURE_2D);
        shader->graphics().setTexture("diffuse", texture, eng::SamplerSettings());
        // The floor's buffer gets no storage here; drawFloor sizes it on first use.
        glGenBuffers(1, &floorBuffer);
    }
    // Members are released in reverse order of creation. The error_code overload of remove_all
    // keeps a failed removal from throwing out of the destructor.
    ~World()
    {
        scene.reset();
        manager.reset();
        window.reset();
        core.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    std::string root;
    std::shared_ptr<eng::Core> core;
    std::shared_ptr<eng::Window> window;
    std::shared_ptr<eng::ResourceManager> manager;
    std::shared_ptr<eng::Scene> scene;
    std::shared_ptr<eng::Shader> shader;
    std::shared_ptr<eng::Model> model;
    // Filled by runRenderPipeline; findBuffer later reads the built target from it.
    eng::PipelineState state;
    GLuint texture = 0;
    GLuint floorBuffer = 0;
    // Bytes currently allocated in floorBuffer. It only grows: the 1000, 4000 and 16000 sprite
    // cases enlarge it in turn, and it is never shrunk.
    size_t floorCapacity = 0;
};

// A function-local static is built on the first benchmark call and shared by every argument, so
// the window and scene are made once and destroyed at exit.
World& world()
{
    static World instance;
    return instance;
}

// n 8 x 8 sprites spread over the target; the frame number moves them.
void fillBatch(eng::MeshFormat& mesh, std::vector<float>& flat, int n, int frame)
{
    mesh.positions().resize(static_cast<size_t>(n) * 4);
    mesh.texCoords().resize(static_cast<size_t>(n) * 4);
    mesh.indices().resize(static_cast<size_t>(n) * 6);
    flat.resize(static_cast<size_t>(n) * 6 * 5);
    const eng::Vector2f corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The quad splits into triangles 0-1-2 and 0-2-3. flat copies the indexed vertices out in that
    // order so that glDrawArrays needs no index buffer.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < n; ++i) {
        // The moduli keep each 8-pixel sprite inside the target: x reaches at most 591 + 8 = 599
        // and y at most 399. For example, i = 20 with frame 3 gives x = 743 % 592 = 151.
        const float x = static_cast<float>((i * 37 + frame) % 592);
        const float y = static_cast<float>((i * 53 + frame) % 392);
        for (int c = 0; c < 4; ++c) {
            mesh.positions()[i * 4 + c] = eng::Vector3f(x + 8 * corners[c].x(), y + 8 * corners[c].y(), 0);
            mesh.texCoords()[i * 4 + c] = corners[c];
        }
        for (int k = 0; k < 6; ++k) {
            mesh.indices()[i * 6 + k] = static_cast<uint32_t>(i * 4 + order[k]);
            float* v = &flat[(static_cast<size_t>(i) * 6 + k) * 5];
            const eng::Vector3f& p = mesh.positions()[i * 4 + order[k]];
            v[0] = p.x();
            v[1] = p.y();
            v[2] = p.z();
            v[3] = corners[order[k]].x();
            v[4] = corners[order[k]].y();
        }
    }
}

// The floor: one upload and one plain draw of the same vertices with the pass's program.
void drawFloor(World& w, const std::vector<float>& flat, GLuint program, GLuint framebuffer)
{
    // Draws into the same framebuffer as the pipeline's target and clears it the same way, so both
    // sides write the same pixels.
    glBindFramebufferEXT(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, 600, 400);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, w.texture);
    glBindBuffer(GL_ARRAY_BUFFER, w.floorBuffer);
    const size_t bytes = flat.size() * sizeof(float);
    // Reallocates only when the data outgrows the buffer, so a steady size costs just the
    // glBufferSubData upload.
    if (bytes > w.floorCapacity) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_DYNAMIC_DRAW);
        w.floorCapacity = bytes;
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), flat.data());
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    // The stride is 20 bytes (5 floats); texture coordinates start 12 bytes (3 floats) in.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 20, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<const void*>(12));
    // flat.size() / 5 gives n * 6 vertices, two triangles per sprite.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(flat.size() / 5));
    // Unbinds the floor's buffer and framebuffer before the pipeline's next run.
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindFramebufferEXT(GL_FRAMEBUFFER, 0);
}

void BM_PipelineQuadsBesideFloor(benchmark::State& state)
{
    World& w = world();
    const int n = static_cast<int>(state.range(0));
    eng::MeshFormat mesh;
    std::vector<float> flat;
    // One untimed run builds the pass and the target buffer; they are looked up only after it.
    fillBatch(mesh, flat, n, 0);
    w.model->setMesh(mesh);
    eng::runRenderPipeline(w.state, 600, 400, *w.scene);
    const auto pass = w.shader->graphics().getPass(eng::ProgramKey("vs", "fs", "", "").hash);
    const auto target = w.state.findBuffer("target");
    if (!pass || !pass->canDraw() || !target) {
        state.SkipWithError("the pipeline did not build its pass or target");
        return;
    }
    // Drains the setup's GL work so that the first timed frame is not charged for it.
    glFinish();

    using Clock = std::chrono::steady_clock;
    double pipelineSeconds = 0.0;
    double floorSeconds = 0.0;
    int64_t frames = 0;
    for (auto _ : state) {
        // Filling the mesh happens outside the timed span. Each frame shifts every sprite by one
        // pixel, so the data changes every frame.
        fillBatch(mesh, flat, n, static_cast<int>(frames));
        const auto t0 = Clock::now();
        w.model->setMesh(mesh);
        eng::runRenderPipeline(w.state, 600, 400, *w.scene);
        // glFinish inside each span charges the GL work to the side that issued it.
        glFinish();
        const auto t1 = Clock::now();
        drawFloor(w, flat, pass->getProgram(), target->framebuffer);
        glFinish();
        const auto t2 = Clock::now();
        const double frame = std::chrono::duration<double>(t1 - t0).count();
        pipelineSeconds += frame;
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
        // With manual time, the benchmark's reported time is the pipeline frame alone; the floor
        // appears only in the counters.
        state.SetIterationTime(frame);
        ++frames;
    }
    if (frames > 0) {
        state.counters["pipeline_ms"] = 1000.0 * pipelineSeconds / static_cast<double>(frames);
        state.counters["floor_ms"] = 1000.0 * floorSeconds / static_cast<double>(frames);
        state.counters["ratio_to_floor"] = pipelineSeconds / floorSeconds;
    }
}

// Each argument is the number of sprites. UseManualTime makes SetIterationTime the measure.
BENCHMARK(BM_PipelineQuadsBesideFloor)->Arg(1000)->Arg(4000)->Arg(16000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
