/*
 * Resolves the names by which the engine opens files. Relative names are normalised and looked up
 * among the registered loose files first, then in the archives; absolute paths go straight to the
 * disk. The registers are filled from a data-sources list or by the Add calls, and opening a file
 * for writing adds its name too. Open puts a RawFile or a MemoryFile into the caller's LockedFile.
 * m_lock guards both registers.
 */
#include "Core/file/FileServer.h"

#include "Core/Assert.h"
#include "Core/CaseMap.h"
#include "Core/TextConvert.h"
#include "Core/Log.h"
#include "Core/file/ArchiveFile.h"
#include "Core/file/FileFinder.h"
#include "Core/file/Folders.h"
#include "Core/file/LockedFile.h"
#include "Core/file/MemoryFile.h"
#include "Core/file/RawFile.h"
#include "Core/ref_ptr.h"
#include "platform/fs/AtomicReplace.h"
#include "platform/fs/FileErrors.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/PathResolver.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace tkx {

namespace fs = platform::fs;

namespace {
using NameSet = std::set<CStr, std::less<CStr>, KernelAllocator<CStr>>;

bool IsArchiveName(const CStr& name)
{
    static constexpr char kExtension[] = ".gdp";
    const int length = name.Length();
    // At least one character must precede the extension: ".gdp" alone is four long and no archive
    // name.
    if (length < 5)
        return false;
    for (int i = 0; i < 4; ++i)
        if (ToLowerChar(name[length - 4 + i]) != kExtension[i])
            return false;
    return true;
}

bool EndsWithSeparator(const CStr& text)
{
    const int length = text.Length();
    return length > 0 && (text[length - 1] == '\\' || text[length - 1] == '/');
}

CStr WithSeparator(const char* folder)
{
    CStr text(folder);
    if (!EndsWithSeparator(text))
        text += CStr("\\");
    return text;
}

class FileServerImp : public FileServer {
public:
    ~FileServerImp() override { Clear(); }

    IFile* CreateFile() override { return new LockedFile(*this); }
    bool FileExists(const char* path) override;
    bool Open(LockedFile& proxy, const char* path, int mode) override;
    void MakeFullPath(const char* path, CStr& fullPath) override;
    void SetRoot(const char* folder) override;
    const CStr& GetRoot() const override { return m_root; }
    int LoadDataSources(const char* path) override;
    int Clear() override;
    int Reset(const char* path) override;
    int AddFile(const char* path) override;
    int AddDirectory(const char* folder, const char* mask) override;
    int AddArchive(const char* path) override;
    int RemoveFile(const char* name) override;
    void DeleteFilesInDir(const char* folder) override;
    bool CopyDir(const char* source, const char* destination) override;
    void ListOpenFiles(Vector<CStr>& names) override;
    bool GetMapFiles() const override { return m_mapFiles; }
    std::recursive_mutex& GetLock() override { return m_lock; }

private:
    // ":rest" with the root in front, in the caller's spelling (new files keep their case).
    CStr ExpandRoot(const char* path) const;
    ArchiveFile* FindArchive(const CStr& name) const;
    void AddSourceLine(const CStr& line);
    // Registers the files of a folder and, through links too, of its sub-folders; a folder
    // already on the way down (a link back up the tree) is not entered again.
    void AddTree(const char* folder, const char* mask, std::vector<std::string>& openFolders);

    bool m_loaded = false;
    bool m_mapFiles = false;
    // Must stay recursive: GetLock hands it out, and a thread holding it would otherwise deadlock
    // in the methods that lock it again.
    std::recursive_mutex m_lock;
    Vector<ref_ptr<ArchiveFile>> m_archives;
    NameSet m_looseFiles;
    CStr m_root;
};

// With the root "game/", ":data/a.gam" becomes "game/data/a.gam"; a path without the colon does
// not get the root.
CStr FileServerImp::ExpandRoot(const char* path) const
{
    if (path && path[0] == ':')
        return m_root + CStr(path + 1);
    return CStr(path);
}

void FileServerImp::MakeFullPath(const char* path, CStr& fullPath)
{
    fullPath = ExpandRoot(path);
    fullPath.NormalizePathSlashes();
}

void FileServerImp::SetRoot(const char* folder)
{
    m_root = CStr(folder);
    m_root.NormalizePathSlashes();
    const int length = m_root.Length();
    if (length == 0 || m_root[length - 1] != '/')
        m_root += CStr("/");
}

// The earliest added archive holding the name wins, so the order of the sources decides between
// duplicates. The caller must hold m_lock while it uses the result: the pointer carries no count
// of its own, and Clear may drop the last one.
ArchiveFile* FileServerImp::FindArchive(const CStr& name) const
{
    for (const ref_ptr<ArchiveFile>& archive : m_archives)
        if (archive->Contains(name.c_str()))
            return archive.get();
    return nullptr;
}

bool FileServerImp::Open(LockedFile& proxy, const char* path, int mode)
{
    std::lock_guard lock(m_lock);
    if (fs::IsAbsolutePath(path)) {
        proxy.Hold(new RawFile(path, mode, m_mapFiles));
        return proxy.GetHeld()->IsOpen() != 0;
    }
    CStr name;
    MakeFullPath(path, name);
    if (mode == FILE_READ) {
        // A loose file hides an archive entry of the same name. True means here that the name is
        // known; whether the file opened is for the caller to ask with IsOpen.
        if (m_looseFiles.count(name) != 0) {
            proxy.Hold(new RawFile(name.c_str(), FILE_READ, m_mapFiles));
            return true;
        }
        ArchiveFile* archive = FindArchive(name);
        if (!archive)
            return false;
        proxy.Hold(new MemoryFile(name.c_str(), *archive));
        return true;
    }
    // Registered under the normalised name so that later reads find it, while the disk file gets
    // the caller's spelling.
    m_looseFiles.insert(name);
    proxy.Hold(new RawFile(ExpandRoot(path).c_str(), mode, m_mapFiles));
    return proxy.GetHeld()->IsOpen() != 0;
}

bool FileServerImp::FileExists(const char* path)
{
    if (fs::IsAbsolutePath(path))
        return fs::PathExists(path);
    CStr name;
    MakeFullPath(path, name);
    std::lock_guard lock(m_lock);
    return m_looseFiles.count(name) != 0 || FindArchive(name) != nullptr;
}

int FileServerImp::LoadDataSources(const char* path)
{
    if (m_loaded)
        return -1;
    RawFile list(path, FILE_READ, m_mapFiles);
    if (!list.IsOpen())
        return list.GetError();
    Vector<char> text(static_cast<size_t>(list.GetSize()) + 1, 0);
    if (list.GetSize() == 0 || list.Read(text.data(), list.GetSize()) == 0)
        return -1;
    list.Close();

    Vector<CStr> lines;
    SplitString(text.data(), lines, "\r\n");
    size_t first = 0;
    // Only the first character counts: '1' turns mapping on, '0' turns it off, and the line is not
    // taken as a source. A list whose first source starts with either digit needs a flag line
    // before it.
    if (!lines.empty() && (lines[0][0] == '1' || lines[0][0] == '0')) {
        m_mapFiles = lines[0][0] == '1';
        first = 1;
    }
    for (size_t i = first; i < lines.size(); ++i)
        AddSourceLine(lines[i]);
    m_loaded = true;
    return 0;
}

void FileServerImp::AddSourceLine(const CStr& line)
{
    // The whole line is tried as a folder before it is split, so a folder name may contain blanks.
    if (IsDirectory(line.c_str())) {
        AddDirectory(line.c_str(), "*.*");
        return;
    }
    const bool mapFiles = m_mapFiles;
    Vector<CStr> parts;
    SplitString(line.c_str(), parts, " \t");
    CStr name = line;
    // "big.gdp M" maps this one archive whatever the list's flag says. AddArchive reads
    // m_mapFiles, hence the change here and the restoring at the end; AddFile does not look at it.
    if (parts.size() >= 2 && parts[1] == "M") {
        m_mapFiles = true;
        name = parts[0];
    }
    if (IsArchiveName(name))
        AddArchive(name.c_str());
    else
        AddFile(name.c_str());
    m_mapFiles = mapFiles;
}

int FileServerImp::Clear()
{
    std::lock_guard lock(m_lock);
    m_archives.clear();
    m_looseFiles.clear();
    m_loaded = false;
    return 1;
}

// Clear must come first, because LoadDataSources returns -1 once a list is loaded. The root and
// the map flag survive it, so a list without a flag line keeps the flag already in force.
int FileServerImp::Reset(const char* path)
{
    Clear();
    return LoadDataSources(path);
}

int FileServerImp::AddFile(const char* path)
{
    CStr name;
    MakeFullPath(path, name);
    if (!fs::PathExists(name.c_str()))
        return fs::ERROR_FILE_NOT_FOUND_CODE;
    std::lock_guard lock(m_lock);
    m_looseFiles.insert(name);
    return 0;
}

// The mask applies to this folder alone, to its sub-folder names as well as its files; deeper
// levels use "*.*". A .gdp file found this way is registered as a loose file, not opened as an
// archive.
int FileServerImp::AddDirectory(const char* folder, const char* mask)
{
    std::vector<std::string> openFolders;
    AddTree(folder, mask, openFolders);
    return 0;
}

void FileServerImp::AddTree(const char* folder, const char* mask, std::vector<std::string>& openFolders)
{
    // Canonical paths make a link compare equal to its target: with data/a/back linking to data,
    // the walk stops at back because data is still on the stack. Two sibling links to one folder
    // are both walked, since the first has left the stack by then.
    const std::string canonical = fs::CanonicalPath(folder);
    if (std::find(openFolders.begin(), openFolders.end(), canonical) != openFolders.end()) {
        LogF(LOG_WARNING, "FileServer: \"%s\" leads back into a folder being added; skipped", folder);
        return;
    }
    openFolders.push_back(canonical);
    const CStr prefix = WithSeparator(folder);
    FileFinder finder;
    FileFinder::Entry entry;
    for (bool found = finder.FindFirstIn(folder, mask, entry); found; found = finder.FindNext(entry)) {
        // A temporary file of an interrupted replacement is no data.
        if (!entry.isDirectory && fs::IsTempFileName(entry.name.c_str()))
            continue;
        const CStr path = prefix + entry.name;
        if (entry.isDirectory)
            AddTree(path.c_str(), "*.*", openFolders);
        else
            AddFile(path.c_str());
    }
    openFolders.pop_back();
}

int FileServerImp::AddArchive(const char* path)
{
    // This local count deletes the archive when opening fails. Opening runs outside the lock; only
    // the append to the list needs it.
    ref_ptr<ArchiveFile> archive(new ArchiveFile(m_mapFiles));
    const int opened = archive->Open(path);
    if (opened == ArchiveFile::OPEN_NOT_ARCHIVE)
        LogF(LOG_ERROR, "FileServer: %s is no archive: it is left out", path);
    if (opened != ArchiveFile::OPEN_OK)
        return -1;
    std::lock_guard lock(m_lock);
    m_archives.push_back(archive);
    return 0;
}

// Forgets the name only; the disk file stays, and if an archive holds the same name, reads now go
// there.
int FileServerImp::RemoveFile(const char* name)
{
    CStr text(name);
    text.NormalizePathSlashes();
    std::lock_guard lock(m_lock);
    m_looseFiles.erase(text);
    return 0;
}

void FileServerImp::DeleteFilesInDir(const char* folder)
{
    const CStr text(folder);
    if (!Assert(text.Length() > 0, "strDir.length() > 0"))
        return;
    const CStr prefix = WithSeparator(folder);
    FileFinder finder;
    FileFinder::Entry entry;
    // Deleting during the walk is possible because the finder listed the folder beforehand.
    // Sub-folders keep their contents.
    for (bool found = finder.FindFirstIn(folder, "*.*", entry); found; found = finder.FindNext(entry)) {
        if (entry.isDirectory)
            continue;
        const CStr path = prefix + entry.name;
        fs::ClearReadOnly(path.c_str());
        fs::DeleteFile(path.c_str());
        RemoveFile(path.c_str());
    }
}

bool FileServerImp::CopyDir(const char* source, const char* destination)
{
    const int made = fs::MakeFolder(destination);
    if (made != 0 && made != fs::ERROR_ALREADY_EXISTS_CODE)
        return false;
    if (!Assert(CStr(source).Length() > 0, "strSrc.length() > 0")
        || !Assert(CStr(destination).Length() > 0, "strDst.length() > 0"))
        return false;
    // Files already in the destination are deleted rather than merged, and their names leave the
    // register; sub-folders are neither emptied nor copied.
    DeleteFilesInDir(destination);
    const CStr from = WithSeparator(source);
    const CStr to = WithSeparator(destination);
    FileFinder finder;
    FileFinder::Entry entry;
    for (bool found = finder.FindFirstIn(source, "*.*", entry); found; found = finder.FindNext(entry)) {
        if (entry.isDirectory)
            continue;
        const CStr sourceFile = from + entry.name;
        const CStr copy = to + entry.name;
        fs::ClearReadOnly(sourceFile.c_str());
        fs::CopyFile(sourceFile.c_str(), copy.c_str());
        // Must follow the copy: AddFile registers only a path that exists on disk.
        AddFile(copy.c_str());
    }
    return true;
}

void FileServerImp::ListOpenFiles(Vector<CStr>& names)
{
    names.clear();
    std::lock_guard lock(m_lock);
    Vector<CStr> entries;
    for (const ref_ptr<ArchiveFile>& archive : m_archives) {
        archive->ListOpenEntries(entries);
        names.insert(names.end(), entries.begin(), entries.end());
    }
}
}  // namespace

// The new server has no root and no sources; until some are added, reads by relative name fail.
FileServer* CreateFileServer()
{
    return new FileServerImp();
}

}  // namespace tkx
