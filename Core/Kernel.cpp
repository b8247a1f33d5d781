/*
 * Builds the engine's services in dependency order and takes them down so that the memory manager
 * goes last. The free functions Allocate and Release reach that manager through function pointers
 * held in g_Kernel, so those must be set before anything allocates. Class descriptors sit in a map
 * by name and create the objects; a second map names shared instances by bare pointer. Failed
 * checks travel from tkx::Assert to the kernel and on to an installed handler, and Printf writes
 * to the log, which stays null until OpenLog.
 */
#include "Core/Kernel.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/Object.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Core/rtClass.h"
#include "Core/memoryMan/MemoryManager.h"
#include "Core/script/ScriptServer.h"
#include "Core/timer/Timer.h"
#include "platform/CpuClock.h"
#include "platform/Desktop.h"
#include "platform/HeapRetention.h"
#include "platform/LocalTime.h"
#include "platform/Thread.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

namespace tkx {

Kernel* g_Kernel = nullptr;

namespace {
constexpr int kPrintfBytes = 2000;
constexpr int kCpuClockMeasureMilliseconds = 100;

// The memory manager behind the allocation entry points; its storage is from the C heap.
MemoryManager* g_memory = nullptr;

void* KernelAllocate(size_t size) { return g_memory->Alloc(size); }
void* KernelReallocate(void* block, size_t size) { return g_memory->Realloc(block, size); }
void KernelRelease(void* block) { g_memory->Free(block); }

constexpr unsigned kIconError = 0x10, kIconWarning = 0x30;
}  // namespace

}  // namespace tkx

// The kernel is the first static object constructed, so it is the last destroyed. Every
// program linked with the engine names this symbol, which pulls it in from the library.
extern "C" {
// 101 is the earliest priority open to programs, as 0 to 100 are reserved for the implementation,
// so static objects elsewhere may allocate in their constructors.
__attribute__((init_priority(101))) tkx::Kernel skidrail_kernel;
}

namespace tkx {

Kernel::Kernel()
{
    platform::RetainFreedHeap();
    m_log = nullptr;
    if (g_Kernel)
        g_Kernel->Assert("0 == g_Kernel", __FILE__, __LINE__);
    m_processorClock = MeasureCpuClock(kCpuClockMeasureMilliseconds);
    // Set before the first Allocate below, which reads its entry points through g_Kernel.
    g_Kernel = this;

    // The manager cannot supply its own storage, so it lives on the C heap; the destructor mirrors
    // this with an explicit destructor call and std::free.
    void* storage = std::malloc(sizeof(MemoryManager));
    m_memoryManager = new (storage) MemoryManager();
    g_memory = m_memoryManager;
    m_allocate = KernelAllocate;
    m_reallocate = KernelReallocate;
    m_release = KernelRelease;

    m_classes = new (Allocate(sizeof(Map<CStr, Class*>))) Map<CStr, Class*>();
    RegisterClass(Object::StaticClass());

    m_globalObjects = new (Allocate(sizeof(Map<CStr, Object*>))) Map<CStr, Object*>();

    m_engineConfig = new EngineConfig();

    m_fileServer = CreateFileServer();
    m_fileServer->LoadDataSources(kDataSourcesPath);
    const std::string workingFolder = platform::CurrentDirectory();
    if (!workingFolder.empty())
        m_fileServer->SetRoot(workingFolder.c_str());

    m_timer = new Timer();

    // RegisterClass needs m_classes to exist. The AddRef below is the kernel's own reference,
    // dropped in the destructor; the global entry adds none.
    RegisterClass(ScriptServer::StaticClass());
    m_scriptServer = static_cast<ScriptServer*>(CreateObject(ScriptServer::StaticClass()));
    m_scriptServer->AddRef();
    m_scriptServer->init();
    RegisterGlobalObject(m_scriptServer, "script server");

    m_assertHandler = nullptr;
    m_mainThreadId = platform::CurrentThreadId();
}

Kernel::~Kernel()
{
    delete m_engineConfig;
    m_engineConfig = nullptr;

    m_fileServer->Clear();
    delete m_fileServer;
    m_fileServer = nullptr;

    delete m_timer;
    m_timer = nullptr;

    m_scriptServer->Done();
    m_scriptServer->Release();
    m_scriptServer = nullptr;

    using GlobalObjects = Map<CStr, Object*>;
    // Placement new made the map, so it is destroyed by hand and its block released. Its nodes
    // come from the memory manager too. Its entries are bare pointers, so no object is touched,
    // not even the script server released above.
    m_globalObjects->~GlobalObjects();
    Release(m_globalObjects);
    m_globalObjects = nullptr;

    using Classes = Map<CStr, Class*>;
    m_classes->~Classes();
    Release(m_classes);
    m_classes = nullptr;

    // Log is a KernelHeap type, so its delete ends in the memory manager and must come before that
    // is destroyed. Standing this late, it lets the earlier teardown steps still log.
    delete m_log;
    m_log = nullptr;

    m_memoryManager->~MemoryManager();
    std::free(m_memoryManager);
    if (g_memory == m_memoryManager)
        g_memory = nullptr;
    m_memoryManager = nullptr;
}

void Kernel::RegisterClass(Class* cl)
{
    const auto registered = m_classes->find(CStr(cl->m_name));
    if (registered != m_classes->end()) {
        tkx::Assert(false, "0 == cl");
        if (registered->second != cl)
            cl->m_classId = LowestFreeClassId();
        return;
    }
    cl->m_classId = LowestFreeClassId();
    m_classes->emplace(CStr(cl->m_name), cl);
}

int Kernel::LowestFreeClassId() const
{
    // The n registered classes cannot fill more than n ids, so a free one lies in 0 to n and
    // larger ids can be ignored. With ids 0 and 2 held, taken has two slots, only slot 0 is set
    // and the result is 1; with 0 and 1 held, find runs to the end and gives 2.
    std::vector<bool> taken(m_classes->size(), false);
    for (const auto& entry : *m_classes) {
        const int id = entry.second->m_classId;
        if (id >= 0 && id < static_cast<int>(taken.size()))
            taken[static_cast<size_t>(id)] = true;
    }
    const auto free = std::find(taken.begin(), taken.end(), false);
    return static_cast<int>(free - taken.begin());
}

void Kernel::UnregisterClass(Class* cl)
{
    const auto cmi = m_classes->find(CStr(cl->m_name));
    if (!tkx::Assert(cmi != m_classes->end(), "cmi != m_classes->end()"))
        return;
    m_classes->erase(cmi);
}

Class* Kernel::FindClass(const char* name)
{
    const auto entry = m_classes->find(CStr(name));
    return entry == m_classes->end() ? nullptr : entry->second;
}

void Kernel::GetClasses(Class**& classes, int& count)
{
    count = static_cast<int>(m_classes->size());
    classes = static_cast<Class**>(m_allocate(m_classes->size() * sizeof(Class*)));
    if (!classes) {
        count = 0;
        return;
    }
    int index = 0;
    for (const auto& [name, cl] : *m_classes)
        classes[index++] = cl;
}

Object* Kernel::CreateObject(Class* cl)
{
    Object* object = cl->CreateObject();
    if (object)
        object->SetScriptTableRef(0);
    return object;
}

Object* Kernel::New(const char* className)
{
    Class* cl = FindClass(className);
    if (!cl) {
        LogF(LOG_INFO, "Kernel::New -- class %s is not registered ", className ? className : "");
        return nullptr;
    }
    return CreateObject(cl);
}

Object* Kernel::RegisterGlobalObject(Object* object, const CStr& name)
{
    // emplace leaves an existing entry as it is, so a caller whose name was taken gets the earlier
    // object back. No reference is added for the entry.
    auto [entry, inserted] = m_globalObjects->emplace(name, object);
    return entry->second;
}

Object* Kernel::FindGlobalObject(const CStr& name)
{
    auto entry = m_globalObjects->find(name);
    return entry == m_globalObjects->end() ? nullptr : entry->second;
}

void Kernel::UnregisterGlobalObject(const CStr& name)
{
    m_globalObjects->erase(name);
}

void Kernel::CheckMemory() { m_memoryManager->CheckMemory(); }
int Kernel::GetMemUsed() { return m_memoryManager->GetMemUsed(); }
int Kernel::GetMemAllocated() { return m_memoryManager->GetMemAllocated(); }
int Kernel::GetMemOverhead() { return m_memoryManager->GetMemOverhead(); }
int Kernel::GetLastFailedAllocSize() { return m_memoryManager->GetLastFailedAllocSize(); }
int Kernel::GetMemAllocsPerFrame() { return m_memoryManager->GetMemAllocsPerFrame(); }

void Kernel::Assert(const char* expression, const char* file, int line)
{
    if (m_assertHandler)
        m_assertHandler(expression, file, line);
}

FileServer* Kernel::GetFileServer()
{
    return m_fileServer;
}

ScriptServer* Kernel::GetScriptServer() { return m_scriptServer; }

CStr Kernel::GetClipboardText()
{
    if (m_clipboard)
        return m_clipboard->GetText();
    return CStr(platform::GetClipboardText().c_str());
}

int Kernel::SetClipboardText(const char* text)
{
    if (m_clipboard)
        return m_clipboard->SetText(text) ? 1 : 0;
    return platform::SetClipboardText(text) ? 1 : 0;
}

void Kernel::Printf(const char* format, ...)
{
    char text[kPrintfBytes];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    // LogLine takes its source position from this call, so Printf lines all name this place and
    // not the caller's; LogF keeps the caller's.
    LogLine(LOG_INFO, text);
}

Timer* Kernel::GetTimer() { return m_timer; }
EngineConfig* Kernel::GetEngineCfg() { return m_engineConfig; }

void Kernel::Update()
{
    m_timer->Tick();
}

int Kernel::MessageBox(void*, const char* text, const char* caption, unsigned style)
{
    // Bits 4 to 7 choose the icon: style 0x31 gives 0x30, a warning; values other than the two
    // constants, 0 included, show as information.
    const unsigned icon = style & 0xF0;
    const auto kind = icon == kIconError     ? platform::MessageBoxKind::Error
                      : icon == kIconWarning ? platform::MessageBoxKind::Warning
                                             : platform::MessageBoxKind::Information;
    if (platform::IsHeadless())
        LogF(LOG_INFO, "MessageBox: %s: %s", caption ? caption : "", text ? text : "");
    platform::ShowMessageBox(text, caption, kind);
    return 1;
}

bool Kernel::OpenLog(const char* fileName)
{
    if (m_log) {
        Assert("m_log == 0", __FILE__, __LINE__);
        return m_log->IsOpened();
    }
    m_log = new Log();
    return m_log->Open(fileName, true);
}

int64_t Kernel::MeasureCpuClock(int milliseconds)
{
    if (!platform::HasTimeStampCounter())
        return 0;
    // The clock is read before the counter at both ends, so the gap between the two readings
    // largely cancels. The sleep may overrun, so the division uses the measured time: 300,000,000
    // cycles in 0.1 s give 3,000,000,000.
    const int64_t counterStart = platform::MonotonicNanoseconds();
    const uint64_t cyclesStart = platform::ReadTimeStampCounter();
    platform::SleepMilliseconds(static_cast<unsigned>(milliseconds));
    const int64_t counterEnd = platform::MonotonicNanoseconds();
    const uint64_t cyclesEnd = platform::ReadTimeStampCounter();
    const double seconds = static_cast<double>(counterEnd - counterStart) / 1e9;
    if (seconds <= 0)
        return 0;
    return static_cast<int64_t>(static_cast<double>(static_cast<int64_t>(cyclesEnd - cyclesStart)) / seconds);
}

void* Allocate(size_t size) { return g_Kernel->m_allocate(size); }
void* Reallocate(void* block, size_t size) { return g_Kernel->m_reallocate(block, size); }
size_t AllocationFootprint(size_t size) { return ThreadHeap::Footprint(size); }
void Release(void* block)
{
    // Null returns before g_Kernel is read, so releasing null works even without a kernel.
    if (block)
        g_Kernel->m_release(block);
}

void* KernelHeap::operator new(size_t size)
{
    void* block = Allocate(size);
    // An ordinary operator new may not return null, since the constructor would then run on it.
    if (!block)
        throw std::bad_alloc();
    return block;
}

void KernelHeap::operator delete(void* block)
{
    Release(block);
}

// Returns the condition so that callers can test and bail out in one expression, as
// UnregisterClass does; without a kernel only the report is lost.
bool Assert(bool condition, const char* text, std::source_location where)
{
    if (!condition && g_Kernel)
        g_Kernel->Assert(text, where.file_name(), static_cast<int>(where.line()));
    return condition;
}

}  // namespace tkx
