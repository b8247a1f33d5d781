/*
 * Loads a script file into a heap buffer that the Scriptlet owns and hands that buffer to the
 * server on request. Load must succeed before Execute will run anything, and each new Load first
 * discards the earlier text.
 */
#include "Core/script/Scriptlet.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/script/ScriptServer.h"

Scriptlet::~Scriptlet()
{
    Free();
}

void Scriptlet::Free()
{
    tkx::Release(m_buffer);
    m_buffer = nullptr;
    m_size = 0;
    m_loaded = false;
}

int Scriptlet::Load(const char* path)
{
    Free();
    tkx::FileServer* files = tkx::g_Kernel->GetFileServer();
    tkx::IFile* file = files ? files->CreateFile() : nullptr;
    // The result of Open is dropped by the comma operator; IsOpen decides. A null file skips both
    // calls.
    if (!file || (file->Open(path, tkx::FILE_READ), !file->IsOpen())) {
        tkx::LogF(tkx::LOG_INFO, "Could not open script file %s", path);
        delete file;
        return SCRIPT_FILE_ERROR;
    }
    const uint32_t size = file->GetSize();
    m_buffer = size ? static_cast<char*>(tkx::Allocate(size)) : nullptr;
    const uint32_t read = m_buffer ? file->Read(m_buffer, size) : 0;
    // An empty file, a failed allocation and a failed read all arrive here as 0 bytes.
    if (read == 0) {
        tkx::LogF(tkx::LOG_INFO, "Could not read script file %s", path);
        Free();
        file->Close();
        delete file;
        return SCRIPT_FILE_ERROR;
    }
    // The count actually read is kept, and no terminator is added, so the text must be passed on
    // with its length.
    m_size = read;
    file->Close();
    delete file;
    m_loaded = true;
    return SCRIPT_OK;
}

int Scriptlet::Execute(ScriptServer& server, const char* chunkName) const
{
    if (!m_loaded)
        return SCRIPT_UNKNOWN_ERROR;
    return server.ExecuteBuffer(m_buffer, static_cast<int>(m_size), chunkName);
}
