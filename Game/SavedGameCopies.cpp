/*
 * Replaces a saved game by renaming whole folders, so that a stop at any step can be mended later.
 * A save calls BeginNewCopy, fills the folder it returns, and then calls CommitNewCopy;
 * BeginNewCopy first runs RecoverCopies, which clears up after an earlier stop.
 */
#include "Game/SavedGameCopies.h"

#include "Core/Log.h"
#include "Core/file/Folders.h"
#include "platform/fs/FileSystem.h"

namespace savedgame {

namespace {

constexpr const char* kCurrentMapFile = "\\currentmap.xml";
// Added straight to the folder's path, which must therefore not end in a backslash: "a\slot" gives
// "a\slot.new" beside it.
constexpr const char* kNewSuffix = ".new";
constexpr const char* kOldSuffix = ".old";

void Error(const CStr& text)
{
    tkx::LogLine(tkx::LOG_ERROR, CStr("Error: ") + text);
}

bool Rename(const CStr& from, const CStr& to)
{
    return platform::fs::RenameEntry(from.c_str(), to.c_str()) == 0;
}

}  // namespace

bool IsWholeCopy(const CStr& folder)
{
    return tkx::FileExists((folder + kCurrentMapFile).c_str());
}

void DiscardCopy(const CStr& copy)
{
    if (!tkx::IsDirectory(copy.c_str()))
        return;
    platform::fs::DeleteFile((copy + kCurrentMapFile).c_str());
    tkx::WindowsDeleteDir(copy.c_str());
}

void RecoverCopies(const CStr& folder)
{
    const CStr built = folder + kNewSuffix;
    const CStr old = folder + kOldSuffix;
    if (IsWholeCopy(built)) {
        tkx::LogLine(tkx::LOG_WARNING, CStr("Warning: the save ") + folder + " was stopped; its new copy is taken");
        CommitNewCopy(folder);
    } else if (!IsWholeCopy(folder) && IsWholeCopy(old)) {
        tkx::LogLine(tkx::LOG_WARNING, CStr("Warning: the save ") + folder + " was stopped; its previous copy is taken");
        DiscardCopy(folder);
        if (!Rename(old, folder))
            Error(CStr("the previous copy ") + old + " can't be moved back");
    }
    // A new copy that is still whole here is one whose commit failed, and it stays for another
    // try.
    if (!IsWholeCopy(built))
        DiscardCopy(built);
    // Until the save folder is whole, the old copy may be the last good one.
    if (IsWholeCopy(folder))
        DiscardCopy(old);
}

CStr BeginNewCopy(const CStr& folder)
{
    RecoverCopies(folder);
    const CStr built = folder + kNewSuffix;
    // A folder that outlived recovery is not built over, as it may be a whole copy.
    if (tkx::IsDirectory(built.c_str()) || !tkx::CreateWindowsFolder(built.c_str()))
        return CStr();
    return built;
}

bool CommitNewCopy(const CStr& folder)
{
    const CStr built = folder + kNewSuffix;
    const CStr old = folder + kOldSuffix;
    // Frees the name that the present save is moved to next.
    DiscardCopy(old);
    const bool hadSave = tkx::IsDirectory(folder.c_str());
    if (hadSave && !Rename(folder, old)) {
        Error(CStr("the save ") + folder + " can't be moved aside; it is kept");
        return false;
    }
    // Stopped just before this, the save exists only as .old and .new; RecoverCopies finds .new
    // whole and commits again.
    if (!Rename(built, folder)) {
        Error(CStr("the new save ") + built + " can't be moved into place");
        if (hadSave)
            Rename(old, folder);
        return false;
    }
    DiscardCopy(old);
    return true;
}

}  // namespace savedgame
