/*
 * Turns an optional argument into a folder path whose empty value means that no traces are wanted,
 * which KeepLog accepts as it is.
 */
#include "support/demos/TraceFolder.h"

#include "Core/Kernel.h"
#include "Core/Log.h"

#include <cstdio>
#include <system_error>

namespace testsupport {

namespace fs = std::filesystem;

std::optional<fs::path> OpenTraceFolder(int argc, char** argv)
{
    if (argc <= 2)
        return fs::path();
    std::error_code error;
    const fs::path folder = fs::absolute(argv[2], error);
    // Runs only if the path resolved, so that an earlier error is not overwritten by a success
    // here.
    if (!error)
        fs::create_directories(folder, error);
    if (error) {
        std::printf("FAIL: no output folder %s: %s\n", argv[2], error.message().c_str());
        return std::nullopt;
    }
    return folder;
}

void KeepLog(const fs::path& folder)
{
    if (folder.empty())
        return;
    std::error_code error;
    fs::copy_file(fs::path(tkx::g_Kernel->m_log->GetPath().c_str()), folder / "Skidrail.log",
                  fs::copy_options::overwrite_existing, error);
}

}  // namespace testsupport
