// Reads what the kernel's log received while the capture lives. The log of a test program is
// opened once, in the temporary folder; a capture remembers where the file ended when it was
// made and gives the texts of the lines written since (without the line prefixes).
#pragma once
#include "Core/Kernel.h"
#include "Core/Log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace test {

class LogCapture {
public:
    LogCapture() : m_start(FileSize()) {}

    std::vector<std::string> Lines() const
    {
        std::ifstream file(Path(), std::ios::binary);
        file.seekg(std::streamoff(m_start));
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(TextOf(line));
        return lines;
    }
    bool Contains(const std::string& text) const
    {
        const std::vector<std::string> lines = Lines();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    // Lines from the first one equal to first, count of them (fewer at the end).
    std::vector<std::string> LinesFrom(const std::string& first, size_t count) const
    {
        const std::vector<std::string> lines = Lines();
        auto begin = std::find(lines.begin(), lines.end(), first);
        auto end = begin + std::min<ptrdiff_t>(ptrdiff_t(count), lines.end() - begin);
        return {begin, end};
    }

private:
    static const std::string& Path()
    {
        static const std::string path = [] {
            std::string name = (std::filesystem::temp_directory_path() / "skidrail-log-XXXXXX").string();
            const std::string folder = mkdtemp(name.data());
            const std::string file = folder + "/test.log";
            if (!tkx::g_Kernel->m_log)
                tkx::g_Kernel->OpenLog(file.c_str());
            return tkx::g_Kernel->m_log->GetPath().c_str();
        }();
        return path;
    }
    static size_t FileSize()
    {
        std::error_code error;
        const auto size = std::filesystem::file_size(Path(), error);
        return error ? 0 : size_t(size);
    }
    // The prefix is "T <file>[line]dd/mm hh:mm:ss " followed by the text.
    static std::string TextOf(const std::string& line)
    {
        const size_t bracket = line.find(']');
        constexpr size_t kStampLength = 15;
        if (bracket == std::string::npos || line.size() < bracket + 1 + kStampLength)
            return line;
        return line.substr(bracket + 1 + kStampLength);
    }

    size_t m_start;
};

}  // namespace test
