#pragma once
// The OpenGL 3.3 core backend. Needs a current context; shaders come from
// assets/shaders/NAME.vert and NAME.frag, written without their version line.

#include <memory>
#include <string>

#include "platform/render/RenderBackend.h"

namespace hi {

// nullptr with `error` when a built-in shader does not compile.
std::unique_ptr<RenderBackend> CreateGlBackend(std::string& error);

}  // namespace hi
