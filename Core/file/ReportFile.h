// Diagnostic reports (the device's texture and buffer reports, the loaded-models report, the
// scene dump) are plain text files written through the file server. Most begin with the same
// six-line banner that names the report's category and the build; tables follow, their columns
// padded with blanks to fixed positions.
//
// A ReportFile opens the file, writes the banner when asked, then takes text and numbers, the
// numbers through the file's own writers ("%u", "%d", "%.3f"). It remembers any write the file
// layer reported as failed, so that Close can answer whether the whole report reached the file.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

#include <cstdint>

namespace tkx {

class IFile;

class ReportFile : public KernelHeap {
public:
    static constexpr const char* kBuildText = "Dustrover: Skirmish  v1.0";

    ReportFile();
    // Closes the file when it is still open and deletes the file object.
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // Opens the file for writing (created or emptied); false when it does not open, and then
    // nothing is written.
    bool Open(const char* fileName);
    // The banner with the report's category, ending with an empty line.
    void WriteBanner(const char* category);
    ReportFile& Text(const char* text);
    ReportFile& Text(const CStr& text) { return Text(text.c_str()); }
    ReportFile& UInt(uint32_t value);
    ReportFile& Int(int32_t value);
    ReportFile& Float(float value);
    // Closes the file; true when it was open and every write and the close succeeded.
    bool Close();

private:
    // Notes a failed write; the file keeps only its last error.
    void CheckWrite();

    IFile* m_file = nullptr;
    bool m_open = false;
    bool m_failed = false;
};

// The six banner lines with the category and the build, and the empty line after them.
CStr MakeReportBanner(const char* category);
// Appends blanks until the line is column characters long; nothing when it is that long already.
void PadToColumn(CStr& line, int column);
// A line of count copies of the character, without a line end.
CStr RepeatChar(char c, int count);

}  // namespace tkx
