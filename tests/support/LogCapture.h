// Routes the kernel's log into a fresh file of a temporary folder while it lives, so a test can
// read the lines its code wrote (each line's text after the prefix).
#pragma once
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace test {

// The text of a log line after its prefix, which ends with the time "hh:mm:ss" and a blank, and
// after the indentation of the scope traces around the line (" |  " for each) and a trace's own
// " +- "; a continuation line has neither.
inline std::string LogLineText(const std::string& line)
{
    const size_t time = line.find(':', line.find(':') + 1);
    const size_t blank = time == std::string::npos ? std::string::npos : line.find(' ', time);
    if (blank == std::string::npos)
        return line;
    size_t text = blank + 1;
    while (line.compare(text, 4, " |  ") == 0)
        text += 4;
    if (line.compare(text, 4, " +- ") == 0)
        text += 4;
    return line.substr(text);
}

class LogCapture {
public:
    LogCapture() : m_previous(tkx::g_Kernel->m_log), m_path(m_folder / "capture.log")
    {
        tkx::g_Kernel->m_log = new tkx::Log();
        tkx::g_Kernel->m_log->Open(m_path.c_str(), true);
        m_skip = Lines().size();
    }
    ~LogCapture()
    {
        delete tkx::g_Kernel->m_log;
        tkx::g_Kernel->m_log = m_previous;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The texts written since the capture began, without the line prefixes.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> lines = Lines();
        std::vector<std::string> texts;
        for (size_t i = m_skip; i < lines.size(); ++i)
            texts.push_back(LogLineText(lines[i]));
        return texts;
    }
    // The type letter of the first line since the capture began with exactly this text ('I'
    // information, 'W' warning, 'E' error), or 0 when there is none.
    char LetterOf(const std::string& text) const
    {
        const std::vector<std::string> lines = Lines();
        for (size_t i = m_skip; i < lines.size(); ++i)
            if (LogLineText(lines[i]) == text)
                return lines[i][0];
        return 0;
    }

private:
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        std::istringstream stream(ReadWholeFile(m_path));
        for (std::string line; std::getline(stream, line);)
            if (!line.empty())
                lines.push_back(line);
        return lines;
    }

    tkx::Log* m_previous;
    TempFolder m_folder;
    std::string m_path;
    size_t m_skip = 0;
};

// Whether the capture holds a line with exactly this text.
inline bool Logged(const LogCapture& log, const std::string& text)
{
    const std::vector<std::string> texts = log.texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Whether the capture holds a line whose text begins with the prefix.
inline bool LoggedStartingWith(const LogCapture& log, const std::string& prefix)
{
    const std::vector<std::string> texts = log.texts();
    return std::any_of(texts.begin(), texts.end(),
                       [&prefix](const std::string& text) { return text.rfind(prefix, 0) == 0; });
}

}  // namespace test
