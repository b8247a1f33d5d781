// The look of the mouse pointer: a texture, its drawn size and its hot spot (the point of the
// image that sits on the mouse position), in virtual interface units. The window station keeps
// a default cursor loaded from "data\cursors\default.cursor" and copies a window's cursor or
// the default into its current one every frame. A cursor holds one reference on its texture.
//
// Cursor script: a settings document with section "CURSOR" and the keys "FACE" (texture file),
// "SIZE_X", "SIZE_Y", "SPOT_X" and "SPOT_Y".
#pragma once
#include "Core/math/CVector2.h"
#include "dxrender9/DeviceTypes.h"

class CStr;

namespace tkx {

class IDevice;

class Cursor {
public:
    // The application's render device.
    Cursor();
    explicit Cursor(IDevice* device);
    Cursor(const Cursor& other);
    // The owner releases the texture (ReleaseTexture) when it drops the cursor.
    ~Cursor() = default;
    Cursor& operator=(const Cursor& other);
    bool operator==(const Cursor& other) const;

    bool Set(const CStr& face, const CVector2& size, const CVector2& spot);
    bool Load(const CStr& path);
    void ReleaseTexture();

    TexHandle GetTexture() const { return m_texture; }
    CVector2 GetSize() const { return {m_sizeX, m_sizeY}; }
    CVector2 GetSpot() const { return {m_spotX, m_spotY}; }

private:
    IDevice* m_device;
    TexHandle m_texture = -1;
    float m_sizeX = 0, m_sizeY = 0;
    float m_spotX = 0, m_spotY = 0;
};

}  // namespace tkx
