/*
 * Loads and saves the key bindings of a GameImpulse. The profile and defaults operations pick a
 * path and leave the work to LoadFromFile and SaveToFile. Loading reads the whole text, has
 * ReadBindingCalls split it into calls, matches these against kBindingMethods and runs them only
 * when all of them fit. Saving goes the other way, from the tables through FormatBindingLine into
 * a ReplacingFile. Each load or save first tests m_initialized, and returns 1 or 0 after reporting
 * the outcome to the log.
 */
#include "Engine/impulses/KeyBindingFile.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/file/ReplacingFile.h"
#include "Core/scoped_ptr.h"
#include "Core/script/ScriptServer.h"
#include "Engine/impulses/GameImpulse.h"
#include "Engine/impulses/KeyBindingReader.h"

#include <utility>

namespace tkx {

namespace {

void ReportBindingFile(const CStr& text) { LogLine(LOG_INFO, text); }

CStr Quoted(const CStr& text) { return CStr("\"") + text + "\""; }

using Arguments = Vector<CStr>;

// The calls a bindings file may hold, with their numbers of arguments.
struct BindingMethod {
    const char* name;
    // ReadBindingFile compares this with the number of texts before a call is kept, which is what
    // lets the lambdas index their arguments without a test.
    size_t arguments;
    void (*call)(GameImpulse& impulses, const Arguments& a);
};

// Arguments come as in the script methods: mode, keys, impulse. The results of the calls are
// dropped, so a load counts as successful once the file has been read, whatever a single binding
// returned.
const BindingMethod kBindingMethods[] = {
    {"UnbindAll", 0, [](GameImpulse& impulses, const Arguments&) { impulses.UnbindAll(); }},
    {"BindKey1", 3, [](GameImpulse& impulses, const Arguments& a) { impulses.BindKey1(a[0], a[1], a[2]); }},
    {"BindKey2", 4, [](GameImpulse& impulses, const Arguments& a) { impulses.BindKey2(a[0], a[1], a[2], a[3]); }},
    {"BindKey3", 5,
     [](GameImpulse& impulses, const Arguments& a) { impulses.BindKey3(a[0], a[1], a[2], a[3], a[4]); }},
    {"UnbindKey1", 3, [](GameImpulse& impulses, const Arguments& a) { impulses.UnbindKey1(a[0], a[1], a[2]); }},
    {"UnbindKey2", 4, [](GameImpulse& impulses, const Arguments& a) { impulses.UnbindKey2(a[0], a[1], a[2], a[3]); }},
    {"UnbindKey3", 5,
     [](GameImpulse& impulses, const Arguments& a) { impulses.UnbindKey3(a[0], a[1], a[2], a[3], a[4]); }},
    {"BindKeysToScript", 2, [](GameImpulse& impulses, const Arguments& a) { impulses.BindKeysToScript(a[0], a[1]); }},
};

const BindingMethod* FindBindingMethod(const CStr& name)
{
    for (const BindingMethod& method : kBindingMethods)
        if (name == method.name)
            return &method;
    return nullptr;
}

// "(path @ line): what".
CStr LoadErrorText(const CStr& path, int line, const CStr& what)
{
    return CStr("(") + path + " @ " + CStr(line) + "): " + what;
}

// The whole file through the file server; false with the error text when it can't be read
// (an empty file is not read either).
bool ReadBindingText(const CStr& path, Vector<char>& text, CStr& error)
{
    scoped_ptr<IFile> file(g_Kernel->GetFileServer()->CreateFile());
    const bool opened = file->Open(path.c_str(), FILE_READ) && file->IsOpen();
    const uint32_t size = opened ? file->GetSize() : 0;
    text.resize(size);
    // A short read counts as a failure, so a truncated text is never parsed.
    const bool read = size > 0 && file->Read(text.data(), size) == size;
    if (opened)
        file->Close();
    if (!read)
        error = LoadErrorText(path, 0, "file not found or could not be read");
    return read;
}

// The calls of the file, each a binding method with its number of arguments; false with the
// error text of the first line that is none.
bool ReadBindingFile(const CStr& path, Vector<std::pair<const BindingMethod*, Arguments>>& calls, CStr& error)
{
    Vector<char> text;
    if (!ReadBindingText(path, text, error))
        return false;
    Vector<BindingCall> read;
    BindingReadError readError;
    if (!ReadBindingCalls(text.data(), text.size(), read, readError)) {
        error = LoadErrorText(path, readError.line, readError.what);
        return false;
    }
    // The syntax is already accepted here; names and argument counts come second. On a failure the
    // calls before the bad line stay in the list, so the caller must not run it after a false.
    for (const BindingCall& call : read) {
        const BindingMethod* method = FindBindingMethod(call.method);
        if (!method) {
            error = LoadErrorText(path, call.line, call.method + " is no binding call");
            return false;
        }
        if (call.arguments.size() != method->arguments) {
            error = LoadErrorText(path, call.line, call.method + " takes " + CStr(static_cast<int>(method->arguments)) +
                                                       " texts, not " + CStr(static_cast<int>(call.arguments.size())));
            return false;
        }
        calls.emplace_back(method, call.arguments);
    }
    return true;
}

}  // namespace

// The number of keys becomes part of the method name, so there must be one to three for the file
// to load again: two keys give BindKey2. Texts are quoted without escaping and must hold no quote,
// backslash or line break.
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
    // This comes before the file is read, so a failed load does not bring the earlier bindings
    // back; LoadFromProfile answers such a failure by loading the defaults.
    if (m_hasBindings && unbindFirst)
        UnbindAll();
    Vector<std::pair<const BindingMethod*, Arguments>> calls;
    CStr error;
    const bool read = ReadBindingFile(path, calls, error);
    if (read) {
        for (const auto& [method, arguments] : calls)
            method->call(*this, arguments);
        PostBindingsChanged(-1);
        ReportBindingFile(CStr("Key bindings: were loaded successfully from file ") + path);
    } else {
        ReportBindingFile(CStr("Key bindings: loading error - ") + error);
    }
    // Puts back the value found on entry instead of false, so that an inner load does not end the
    // loading state of an outer one.
    m_loading = wasLoading;
    return read ? 1 : 0;
}

int GameImpulse::SaveToFile(const CStr& path)
{
    if (!m_initialized) {
        ReportBindingFile("Key bindings: error save to file cause impulses were not inited");
        return 0;
    }
    // The new bindings go to a file beside the old one and replace it only once complete.
    ReplacingFile file(path.c_str());
    if (!file.IsOpen()) {
        ReportBindingFile(CStr("Key bindings: fail to save to file ") + path + " - cannot open the file fo writing");
        return 0;
    }
    // One write call per line; a short one fails the commit.
    IFile& out = file.File();
    // The header's UnbindAll makes a saved file replace the bindings even when it is loaded with
    // unbindFirst false.
    out.WriteText(kKeyBindingsHeader);
    for (const auto& [mode, table] : m_tables) {
        // The states serve only as the list of impulse ids here; whether an impulse is on plays no
        // part.
        for (const auto& [impulse, on] : m_states) {
            const BindingRecord* record = table.FindRecordByImpulse(impulse);
            if (!record || record->m_impulse == kScriptImpulse)
                continue;
            // An impulse may have several combinations in one mode, and each gets its own line:
            // KEY_W and KEY_UP on one impulse make two BindKey1 lines.
            for (const KeySet& keys : record->m_keySets) {
                Vector<CStr> names;
                for (int key : keys)
                    names.push_back(KeyName(key));
                out.WriteText(FormatBindingLine(ModeName(mode), names, ImpulseName(impulse)).c_str());
            }
        }
    }
    if (file.Commit() == ReplacingFile::Result::Replaced) {
        ReportBindingFile(CStr("Key bindings: were saved successfully to file ") + path);
        return 1;
    }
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
    // The script bindings have to come second, because the first load unbinds. They are loaded
    // even if the defaults failed, and their own result shows only in the log.
    LoadFromFile(CVAR(pathToScriptKeyBindings).GetS(), false);
    return result;
}

// The result tells whether the profile's file was loaded, so it stays 0 when the defaults step in.
// The script bindings are loaded on both paths: directly after a good profile, or inside
// LoadFromDefaults.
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

// An empty result means that there is no profile folder, and callers must test for it before using
// the path. A folder "P1" and the file "KeyBindings.lua" give "P1\KeyBindings.lua".
CStr GameImpulse::ProfileBindingsPath()
{
    const CStr folder = GetProfilePath();
    return folder.IsEmpty() ? CStr() : folder + "\\" + m_fileName;
}

// OnKey calls this when a matched combination is let go, after its impulse was switched off.
// Without a script server the script is skipped silently.
void GameImpulse::RunBindingScript(const CStr& script)
{
    if (ScriptServer* scripts = g_Kernel->GetScriptServer())
        scripts->Execute(script.c_str(), "ScriptFromBinding");
}

}  // namespace tkx
