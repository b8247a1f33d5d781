/*
 * Stands in for a real font: it notes each request in the call log and the font records and draws
 * nothing. The font keeps references to both, so they must outlive it. Only creation asks the log
 * for a scripted result.
 */
#include "support/d3d9gl/RecordingFont.h"

#include "platform/d3d9gl/Counted.h"
#include "support/d3d9gl/RecordingDirect3D.h"

#include <cstdlib>
#include <cstring>

namespace testsupport {

namespace {

class RecordingFont final : public d3d9gl::Counted<ID3DXFont> {
public:
    RecordingFont(CallLog& log, FontRecords& records, int lineHeight)
        : m_log(log), m_records(records), m_lineHeight(lineHeight)
    {
    }

    int DrawTextA(ID3DXSprite* sprite, const char* text, int count, RECT* rect, uint32_t format,
                  D3DCOLOR color) override
    {
        // A refused draw returns 0 and leaves no trace in the log or the records.
        if (sprite || !text || !rect)
            return 0;
        m_log.Add("DrawTextA", {uint64_t(rect->left), uint64_t(rect->top), uint64_t(rect->right),
                                uint64_t(rect->bottom), format, color});
        // A negative count takes the text up to its terminator. Otherwise the terminator or count
        // ends it, whichever comes first: "abc" gives "ab" for 2 and "abc" for 10.
        const std::string drawn = count < 0 ? std::string(text) : std::string(text, strnlen(text, size_t(count)));
        m_records.texts.push_back({drawn, *rect, format, color});
        return m_lineHeight;
    }
    HRESULT OnLostDevice() override
    {
        m_log.Add("Font::OnLostDevice", {});
        return D3D_OK;
    }
    HRESULT OnResetDevice() override
    {
        m_log.Add("Font::OnResetDevice", {});
        return D3D_OK;
    }

private:
    CallLog& m_log;
    FontRecords& m_records;
    int m_lineHeight;
};

}  // namespace

HRESULT CreateRecordingFont(CallLog& log, FontRecords& records, const D3DXFontDescription& description,
                            ID3DXFont** font)
{
    // A height of -12 is widened with its sign, so the log holds 2^64 - 12, while the font's line
    // height becomes 12.
    log.Add("D3DXCreateFontA", {uint64_t(int64_t(description.height)), description.width, description.weight,
                                description.mipLevels, description.italic ? 1u : 0u, description.charSet});
    records.faces.push_back(description.faceName);
    const HRESULT result = log.Result("D3DXCreateFontA", D3D_OK);
    if (Failed(result))
        return result;
    *font = new RecordingFont(log, records, std::abs(description.height));
    return D3D_OK;
}

}  // namespace testsupport
