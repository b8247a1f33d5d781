// A file object over a string, for tests of code that reads or writes through IFile: opened for
// reading it serves the given bytes, opened for writing it collects what is written. Writes can
// be made to fail after a number of bytes, and opening can be made to fail.
#pragma once
#include "Core/file/IFile.h"
#include "Core/stringtkx.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace test {

class StringFile : public tkx::IFile {
public:
    StringFile() = default;
    explicit StringFile(std::string bytes) : m_bytes(std::move(bytes)), m_mode(tkx::FILE_READ) {}

    const std::string& bytes() const { return m_bytes; }
    // Writes fail once this many bytes were taken in total.
    void FailWritesAfter(size_t bytes) { m_writeLimit = bytes; }
    void FailOpen() { m_failOpen = true; }

    uint32_t GetSize() override { return static_cast<uint32_t>(m_bytes.size()); }
    uint64_t GetTime() override { return 0; }
    tkx::IFile* CreateSameKind() override { return nullptr; }
    uint32_t Read(void* buffer, uint32_t count) override
    {
        const size_t n = std::min<size_t>(count, m_bytes.size() - m_position);
        std::memcpy(buffer, m_bytes.data() + m_position, n);
        m_position += n;
        return static_cast<uint32_t>(n);
    }
    uint32_t Peek(void* buffer, uint32_t count) override
    {
        const size_t n = std::min<size_t>(count, m_bytes.size() - m_position);
        std::memcpy(buffer, m_bytes.data() + m_position, n);
        return static_cast<uint32_t>(n);
    }
    uint32_t Write(const void* buffer, uint32_t count) override
    {
        const size_t n = std::min<size_t>(count, m_writeLimit - std::min(m_writeLimit, m_bytes.size()));
        m_bytes.append(static_cast<const char*>(buffer), n);
        return static_cast<uint32_t>(n);
    }
    int IsEof() override { return m_position >= m_bytes.size(); }
    int GetError() override { return 0; }
    int Flush() override { return 0; }

    int Open(const char*, int mode) override
    {
        if (m_failOpen)
            return 0;
        m_mode = mode;
        if (mode == tkx::FILE_WRITE)
            m_bytes.clear();
        m_position = 0;
        return 1;
    }
    int IsOpen() override { return m_mode >= 0; }
    IFile& ReadFloat(float&) override { return *this; }
    IFile& ReadUInt(uint32_t&) override { return *this; }
    IFile& ReadInt(int32_t&) override { return *this; }
    IFile& ReadToken(CStr&) override { return *this; }
    IFile& WriteFloat(float) override { return *this; }
    IFile& WriteUInt(uint32_t) override { return *this; }
    IFile& WriteInt(int32_t) override { return *this; }
    IFile& WriteText(const char* text) override
    {
        if (text)
            Write(text, static_cast<uint32_t>(std::strlen(text)));
        return *this;
    }
    int ReadLine(CStr&) override { return 0; }
    uint32_t ReadItems(void*, uint32_t, uint32_t) override { return 0; }
    int Seek(int32_t, int) override { return -1; }
    int64_t Tell() override { return static_cast<int64_t>(m_position); }
    int Close() override
    {
        m_mode = -1;
        return 0;
    }

private:
    std::string m_bytes;
    size_t m_position = 0;
    size_t m_writeLimit = std::string::npos;
    int m_mode = -1;
    bool m_failOpen = false;
};

}  // namespace test
