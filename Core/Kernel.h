// The kernel is the engine's one service object. It is constructed before every other static
// object of the program and destroyed after all of them, and everything reaches it through
// tkx::g_Kernel. It owns the memory manager (reached through the three allocation entry points),
// the class registry (objects are created by class name), the registry of named global objects,
// the engine configuration, the file server (Core/file/FileServer.h), the timer and the log, and
// forwards failed assertions to the handler the application installs.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

#include <cstddef>
#include <cstdint>

class Object;
class ScriptServer;

namespace tkx::cmn {
class IniFile;
class XmlFile;
}  // namespace tkx::cmn

namespace tkx {

class EngineConfig;
class FileServer;
class Log;
class MemoryManager;
class Timer;
struct Class;

class Kernel {
public:
    using AllocateFn = void* (*)(size_t size);
    using ReallocateFn = void* (*)(void* block, size_t size);
    using ReleaseFn = void (*)(void* block);
    using AssertHandler = void (*)(const char* expression, const char* file, int line);

    Kernel();
    virtual ~Kernel();
    Kernel(const Kernel&) = delete;
    Kernel& operator=(const Kernel&) = delete;

    // Gives the descriptor the lowest class id no registered class holds (the number of classes
    // registered before, unless a class was unregistered) and registers it under its name. A name
    // already registered asserts "0 == cl" and keeps the first descriptor; a second descriptor of
    // that name still gets a free id, the registered one keeps its own.
    virtual void RegisterClass(Class* cl);
    // Removes the class of the descriptor's name; an unknown name asserts "cmi != m_classes->end()".
    virtual void UnregisterClass(Class* cl);
    // Exact, case-sensitive lookup; null when not registered.
    virtual Class* FindClass(const char* name);
    // An array of every registered descriptor, ordered by name, from the kernel heap; the caller
    // releases it.
    virtual void GetClasses(Class**& classes, int& count);
    // A new instance of the class with its script-side table cleared; null for an abstract class.
    virtual Object* CreateObject(Class* cl);
    // CreateObject of the class of that name; an unknown name logs a line and gives null.
    virtual Object* New(const char* className);

    // Binds the name to the object when the name is free; returns the object bound to it.
    virtual Object* RegisterGlobalObject(Object* object, const CStr& name);
    virtual Object* FindGlobalObject(const CStr& name);
    virtual void UnregisterGlobalObject(const CStr& name);

    // Validates every live block of every thread heap.
    virtual void CheckMemory();
    virtual int GetMemUsed();
    virtual int GetMemAllocated();
    virtual int GetMemOverhead();
    virtual int GetLastFailedAllocSize();
    virtual int GetMemAllocsPerFrame();

    // Calls the installed assertion handler; returns at once when there is none.
    virtual void Assert(const char* expression, const char* file, int line);

    // A new settings document wrapping a new XML document; count 0.
    virtual cmn::IniFile* CreateIniFile();
    // A new, empty XML document; count 0.
    virtual cmn::XmlFile* CreateXmlFile();
    virtual Timer* GetTimer();
    virtual FileServer* GetFileServer();
    virtual EngineConfig* GetEngineCfg();
    // The script server (Lua), created at construction; the kernel holds one reference.
    virtual ScriptServer* GetScriptServer();

    virtual CStr GetClipboardText();
    // True when the clipboard took the text.
    virtual int SetClipboardText(const char* text);
    // A clipboard that replaces the platform's while it is set (tests without a video
    // subsystem); not owned. Null returns to the platform clipboard.
    class Clipboard {
    public:
        virtual CStr GetText() = 0;
        virtual bool SetText(const char* text) = 0;

    protected:
        ~Clipboard() = default;
    };
    void SetClipboard(Clipboard* clipboard) { m_clipboard = clipboard; }

    // Formats (cut at 2000 bytes) and writes one information line to the log.
    virtual void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Per-frame call of the application's frame.
    virtual void Update();
    // Shows a message box (MB_ICON* bits of style choose its kind); returns 1 (OK).
    virtual int MessageBox(void* window, const char* text, const char* caption, unsigned style);

    uint32_t GetMainThreadId() const { return m_mainThreadId; }
    // Creates and opens the log; a second call asserts "m_log == 0".
    bool OpenLog(const char* fileName);
    // Processor cycles per second measured over the given time; 0 without a time-stamp counter.
    static int64_t MeasureCpuClock(int milliseconds);

    Log* m_log = nullptr;
    AssertHandler m_assertHandler = nullptr;
    int64_t m_processorClock = 0;
    AllocateFn m_allocate = nullptr;
    ReallocateFn m_reallocate = nullptr;
    ReleaseFn m_release = nullptr;

private:
    MemoryManager* m_memoryManager = nullptr;
    FileServer* m_fileServer = nullptr;
    Timer* m_timer = nullptr;
    EngineConfig* m_engineConfig = nullptr;
    ScriptServer* m_scriptServer = nullptr;
    uint32_t m_mainThreadId = 0;
    Clipboard* m_clipboard = nullptr;
    int LowestFreeClassId() const;

    Map<CStr, Class*>* m_classes = nullptr;
    Map<CStr, Object*>* m_globalObjects = nullptr;
};

extern Kernel* g_Kernel;

}  // namespace tkx
