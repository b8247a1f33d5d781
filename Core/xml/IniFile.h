// Settings documents: named sections of named keys with text values, kept as an XML document
//
//     <Ini> <Section name="Video"> <Key name="Width">800</Key> </Section> </Ini>
//
// and read and written through the XML wrapper. Made by Kernel::CreateIniFile and reference
// counted from 0 like the XML objects. Names compare case-sensitively; a missing section or key
// reads as the empty text, and setting one adds what is missing.
#pragma once

class CStr;

namespace tkx {
class IFile;
}

namespace tkx::cmn {

class IniFile {
public:
    virtual ~IniFile() = default;
    virtual int Release() = 0;
    virtual int AddRef() = 0;
    virtual int Reserved(int) = 0;

    // Forwarded to the document.
    virtual bool Load(IFile* file) = 0;
    virtual bool Save(IFile* file) = 0;
    virtual const char* GetErrorText() const = 0;

    // The key's text, owned by the document; "" when the section, the key or its text is missing.
    virtual const char* GetString(const CStr& section, const CStr& key) = 0;
    // atoi of the text.
    virtual int GetInt(const CStr& section, const CStr& key) = 0;
    // The text read as hexadecimal; 0 when it does not parse.
    virtual unsigned GetHex(const CStr& section, const CStr& key) = 0;
    // 0 when the text does not parse.
    virtual float GetFloat(const CStr& section, const CStr& key) = 0;

    virtual void SetString(const CStr& section, const CStr& key, const CStr& value) = 0;
    // "%d".
    virtual void SetInt(const CStr& section, const CStr& key, int value) = 0;
    // "%.3f".
    virtual void SetFloat(const CStr& section, const CStr& key, float value) = 0;
};

}  // namespace tkx::cmn
