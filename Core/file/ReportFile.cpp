/*
 * Writes a report in sequence: the constructor gets a file object from the file server, Open
 * decides whether anything will be written, and each writer checks the file's error straight after
 * its call. The writers return the object, so calls can be chained, and do nothing while the file
 * is not open. Close gives the verdict on the whole report.
 */
#include "Core/file/ReportFile.h"

#include "Core/Kernel.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"

#include <string>

namespace tkx {

namespace {

constexpr const char* kBannerRule = "-==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==- -==-\n";

}  // namespace

CStr MakeReportBanner(const char* category)
{
    return CStr(kBannerRule) + "-==\n-== Log category  : " + category + "\n-== Build         : " +
           ReportFile::kBuildText + "\n-==\n" + kBannerRule + "\n";
}

// The kernel and its file server must exist before a report is constructed.
ReportFile::ReportFile() : m_file(g_Kernel->GetFileServer()->CreateFile()) {}

ReportFile::~ReportFile()
{
    if (m_open)
        m_file->Close();
    delete m_file;
}

bool ReportFile::Open(const char* fileName)
{
    // Disk files and file server proxies answer Open differently; IsOpen is the same for both.
    m_file->Open(fileName, FILE_WRITE);
    m_open = m_file->IsOpen() != 0;
    return m_open;
}

void ReportFile::WriteBanner(const char* category)
{
    Text(MakeReportBanner(category));
}

// The flag is sticky: a later write that succeeds does not clear it.
void ReportFile::CheckWrite()
{
    if (m_file->GetError() != 0)
        m_failed = true;
}

ReportFile& ReportFile::Text(const char* text)
{
    if (m_open && text && *text) {
        m_file->WriteText(text);
        CheckWrite();
    }
    return *this;
}

ReportFile& ReportFile::UInt(uint32_t value)
{
    if (m_open) {
        m_file->WriteUInt(value);
        CheckWrite();
    }
    return *this;
}

ReportFile& ReportFile::Int(int32_t value)
{
    if (m_open) {
        m_file->WriteInt(value);
        CheckWrite();
    }
    return *this;
}

ReportFile& ReportFile::Float(float value)
{
    if (m_open) {
        m_file->WriteFloat(value);
        CheckWrite();
    }
    return *this;
}

bool ReportFile::Close()
{
    if (!m_open)
        return false;
    // Cleared before closing, so the destructor does not close again and a second Close returns
    // false.
    m_open = false;
    const bool closed = m_file->Close() == 0;
    return closed && !m_failed;
}

void PadToColumn(CStr& line, int column)
{
    const int length = line.Length();
    if (length < column)
        line += RepeatChar(' ', column - length);
}

// A negative count gives an empty string.
CStr RepeatChar(char c, int count)
{
    return CStr(std::string(size_t(count > 0 ? count : 0), c).c_str());
}

}  // namespace tkx
