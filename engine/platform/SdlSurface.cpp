/*
 * Hands the requested bit depths to SDL, which applies them when a window is created; call it
 * before SDL_CreateWindow, as an existing window keeps its surface.
 */
#include "engine/platform/SdlSurface.h"

#include <SDL.h>

namespace eng {

void setSdlSurfaceAttributes(const GLContextAttrs& a)
{
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.r);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.g);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.b);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.a);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

} // namespace eng
