// Checks that a writer replaces its file whole or not at all. A file size limit makes its writes
// fail part way, as a full disk would: the writer must then report the failure and leave the old
// file as it was, with nothing beside it; without the limit it must replace the file.
#pragma once
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace test {

// Every write that would take a file of the process past the size fails while this lives (the
// soft RLIMIT_FSIZE, with SIGXFSZ ignored so that the write fails instead of ending the process).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved {};
    void (*m_handler)(int) = nullptr;
};

// write makes the file at path (alone in its folder) and tells whether it reports success; it
// must write more than the limit.
inline void ExpectReplacedWholeOrNotAtAll(const std::string& path, const std::function<bool()>& write)
{
    constexpr rlim_t kLimit = 1024;
    const std::string old = "the file as it was";
    std::ofstream(path, std::ios::binary) << old;
    {
        FileSizeLimit limit(kLimit);
        EXPECT_FALSE(write()) << path;
    }
    EXPECT_EQ(ReadWholeFile(path), old) << path;
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        ++files;
    EXPECT_EQ(files, 1u) << path;
    EXPECT_TRUE(write()) << path;
    EXPECT_GT(ReadWholeFile(path).size(), kLimit) << path;
}

}  // namespace test
