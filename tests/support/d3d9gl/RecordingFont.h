// The recording backend's font: creation, DrawTextA, OnLostDevice and OnResetDevice go to the
// call log with their numbers ("DrawTextA(left,top,right,bottom,format,colour)"), the faces and
// the drawn texts to the records below. A scripted D3DXCreateFontA result fails the creation.
#pragma once
#include "platform/d3d9gl/D3DXFont.h"

#include <string>
#include <vector>

namespace testsupport {

class CallLog;

struct RecordedText {
    std::string text;
    RECT rect;
    uint32_t format = 0;
    D3DCOLOR color = 0;
};

struct FontRecords {
    std::vector<std::string> faces;  // of every created font, in order
    std::vector<RecordedText> texts;
    void Clear() { faces.clear(), texts.clear(); }
};

HRESULT CreateRecordingFont(CallLog& log, FontRecords& records, const D3DXFontDescription& description,
                            ID3DXFont** font);

}  // namespace testsupport
