// The file server is the engine's virtual file system, a kernel service
// (g_Kernel->GetFileServer()). It knows which data files exist: loose files on disk and the
// entries of .GDP archives, both registered from the data-sources list "data\datasources.txt".
// A relative path is read from a registered loose file, else from the first listed archive
// that holds it, and never straight from disk; a file written through the server registers its
// name at once. Absolute paths go straight to disk. Names compare in internal form ('/' and
// lower case), so data\x.txt and DATA/X.TXT name one file.
//
// Code asks CreateFile for a file object, opens, uses, closes and deletes it. The objects handed
// out are LockedFile proxies (Core/file/LockedFile.h) that run every file operation under the
// server's lock, so any thread may use them. The server's own operations run on the main thread.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

#include <mutex>

namespace tkx {

class IFile;
class LockedFile;

// The data-sources list the kernel reads at start-up.
inline constexpr const char* kDataSourcesPath = "data\\datasources.txt";

class FileServer : public KernelHeap {
public:
    virtual ~FileServer() = default;
    // A new proxy holding no file; the caller deletes it.
    virtual IFile* CreateFile() = 0;
    // True when the path names a data file: a registered loose file or an archive entry (an
    // absolute path: anything on disk).
    virtual bool FileExists(const char* path) = 0;

    // Resolves the path and gives the proxy a new held file; true when opened. Called by
    // LockedFile::Open with the lock held.
    virtual bool Open(LockedFile& proxy, const char* path, int mode) = 0;
    // ":rest" becomes the root followed by rest; then internal form.
    virtual void MakeFullPath(const char* path, CStr& fullPath) = 0;
    // The root in internal form, ending with '/'.
    virtual void SetRoot(const char* folder) = 0;
    virtual const CStr& GetRoot() const = 0;

    // Reads the data-sources list: 0 when done, -1 when already loaded or the list is empty of
    // bytes, else the error code of opening the list.
    virtual int LoadDataSources(const char* path) = 0;
    // Drops the archives and the loose files; returns 1.
    virtual int Clear() = 0;
    // Clear, then LoadDataSources.
    virtual int Reset(const char* path) = 0;
    // Registers a file (or folder) that exists on disk: 0, or 2 when it does not exist.
    virtual int AddFile(const char* path) = 0;
    // Registers every file below the folder whose name matches the mask, recursively.
    virtual int AddDirectory(const char* folder, const char* mask) = 0;
    // Opens a .GDP archive and appends it to the list: 0, or -1 when it is no archive.
    virtual int AddArchive(const char* path) = 0;
    // Forgets a registered name; returns 0.
    virtual int RemoveFile(const char* name) = 0;

    // Deletes the files of a folder on disk and forgets their names (sub-folders stay).
    virtual void DeleteFilesInDir(const char* folder) = 0;
    // Replaces the files of destination by copies of the files of source and registers them.
    virtual bool CopyDir(const char* source, const char* destination) = 0;
    // Names of open archive entries; the archives keep none, so the list comes back empty.
    virtual void ListOpenFiles(Vector<CStr>& names) = 0;

    // Whether disk files opened for reading, and archives added now, are mapped into memory.
    virtual bool GetMapFiles() const = 0;
    // The lock under which proxies run their operations.
    virtual std::recursive_mutex& GetLock() = 0;
};

// A new, empty file server (the kernel owns the engine's one; tests make their own).
FileServer* CreateFileServer();

}  // namespace tkx
