/*
 * Copies ARGB rows into an SDL surface, makes a colour cursor from it and keeps that cursor until
 * the next image or destruction; moving and showing act on SDL's process-wide state.
 */
#include "platform/d3d9gl/HardwareCursor.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace d3d9gl {

HardwareCursor::~HardwareCursor()
{
    // SDL falls back to its default cursor; after SDL's video shut down it no longer knows the
    // cursor and ignores the call.
    if (m_cursor)
        SDL_FreeCursor(m_cursor);
}

bool HardwareCursor::SetImage(const uint8_t* argbRows, uint32_t width, uint32_t height, uint32_t pitch,
                              uint32_t hotSpotX, uint32_t hotSpotY)
{
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, int(width), int(height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!image)
        return false;
    // Row by row, since SDL chooses its own pitch for the surface.
    for (uint32_t y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(image->pixels) + size_t(y) * image->pitch, argbRows + size_t(y) * pitch,
                    size_t(width) * 4);
    SDL_Cursor* cursor = SDL_CreateColorCursor(image, int(hotSpotX), int(hotSpotY));
    SDL_FreeSurface(image);
    if (!cursor)
        return false;
    // The new cursor goes in before the old one is freed, so SDL never drops to its default in
    // between. Any failure above leaves the old cursor in use.
    SDL_SetCursor(cursor);
    if (m_cursor)
        SDL_FreeCursor(m_cursor);
    m_cursor = cursor;
    return true;
}

void HardwareCursor::MoveTo(int x, int y)
{
    SDL_WarpMouseGlobal(x, y);
}

bool HardwareCursor::Show(bool show)
{
    const bool shown = SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    return shown;
}

}  // namespace d3d9gl
