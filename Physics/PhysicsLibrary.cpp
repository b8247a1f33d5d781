/*
 * Starts and closes the library, with g_running making a repeated start or close do nothing.
 * Starting installs the allocators and message handlers, initialises the library and then
 * registers the geometry classes; closing undoes the last two in reverse order.
 */
#include "Physics/PhysicsLibrary.h"

#include "Core/Allocate.h"
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/Stackwalker.h"
#include "Physics/GeomClasses.h"

#include <ode/ode.h>

#include <cstdarg>
#include <cstdio>

namespace phys {
namespace {

bool g_running = false;

void* LibraryAllocate(dsizeint size) { return tkx::Allocate(size); }
void* LibraryReallocate(void* block, dsizeint, dsizeint newSize) { return tkx::Reallocate(block, newSize); }
void LibraryRelease(void* block, dsizeint) { tkx::Release(block); }

// Library errors and internal assertions: the library aborts or exits right after the handler.
void ReportLibraryError(int, const char* format, va_list arguments)
{
    // Longer messages are cut to 999 characters and the terminator.
    char text[1000];
    std::vsnprintf(text, sizeof text, format, arguments);
    tkx::LogLine(tkx::LOG_ERROR, text);
    tkx::Assert(false, "!\"Critical error, see log\"");
    tkx::LogCurrentStack();
}

void DropLibraryMessage(int, const char*, va_list) {}

}  // namespace

void SetOdeAllocators()
{
    dSetAllocHandler(LibraryAllocate);
    dSetReallocHandler(LibraryReallocate);
    dSetFreeHandler(LibraryRelease);
}

bool StartLibrary()
{
    if (g_running)
        return true;
    // Must come before dInitODE2, so that no block is taken from one allocator and released to
    // another.
    SetOdeAllocators();
    dSetErrorHandler(ReportLibraryError);
    dSetDebugHandler(ReportLibraryError);
    dSetMessageHandler(DropLibraryMessage);
    if (!dInitODE2(0) || !dAllocateODEDataForThread(dAllocateMaskAll)) {
        tkx::LogLine(tkx::LOG_ERROR, "The rigid-body library could not be started");
        // g_running is still false here, so the next call tries again.
        return false;
    }
    RegisterGeomClasses();
    g_running = true;
    return true;
}

void CloseLibrary()
{
    if (!g_running)
        return;
    // The scratch geoms are library objects and must be destroyed before dCloseODE.
    ReleaseGeomClasses();
    dCloseODE();
    g_running = false;
}

bool IsLibraryRunning() { return g_running; }

}  // namespace phys
