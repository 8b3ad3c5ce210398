#pragma once

#include "engine/platform/Application.h"

namespace eng {

// Asks SDL for a double-buffered GL surface with the application's bits of
// colour, depth and stencil; the next window made with a GL context gets it.
void setSdlSurfaceAttributes(const GLContextAttrs& attrs);

} // namespace eng
