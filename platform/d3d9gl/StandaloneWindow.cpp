/*
 * Starts SDL video, makes a hidden OpenGL window and undoes both on destruction; a failed step
 * leaves SDL's error text behind.
 */
#include "platform/d3d9gl/StandaloneWindow.h"

#include "platform/d3d9gl/GlContext.h"

#include <SDL2/SDL.h>

namespace d3d9gl {

StandaloneWindow::StandaloneWindow(int width, int height, const char* title)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        m_error = SDL_GetError();
        return;
    }
    m_videoStarted = true;
    // SDL reads the OpenGL attributes when it creates the window, so this call has to come first.
    SetContextAttributes(false);
    m_window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!m_window)
        m_error = SDL_GetError();
}

StandaloneWindow::~StandaloneWindow()
{
    if (m_window)
        SDL_DestroyWindow(static_cast<SDL_Window*>(m_window));
    if (m_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace d3d9gl
