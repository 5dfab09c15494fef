#include "platform/render/GlBackend.h"

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // WebGL2, an OpenGL ES 3.0 context
#else
#include <epoxy/gl.h>
#endif

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

#include "platform/log/Log.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Shader.h"
#include "platform/scene/Resources.h"
#include "platform/system/RegularFile.h"

namespace hi {
namespace {

// Shader bodies are shared with the phone build: only the version line differs.
constexpr const char* kDesktopPrefix = "#version 330 core\nprecision highp float;\n";
constexpr const char* kEsPrefix = "#version 300 es\nprecision highp float;\n";

// The current context decides which of the two a shader is compiled as.
const char* ShaderPrefix() {
#ifdef __EMSCRIPTEN__
    return kEsPrefix;
#else
    return epoxy_is_desktop_gl() ? kDesktopPrefix : kEsPrefix;
#endif
}

// Vertex attribute slots, fixed by the shaders' layout qualifiers.
enum Attrib : GLuint { kPosition = 0, kNormal = 1, kUv = 2, kModel0 = 3, kTint = 7 };

bool ReadShaderFile(const std::string& file, std::string& out) {
    std::error_code ec;
    for (const auto& dir : {Resources::OverlayDir(), Resources::BaseDir()}) {
        if (dir.empty()) continue;
        auto path = dir / "shaders" / file;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        std::string why;
        return ReadRegularFile(path, kSmallFileLimit, out, why);
    }
    return false;
}

// Returns 0 with the driver's log in `error` when compiling fails; GL never gives 0 to a real
// shader. The prefix goes in front because #version must come before any other GLSL statement.
GLuint Compile(GLenum kind, const std::string& body, const std::string& name, std::string& error) {
    std::string src = ShaderPrefix() + body;
    GLuint s = glCreateShader(kind);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A longer log is cut to 2047 characters and its terminator.
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = "shader " + name + ": " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// A linked program and its active uniforms, listed once after linking so that SetUniforms loops
// over just what the shader uses.
struct Program {
    struct Uniform {
        std::string name;  // without "[0]"
        GLint location;
        // GL's enum for the type; SetValue picks the glUniform call by it.
        GLenum type;
        // Array length, 1 for a plain uniform; it caps how much of a global array is sent.
        GLint size;
    };
    GLuint id = 0;
    std::vector<Uniform> uniforms;
};

// The GPU copy of one mesh. `owner` is weak so that this copy does not keep the mesh alive; once
// it expires, PurgeUnused frees the GL objects.
struct GpuMesh {
    std::weak_ptr<Mesh> owner;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    std::uint32_t version = 0;
};

// The GPU copy of one image. `lastUsed` is a frame number, from which PurgeUnused reckons how long
// the image has gone undrawn.
struct GpuTexture {
    GLuint id = 0;
    std::uint32_t version = 0;
    const void* pixels = nullptr;  // with the version: a new image at a freed one's address re-uploads
    std::uint64_t lastUsed = 0;
    bool resident = false;
};

// One corner as it lies in uiVbo_. Init points attributes at x, u, r and grey and reads 2, 2, 4
// and 1 floats from there, so members of a group must stay next to each other.
struct UiVertex {
    float x, y, u, v, r, g, b, a, grey;
};

class GlBackend final : public RenderBackend {
public:
    ~GlBackend() override {
        for (auto& [id, m] : meshes_) Release(m);
        for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
        for (auto& [n, p] : programs_) glDeleteProgram(p.id);
        glDeleteBuffers(1, &instanceVbo_);
        glDeleteBuffers(1, &uiVbo_);
        glDeleteVertexArrays(1, &uiVao_);
        glDeleteTextures(1, &white_);
        ReleaseTarget();
    }

    // Must succeed before the first Draw: ProgramFor falls back on "lit" and Draw2D takes "ui"
    // without checking that they are loaded.
    bool Init(std::string& error) {
        for (const char* name : {"lit", "grass", "shadow", "ui"})
            if (!LoadProgram(name, error)) return false;
        glGenBuffers(1, &instanceVbo_);
        glGenBuffers(1, &uiVbo_);
        glGenVertexArrays(1, &uiVao_);
        // The vertex array records the layout and the buffer behind each attribute, so Draw2D need
        // only bind it and refill uiVbo_.
        glBindVertexArray(uiVao_);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<void*>(offsetof(UiVertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<void*>(offsetof(UiVertex, u)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<void*>(offsetof(UiVertex, r)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<void*>(offsetof(UiVertex, grey)));
        glBindVertexArray(0);
        // One opaque white texel for quads without a usable image: multiplied by a tint, it leaves
        // the tint as it is.
        const std::uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        // GL's default minifying filter expects mipmaps; without them the texture would be
        // incomplete and not sample as white.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        return true;
    }

    bool IsNull() const override { return false; }

    int Draw(const RenderFrame& frame) override {
        ++frameNo_;
        calls_ = 0;
        width_ = frame.width;
        height_ = frame.height;
        glViewport(0, 0, frame.width, frame.height);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // A plain opaque layer over the whole window (a loading screen) hides the scene and
        // every quad before it: none of them is drawn.
        const std::size_t cover = frame.ui ? CoveringQuad(*frame.ui) : 0;
        if (frame.hasCamera && cover == 0) {
            if (frame.scale < 1 && BindScaledTarget(frame)) {
                // Drawn small, then stretched over the window; the UI goes on at full size.
                Draw3D(frame);
                glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.fbo);
                glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
                glBlitFramebuffer(0, 0, target_.width, target_.height, 0, 0, frame.width, frame.height,
                                  GL_COLOR_BUFFER_BIT, GL_LINEAR);
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
                glViewport(0, 0, frame.width, frame.height);
            } else {
                Draw3D(frame);
            }
        }
        if (frame.ui) Draw2D(*frame.ui, cover);
        PurgeUnused();
        return calls_;
    }

    // Fills the same cache that drawing uses, so an image sent ahead is not uploaded again at its
    // first draw unless it has changed or been purged. It also counts as a use in the current
    // frame.
    void Upload(const Texture2D& texture) override { TextureFor(&texture); }

    // Reads the back buffer at the size of the last Draw, so call it after Draw and before the
    // buffers are swapped, which leaves the back buffer undefined.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override {
        width = width_;
        height = height_;
        std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
        // GL's rows run bottom to top.
        rgba.resize(raw.size());
        std::size_t row = static_cast<std::size_t>(width) * 4;
        // With height 3, output row 0 comes from raw row 2, row 1 from row 1 and row 2 from row 0.
        for (int y = 0; y < height; ++y)
            std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)), row,
                        rgba.begin() + static_cast<std::ptrdiff_t>(row * y));
        return glGetError() == GL_NO_ERROR;
    }

private:
    // Compiles and links a shader pair and stores it under `name`; programs_ changes only on
    // success. A shader without its own .vert file takes lit.vert, so a material's shader can be a
    // fragment file alone.
    bool LoadProgram(const std::string& name, std::string& error) {
        std::string vs, fs;
        if (!ReadShaderFile(name + ".vert", vs) && !ReadShaderFile("lit.vert", vs))
            return error = "shader " + name + ": no shaders/" + name + ".vert", false;
        if (!ReadShaderFile(name + ".frag", fs))
            return error = "shader " + name + ": no shaders/" + name + ".frag", false;
        GLuint v = Compile(GL_VERTEX_SHADER, vs, name + ".vert", error);
        if (!v) return false;
        GLuint f = Compile(GL_FRAGMENT_SHADER, fs, name + ".frag", error);
        if (!f) return glDeleteShader(v), false;
        Program p;
        p.id = glCreateProgram();
        glAttachShader(p.id, v);
        glAttachShader(p.id, f);
        glLinkProgram(p.id);
        // GL only marks attached shaders for deletion and frees them together with the program.
        glDeleteShader(v);
        glDeleteShader(f);
        GLint ok = 0;
        glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
            glDeleteProgram(p.id);
            return error = "shader " + name + ": " + log, false;
        }
        GLint count = 0;
        glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
        for (GLint i = 0; i < count; ++i) {
            char buf[256];
            GLsizei len = 0;
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(p.id, static_cast<GLuint>(i), sizeof buf, &len, &size, &type, buf);
            std::string uname(buf, static_cast<std::size_t>(len));
            // GL reports an array as "name[0]". Cutting at the bracket lets it match a global
            // called "name", and the bare name still gives the location of the first element.
            if (auto br = uname.find('['); br != std::string::npos) uname.resize(br);
            p.uniforms.push_back({uname, glGetUniformLocation(p.id, uname.c_str()), type, size});
        }
        programs_[name] = std::move(p);
        return true;
    }

    // Never returns null. The pointer stays good when more programs are added, since std::map does
    // not move its elements.
    const Program* ProgramFor(const std::string& shader) {
        auto it = programs_.find(shader);
        if (it != programs_.end()) return &it->second;
        // A shader made for a material at run time: loaded on first use, else drawn lit.
        std::string error;
        if (LoadProgram(shader, error)) return &programs_[shader];
        Log::Error(error);
        // Storing lit's entry under the failed name means the files are not searched and the error
        // not logged again for each batch.
        programs_[shader] = programs_["lit"];
        return &programs_[shader];
    }

    // Properties are held as Vec4 whatever their kind, and the uniform's type decides how much is
    // sent: for {0.5, 0, 0, 0} a float gets 0.5, while an int gets 0 because the fraction is
    // dropped.
    static void SetValue(const Program::Uniform& u, Vec4 v) {
        switch (u.type) {
            case GL_FLOAT:
                glUniform1f(u.location, v.x);
                break;
            case GL_FLOAT_VEC2:
                glUniform2f(u.location, v.x, v.y);
                break;
            case GL_FLOAT_VEC3:
                glUniform3f(u.location, v.x, v.y, v.z);
                break;
            case GL_FLOAT_VEC4:
                glUniform4f(u.location, v.x, v.y, v.z, v.w);
                break;
            case GL_INT:
                glUniform1i(u.location, static_cast<GLint>(v.x));
                break;
            // Samplers, matrices and other types are left as they are.
            default:
                break;
        }
    }

    // Built-in values first, then the material's property, then the global of that name.
    void SetUniforms(const Program& p, const Material* material, const RenderFrame& frame) {
        for (const auto& u : p.uniforms) {
            // rfind from position 0 is a prefix test. These names never reach the lookups below,
            // so a material property cannot override a built-in value.
            if (u.name.rfind("hi_", 0) == 0) {
                SetBuiltIn(u, frame);
                continue;
            }
            if (material && material->HasProperty(u.name)) {
                SetValue(u, material->GetVector(u.name));
            } else if (const ShaderGlobal* g = Shader::FindGlobal(u.name)) {
                if (g->kind == ShaderGlobal::Kind::VectorArray && u.type == GL_FLOAT_VEC4) {
                    // Sends no more than both sides hold: a global of 8 vectors for a uniform of 4
                    // gives n = 4. An empty global gives 0, and the test then keeps array[0] from
                    // being read.
                    GLsizei n = std::min<GLsizei>(u.size, static_cast<GLsizei>(g->array.size()));
                    if (n > 0) glUniform4fv(u.location, n, &g->array[0].x);
                } else {
                    SetValue(u, g->v);
                }
            } else if (u.name.find("Color") != std::string::npos) {
                SetValue(u, {1, 1, 1, 1});  // an unset colour multiplies as white, not black
            }
        }
    }

    void SetBuiltIn(const Program::Uniform& u, const RenderFrame& frame) {
        if (u.name == "hi_ViewProj") {
            // The view is on the right so that it applies to a point first, the projection after
            // it.
            Mat4 vp = frame.projection * frame.view;
            glUniformMatrix4fv(u.location, 1, GL_FALSE, &vp.m[0][0]);
        } else if (u.name == "hi_ToLight") {
            glUniform3f(u.location, frame.toLight.x, frame.toLight.y, frame.toLight.z);
        } else if (u.name == "hi_LightColor") {
            glUniform3f(u.location, frame.lightColor.r, frame.lightColor.g, frame.lightColor.b);
        } else if (u.name == "hi_Ambient") {
            glUniform3f(u.location, frame.ambientColor.r, frame.ambientColor.g, frame.ambientColor.b);
        } else if (u.name == "hi_CameraPos") {
            glUniform3f(u.location, frame.cameraPosition.x, frame.cameraPosition.y, frame.cameraPosition.z);
        } else if (u.name == "hi_Time") {
            glUniform1f(u.location, frame.time);
        } else if (u.name == "hi_Screen") {
            glUniform2f(u.location, static_cast<float>(frame.width), static_cast<float>(frame.height));
        } else if (u.name == "hi_Texture") {
            // Unit 0 is where Draw2D binds each run's image.
            glUniform1i(u.location, 0);
        }
    }

    // Returns the current GPU copy, filling the buffers only when the mesh is new or its version
    // has moved. The vertex array is left bound only after an upload, so DrawBatch binds it again
    // in either case.
    GpuMesh& Upload(const std::shared_ptr<Mesh>& mesh) {
        GpuMesh& g = meshes_[mesh->id()];
        if (g.vao && g.version == mesh->version()) return g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        g.owner = mesh;
        g.version = mesh->version();
        g.indexCount = static_cast<GLsizei>(mesh->indices().size());
        // Bound before the index buffer, because that binding is stored in the vertex array;
        // otherwise it would land in whichever array was bound before.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices().size() * sizeof(MeshVertex)),
                     mesh->vertices().data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(std::uint32_t)),
                     mesh->indices().data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(kUv);
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        // Slots 3 to 7, the model matrix and the tint, advance once per instance instead of once
        // per vertex. Their pointers are set in DrawBatch, since they differ from batch to batch.
        for (GLuint i = 0; i < 5; ++i) {
            glEnableVertexAttribArray(kModel0 + i);
            glVertexAttribDivisor(kModel0 + i, 1);
        }
        return g;
    }

    // Draws one mesh as many times as the batch has instances, in a single call. Draw3D must have
    // filled instanceVbo_ first. A batch without mesh or instances is skipped and not counted.
    void DrawBatch(const struct DrawBatch& b, const RenderFrame& frame) {
        if (!b.mesh || !b.count) return;
        const Program* p = ProgramFor(b.material ? b.material->shader() : "lit");
        if (p->id != current_) {
            glUseProgram(p->id);
            current_ = p->id;
        }
        SetUniforms(*p, b.material, frame);
        GpuMesh& g = Upload(b.mesh);
        glBindVertexArray(g.vao);
        // glVertexAttribPointer takes the buffer bound at the time of the call, so this must come
        // before the pointers are set.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // The batch's slice of the frame's instance buffer feeds the per-instance slots.
        std::size_t base = static_cast<std::size_t>(b.first) * sizeof(InstanceData);
        // GL 3.3 has no base instance argument, so the pointers are shifted instead: with b.first
        // = 10 they start ten InstanceData in, and instance 0 reads entry 10.
        for (GLuint i = 0; i < 4; ++i)
            glVertexAttribPointer(
                kModel0 + i, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                reinterpret_cast<void*>(base + offsetof(InstanceData, model) + i * 4 * sizeof(float)));
        glVertexAttribPointer(kTint, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.count));
        ++calls_;
    }

    void Draw3D(const RenderFrame& frame) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.instances.size() * sizeof(InstanceData)),
                     frame.instances.data(), GL_STREAM_DRAW);
        current_ = 0;
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
        glDisable(GL_BLEND);
        for (const auto& b : frame.opaque) DrawBatch(b, frame);
        if (frame.shadows.count) {
            // Blobs blend over whatever lies under them and never hide anything.
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1, -1);
            DrawBatch(frame.shadows, frame);
            glDisable(GL_POLYGON_OFFSET_FILL);
            glDepthMask(GL_TRUE);
        }
        if (!frame.faded.empty()) {
            // In front of the view's focus: blended over what stands behind, hiding nothing.
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            for (const auto& b : frame.faded) DrawBatch(b, frame);
            glDepthMask(GL_TRUE);
        }
        glBindVertexArray(0);
    }

    // The offscreen target of a scaled frame, made (again) at the size the frame needs, bound
    // and cleared; false when the driver cannot make it (the frame is then drawn full size).
    bool BindScaledTarget(const RenderFrame& frame) {
        if (target_.failed) return false;
        const int w = std::max(1, static_cast<int>(static_cast<float>(frame.width) * frame.scale + 0.5f));
        const int h = std::max(1, static_cast<int>(static_cast<float>(frame.height) * frame.scale + 0.5f));
        if (!target_.fbo || target_.width != w || target_.height != h) {
            ReleaseTarget();
            glGenFramebuffers(1, &target_.fbo);
            glGenRenderbuffers(1, &target_.color);
            glGenRenderbuffers(1, &target_.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, target_.color);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
            glBindRenderbuffer(GL_RENDERBUFFER, target_.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
            glBindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target_.color);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target_.depth);
            target_.width = w;
            target_.height = h;
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                Log::Error("renderer: no offscreen target of " + std::to_string(w) + "x" + std::to_string(h) +
                           " for a lower render scale; drawing at full size");
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
                ReleaseTarget();
                target_.failed = true;
                return false;
            }
        }
        glBindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
        glViewport(0, 0, w, h);
        glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return true;
    }

    void ReleaseTarget() {
        if (!target_.fbo) return;
        glDeleteFramebuffers(1, &target_.fbo);
        glDeleteRenderbuffers(1, &target_.color);
        glDeleteRenderbuffers(1, &target_.depth);
        target_.fbo = target_.color = target_.depth = 0;
    }

    // Gives the GL name for an image, uploading it when it is new or its version or pixel address
    // differs. Null, an empty size or too few bytes gives the white texel; a 4 x 4 image needs 64
    // bytes.
    GLuint TextureFor(const Texture2D* t) {
        if (!t || t->width <= 0 || t->height <= 0 ||
            t->rgba.size() < static_cast<std::size_t>(t->width) * t->height * 4)
            return white_;
        GpuTexture& g = textures_[t];
        // Stamped before the early return, or an unchanged image drawn every frame would still age
        // and be purged.
        g.lastUsed = frameNo_;
        if (g.id && g.version == t->version && g.pixels == t->rgba.data()) return g.id;
        if (!g.id) glGenTextures(1, &g.id);
        g.version = t->version;
        g.pixels = t->rgba.data();
        g.resident = t->resident;
        glBindTexture(GL_TEXTURE_2D, g.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t->rgba.data());
        if (t->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        // The mipmap filter needs the levels generated above, so both follow the same flag.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        t->mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Clamping keeps linear filtering from blending in the opposite edge at a quad's border.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return g.id;
    }

    // One past the last quad that covers the whole window in an opaque plain colour, or 0.
    std::size_t CoveringQuad(const DrawList2D& list) const {
        for (std::size_t i = list.quads.size(); i-- > 0;) {
            const Quad2D& q = list.quads[i];
            const bool clipped = q.clipMax.x >= q.clipMin.x && q.clipMax.y >= q.clipMin.y;
            if (!q.texture && q.color.a >= 1 && !clipped && q.min.x <= 0 && q.min.y <= 0 &&
                q.max.x >= static_cast<float>(width_) && q.max.y >= static_cast<float>(height_))
                return i + 1;
        }
        return 0;
    }

    // The UI's quads from `from - 1` on (all of them when `from` is 0); invisible ones (no
    // alpha, no area: hit areas for the pointer) cost no pixels.
    void Draw2D(const DrawList2D& list, std::size_t from) {
        shown_.clear();
        for (std::size_t i = from > 0 ? from - 1 : 0; i < list.quads.size(); ++i) {
            const Quad2D& q = list.quads[i];
            if (q.color.a > 0 && q.max.x > q.min.x && q.max.y > q.min.y) shown_.push_back(&q);
        }
        if (shown_.empty()) return;
        uiVerts_.clear();
        for (const Quad2D* shown : shown_) {
            const Quad2D& q = *shown;
            float grey = q.grey ? 1.0f : 0.0f;
            const Color& c = q.color;
            UiVertex a{q.min.x, q.min.y, q.uvMin.x, q.uvMin.y, c.r, c.g, c.b, c.a, grey};
            UiVertex b{q.max.x, q.min.y, q.uvMax.x, q.uvMin.y, c.r, c.g, c.b, c.a, grey};
            UiVertex d{q.max.x, q.max.y, q.uvMax.x, q.uvMax.y, c.r, c.g, c.b, c.a, grey};
            UiVertex e{q.min.x, q.max.y, q.uvMin.x, q.uvMax.y, c.r, c.g, c.b, c.a, grey};
            uiVerts_.insert(uiVerts_.end(), {a, b, d, a, d, e});
        }
        const Program& p = programs_["ui"];
        glUseProgram(p.id);
        current_ = p.id;
        RenderFrame screen;
        screen.width = width_;
        screen.height = height_;
        SetUniforms(p, nullptr, screen);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(uiVao_);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVerts_.size() * sizeof(UiVertex)),
                     uiVerts_.data(), GL_STREAM_DRAW);
        glActiveTexture(GL_TEXTURE0);
        // Runs of quads with one texture and one clip go in one call.
        std::size_t start = 0;
        const auto& qs = shown_;
        for (std::size_t i = 1; i <= qs.size(); ++i) {
            if (i < qs.size() && qs[i]->texture == qs[start]->texture &&
                qs[i]->clipMin == qs[start]->clipMin && qs[i]->clipMax == qs[start]->clipMax)
                continue;
            const Quad2D& q = *qs[start];
            if (q.clipMax.x >= q.clipMin.x && q.clipMax.y >= q.clipMin.y) {
                glEnable(GL_SCISSOR_TEST);
                // Clip rectangles are top-left based; GL's scissor counts rows from the bottom.
                glScissor(static_cast<GLint>(q.clipMin.x),
                          static_cast<GLint>(static_cast<float>(height_) - q.clipMax.y),
                          static_cast<GLsizei>(q.clipMax.x - q.clipMin.x),
                          static_cast<GLsizei>(q.clipMax.y - q.clipMin.y));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            glBindTexture(GL_TEXTURE_2D, TextureFor(q.texture));
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6), static_cast<GLsizei>((i - start) * 6));
            ++calls_;
            start = i;
        }
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glBindVertexArray(0);
    }

    // GPU copies of meshes nobody holds any more, and of textures unused for a while, go.
    void PurgeUnused() {
        // Sweeps on every 120th frame. A texture last used in frame 100 goes at frame 720, the
        // first sweep more than 600 frames later; resident ones stay.
        if (frameNo_ % 120 != 0) return;
        for (auto it = meshes_.begin(); it != meshes_.end();) {
            if (it->second.owner.expired()) {
                Release(it->second);
                it = meshes_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures_.begin(); it != textures_.end();) {
            if (!it->second.resident && frameNo_ - it->second.lastUsed > 600) {
                glDeleteTextures(1, &it->second.id);
                it = textures_.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Frees the GL objects only; PurgeUnused erases the map entry itself.
    static void Release(GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }

    std::map<std::string, Program> programs_;
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<const Texture2D*, GpuTexture> textures_;
    std::vector<UiVertex> uiVerts_;
    std::vector<const Quad2D*> shown_;
    struct ScaledTarget {
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        bool failed = false;  // once the driver refused, frames are drawn at full size
    } target_;
    // current_ is the program last bound, which lets DrawBatch skip needless switches; code that
    // calls glUseProgram must update it.
    GLuint instanceVbo_ = 0, uiVbo_ = 0, uiVao_ = 0, white_ = 0, current_ = 0;
    int width_ = 0, height_ = 0, calls_ = 0;
    std::uint64_t frameNo_ = 0;
};

}  // namespace

// Gives nullptr with `error` when Init fails; the half-built backend is destroyed on return.
std::unique_ptr<RenderBackend> CreateGlBackend(std::string& error) {
    auto text = [](GLenum what) {
        // glGetString can return null, from which a std::string must not be built.
        const auto* s = reinterpret_cast<const char*>(glGetString(what));
        return std::string(s ? s : "?");
    };
    Log::Info("renderer: " + text(GL_VERSION) + " on " + text(GL_RENDERER));
    auto b = std::make_unique<GlBackend>();
    if (!b->Init(error)) return nullptr;
    return b;
}

}  // namespace hi
