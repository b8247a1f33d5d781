// CStr is the engine's one string class: names, paths, attribute values, console texts and the
// keys of every name-keyed map. It owns a NUL-terminated single-byte buffer from the kernel
// allocator and stores no length. An empty string sits in a small inline buffer and uses no heap;
// a non-empty one owns a heap buffer of 32 * 2^k bytes that doubles as it grows. Because of the
// inline buffer a CStr is copied, never moved bytewise.
#pragma once
#include <cstdint>

class CVector;

class CStr {
public:
    CStr();
    CStr(const char* text);  // null gives the empty inline string; "" reserves a heap buffer
    CStr(const CStr& other);
    // The first length bytes of text (fewer when a terminator comes first).
    CStr(const char* text, int length);
    explicit CStr(char c);
    explicit CStr(int value);
    explicit CStr(unsigned value);
    explicit CStr(unsigned long value);
    explicit CStr(int64_t value);
    explicit CStr(float value);  // three decimals
    explicit CStr(const CVector& v);  // "x y z", three decimals each
    ~CStr();

    CStr& operator=(const CStr& other);
    CStr& operator+=(const CStr& other);

    // Makes room for n bytes and empties the string; never shrinks the buffer. False when the
    // allocator refuses the size (the string is then empty and keeps its old buffer).
    bool Reserve(int n);
    // Frees the heap buffer and returns to the empty inline string.
    void FreeBuffer();

    const char* c_str() const { return m_charPtr ? m_charPtr : ""; }
    // The writable buffer, for filling a string after Reserve (capacity bytes).
    char* GetBuffer() { return m_charPtr; }
    int Length() const;
    bool IsEmpty() const;
    // Size of the heap buffer; 0 while the inline buffer is used.
    int GetCapacity() const { return m_capacity; }
    bool IsInline() const { return m_charPtr == m_inline; }
    char operator[](int index) const { return m_charPtr[index]; }

    // strcmp-like, bytes unsigned, null equal to "": -1, 0 or 1.
    static int Compare(const char* a, const char* b);
    bool Equals(const CStr& other) const { return Compare(m_charPtr, other.m_charPtr) == 0; }

    // Index of c at or after start, counted from start; -1 when absent.
    int Find(char c, int start = 0) const;
    // Index of the last c from the beginning; -1 when absent.
    int ReverseFind(char c) const;
    // Characters from start up to the first one of the set; -1 when none or start is outside.
    int FindOneOf(const char* set, int start = 0) const;
    // Index of the pattern at or after start, counted from the beginning; -1 when absent.
    int FindStr(const char* pattern, int start = 0) const;

    // count characters from pos; -1 means up to the end.
    CStr SubStr(int pos, int count = -1) const;
    void SubStr(CStr& out, int pos, int count) const;
    // Removes count characters at idx; returns the new length.
    int Delete(int idx, int count);

    // Lower-cases in place with the engine's case table; the locale argument is kept for callers.
    void MakeLower(int locale = -1);
    // '\' -> '/', then lower case.
    void NormalizePathSlashes();
    // '/' -> '\', then lower case.
    void NormalizeBackslashPath();

    // printf into a 1024-byte buffer (at most 1023 characters); returns the length.
    int Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The leading decimal integer; 0 when the text does not start with one.
    int ToInt() const;

private:
    void TakePrinted(const char* text);
    bool Grow(int bytesNeeded, bool keepText);
    static int64_t TargetCapacity(int current, int bytesNeeded);

    char* m_charPtr;
    int32_t m_capacity;
    char m_inline[4];
};

CStr operator+(const CStr& left, const CStr& right);
CStr FormatStr(const char* format, ...) __attribute__((format(printf, 1, 2)));

inline bool operator==(const CStr& a, const CStr& b) { return CStr::Compare(a.c_str(), b.c_str()) == 0; }
inline bool operator==(const CStr& a, const char* b) { return CStr::Compare(a.c_str(), b) == 0; }
inline bool operator!=(const CStr& a, const CStr& b) { return !(a == b); }
inline bool operator!=(const CStr& a, const char* b) { return !(a == b); }
inline bool operator<(const CStr& a, const CStr& b) { return CStr::Compare(a.c_str(), b.c_str()) < 0; }
inline bool operator>(const CStr& a, const CStr& b) { return CStr::Compare(a.c_str(), b.c_str()) > 0; }
inline bool operator<=(const CStr& a, const CStr& b) { return CStr::Compare(a.c_str(), b.c_str()) <= 0; }
inline bool operator>=(const CStr& a, const CStr& b) { return CStr::Compare(a.c_str(), b.c_str()) >= 0; }
