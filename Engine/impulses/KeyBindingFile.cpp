#include "Engine/impulses/KeyBindingFile.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/file/RawFile.h"
#include "Core/script/ScriptError.h"
#include "Core/script/ScriptServer.h"
#include "Engine/impulses/GameImpulse.h"
#include "platform/fs/AtomicReplace.h"

#include <string>

namespace tkx {

namespace {

void ReportBindingFile(const CStr& text) { LogLine(LOG_INFO, text); }

CStr Quoted(const CStr& text) { return CStr("\"") + text + "\""; }

// "(file @ line): error name message" of the last script error.
CStr ScriptErrorText(int code)
{
    const ScriptErrorRecord& error = *GetLastScriptError();
    return CStr("(") + error.m_file + " @ " + CStr(error.m_line) + "): " + ScriptServer::GetErrorName(code) + " " +
           error.m_message;
}

// Writes the whole text with one call; false when fewer bytes went out.
bool WriteAll(IFile& file, const CStr& text)
{
    const uint32_t length = static_cast<uint32_t>(text.Length());
    return file.Write(text.c_str(), length) == length;
}

}  // namespace

CStr FormatBindingLine(const CStr& mode, const Vector<CStr>& keys, const CStr& impulse)
{
    CStr line = CStr("IMPULSES:BindKey") + CStr(static_cast<int>(keys.size())) + "(" + Quoted(mode) + ",";
    for (const CStr& key : keys)
        line += Quoted(key) + ",";
    return line + Quoted(impulse) + ")\n";
}

int GameImpulse::LoadFromFile(const CStr& path, bool unbindFirst)
{
    if (!m_initialized) {
        ReportBindingFile("Key bindings: error loading from file cause is not inited");
        return 0;
    }
    // A file may load another one through the script methods.
    const bool wasLoading = m_loading;
    m_loading = true;
    if (m_hasBindings && unbindFirst)
        UnbindAll();
    ScriptServer* scripts = g_Kernel->GetScriptServer();
    const int error = scripts ? scripts->ExecuteScriptFile(path.c_str()) : SCRIPT_NOT_INITIALIZED;
    int result = 0;
    if (error != SCRIPT_OK) {
        ReportBindingFile(CStr("Key bindings: loading error - ") + ScriptErrorText(error));
    } else {
        PostBindingsChanged(-1);
        ReportBindingFile(CStr("Key bindings: were loaded successfully from file ") + path);
        result = 1;
    }
    m_loading = wasLoading;
    return result;
}

int GameImpulse::SaveToFile(const CStr& path)
{
    if (!m_initialized) {
        ReportBindingFile("Key bindings: error save to file cause impulses were not inited");
        return 0;
    }
    const CStr cannotOpen = CStr("Key bindings: fail to save to file ") + path + " - cannot open the file fo writing";
    // The new bindings go to a file beside the old one and replace it only once complete.
    // It is written through its own descriptor, never reopened by name.
    int systemError = 0;
    int descriptor = -1;
    const std::string tempPath = platform::fs::CreateTempFileBeside(path.c_str(), systemError, descriptor);
    if (tempPath.empty()) {
        ReportBindingFile(cannotOpen);
        return 0;
    }
    FileServer* files = g_Kernel->GetFileServer();
    RawFile file;
    file.TakeWritingDescriptor(descriptor);
    bool written = WriteAll(file, kKeyBindingsHeader);
    for (const auto& [mode, table] : m_tables) {
        for (const auto& [impulse, on] : m_states) {
            const BindingRecord* record = table.FindRecordByImpulse(impulse);
            if (!record || record->m_impulse == kScriptImpulse)
                continue;
            for (const KeySet& keys : record->m_keySets) {
                Vector<CStr> names;
                for (int key : keys)
                    names.push_back(KeyName(key));
                written = WriteAll(file, FormatBindingLine(ModeName(mode), names, ImpulseName(impulse))) && written;
            }
        }
    }
    written = file.Flush() == 0 && written;
    written = file.Close() == 0 && written;
    if (written && platform::fs::ReplaceFile(tempPath.c_str(), path.c_str()) == 0) {
        files->AddFile(path.c_str());
        ReportBindingFile(CStr("Key bindings: were saved successfully to file ") + path);
        return 1;
    }
    platform::fs::DiscardTempFile(tempPath);
    ReportBindingFile(CStr("Key bindings: error saving to file ") + path);
    return 0;
}

int GameImpulse::LoadFromDefaults()
{
    if (!m_initialized) {
        ReportBindingFile("Key bindings: error load from defaults cause impulses were not inited");
        return 0;
    }
    const int result = LoadFromFile(CVAR(pathToDefaultKeyBindings).GetS(), true);
    if (result)
        ReportBindingFile("Key bindings: were bind from defaults");
    LoadFromFile(CVAR(pathToScriptKeyBindings).GetS(), false);
    return result;
}

int GameImpulse::LoadFromProfile()
{
    if (!m_initialized) {
        ReportBindingFile("Key bindings: error load from profile cause impulses were not inited");
        return 0;
    }
    // Without a profile there is no file to read: the path would name one at the root.
    const CStr path = ProfileBindingsPath();
    const int result = path.IsEmpty() ? 0 : LoadFromFile(path, true);
    if (result) {
        ReportBindingFile("Key bindings: were loaded from profile");
        LoadFromFile(CVAR(pathToScriptKeyBindings).GetS(), false);
    } else {
        ReportBindingFile("Key bindings: error loading from profile file; load defaults instead");
        LoadFromDefaults();
    }
    return result;
}

int GameImpulse::SaveToDefaults()
{
    if (!m_initialized) {
        ReportBindingFile("Key bindings: error save to defaults cause impulses were not inited");
        return 0;
    }
    const int result = SaveToFile(CVAR(pathToDefaultKeyBindings).GetS());
    if (result)
        ReportBindingFile("Key bindings: current bindings were saved as defaults");
    return result;
}

int GameImpulse::SaveToProfile()
{
    if (!m_initialized) {
        ReportBindingFile("Key bindings: error save to profile cause impulses were not inited");
        return 0;
    }
    const CStr path = ProfileBindingsPath();
    if (path.IsEmpty()) {
        ReportBindingFile(CStr("Key bindings: fail to save to file \\") + m_fileName + " - cannot open the file fo writing");
        return 0;
    }
    const int result = SaveToFile(path);
    if (result)
        ReportBindingFile("Key bindings: current settings were saved to profile");
    return result;
}

CStr GameImpulse::ProfileBindingsPath()
{
    const CStr folder = GetProfilePath();
    return folder.IsEmpty() ? CStr() : folder + "\\" + m_fileName;
}

void GameImpulse::RunBindingScript(const CStr& script)
{
    if (ScriptServer* scripts = g_Kernel->GetScriptServer())
        scripts->Execute(script.c_str(), "ScriptFromBinding");
}

}  // namespace tkx
