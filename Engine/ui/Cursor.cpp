/*
 * Keeps the image of a mouse cursor as a texture handle of the render device, together with its
 * size and spot. Load reads these values from the CURSOR section of an ini script and passes them
 * to Set, which replaces the texture. Copies share one texture by adding a reference on the
 * device, and a handle of -1 means that there is none.
 */
#include "Engine/ui/Cursor.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/ref_ptr.h"
#include "Core/stringtkx.h"
#include "Core/xml/IniFile.h"
#include "Engine/DeviceValues.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/tkxapp.h"
#include "dxrender9/IDevice.h"

#include <memory>

namespace tkx {

Cursor::Cursor() : m_device(APP0 ? APP0->GetDevice() : nullptr) {}

Cursor::Cursor(IDevice* device) : m_device(device) {}

Cursor::Cursor(const Cursor& other) : m_device(other.m_device) { *this = other; }

Cursor& Cursor::operator=(const Cursor& other)
{
    WaitForRenderThread();
    if (this == &other)
        return *this;
    m_sizeX = other.m_sizeX;
    m_sizeY = other.m_sizeY;
    m_spotX = other.m_spotX;
    m_spotY = other.m_spotY;
    if (m_texture != other.m_texture) {
        // The old texture must go back to the device it came from, so it is released before
        // m_device is replaced. When both handles are equal this is skipped and the reference
        // count stays as it is.
        ReleaseTexture();
        m_device = other.m_device;
        m_texture = other.m_texture;
        if (m_device)
            m_device->AddRefTexture(m_texture);
    }
    return *this;
}

bool Cursor::operator==(const Cursor& other) const
{
    return m_texture == other.m_texture && m_sizeX == other.m_sizeX && m_sizeY == other.m_sizeY &&
           m_spotX == other.m_spotX && m_spotY == other.m_spotY;
}

void Cursor::ReleaseTexture()
{
    if (m_device && m_texture >= 0)
        m_device->ReleaseTexture(m_texture);
    // Marks the reference as given back, so a second call releases nothing.
    m_texture = -1;
}

bool Cursor::Set(const CStr& face, const CVector2& size, const CVector2& spot)
{
    // Done before LoadTexture overwrites the handle, or the old reference could no longer be
    // released.
    ReleaseTexture();
    if (m_device) {
        m_device->LoadTexture(&m_texture, face, kUncompressedTexture);
        // Clamping keeps filtering at the image's borders from picking up texels of the opposite
        // edge.
        m_device->SetTextureParam(m_texture, kAddressU, kClamp);
        m_device->SetTextureParam(m_texture, kAddressV, kClamp);
    }
    m_sizeX = size.x;
    m_sizeY = size.y;
    m_spotX = spot.x;
    m_spotY = spot.y;
    return true;
}

bool Cursor::Load(const CStr& path)
{
    ref_ptr<cmn::IniFile> script(g_Kernel->CreateIniFile());
    std::unique_ptr<IFile> file(g_Kernel->GetFileServer()->CreateFile());
    // A script that can't be opened leaves the cursor as it was, since Set is not reached.
    if (!file || !file->Open(path.c_str(), 1)) {
        LogLine(LOG_INFO, CStr("Cannot load cursor script ") + path);
        return false;
    }
    script->Load(file.get());
    file->Close();
    const CStr section("CURSOR");
    const CStr face(script->GetString(section, "FACE"));
    const CVector2 size{script->GetFloat(section, "SIZE_X"), script->GetFloat(section, "SIZE_Y")};
    const CVector2 spot{script->GetFloat(section, "SPOT_X"), script->GetFloat(section, "SPOT_Y")};
    return Set(face, size, spot);
}

}  // namespace tkx
