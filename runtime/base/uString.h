// The long string that host and module exchange: GBK bytes behind one reference-counted pointer.
#pragma once

#include <compare>
#include <string_view>
#include <vector>

enum class Case { Sensitive, Ignore };

// Byte-aligned, so that it can be a field of a packed record.
#pragma pack(push, 1)

// Null when empty, copy-on-write, and free to hold zero bytes. Every buffer is wiped before it is given back, which
// makes this the only string type that may hold a secret.
//
// Positions and lengths count bytes from 0, and are held to the text. Searching, splitting, trimming and case changes
// step over whole characters: the second byte of a double-byte character never matches or changes.
class String {
public:
    static constexpr int kNotFound = -1;

    constexpr String() noexcept = default;
    String(const char* text);  // a null pointer gives the empty text
    String(const char* bytes, int length);
    String(int count, char fill);
    explicit String(std::string_view bytes);
    String(const String& other) noexcept;
    String(String&& other) noexcept;
    String& operator=(const String& other) noexcept;
    String& operator=(String&& other) noexcept;
    ~String();

    int Length() const noexcept;
    bool IsEmpty() const noexcept { return FData == nullptr; }
    bool IsBlank() const noexcept;      // empty once trimmed
    const char* CStr() const noexcept;  // never null, always terminated
    std::string_view View() const noexcept;
    char operator[](int index) const noexcept;  // '\0' outside the text
    const char* begin() const noexcept { return CStr(); }
    const char* end() const noexcept { return CStr() + Length(); }

    // The bytes for writing, after this string has got a buffer of its own. Null when empty.
    char* MutableData();
    void SetLength(int length);  // new bytes are zero
    String& operator+=(const String& tail);
    String& operator+=(char tail);

    String Left(int count) const;
    String Right(int count) const;
    String Mid(int start) const;
    String Mid(int start, int count) const;
    // This text with `count` bytes from `start` on replaced.
    String Spliced(int start, int count, const String& replacement = {}) const;

    // The empty text is never found.
    int Find(const String& part, int from = 0, Case rule = Case::Sensitive) const;
    int FindLast(const String& part) const;
    bool Contains(const String& part, Case rule = Case::Sensitive) const;
    bool StartsWith(const String& head, Case rule = Case::Sensitive) const;
    bool EndsWith(const String& tail, Case rule = Case::Sensitive) const;
    String Before(const String& separator) const;  // the whole text when the separator does not occur
    String After(const String& separator) const;   // empty when the separator does not occur

    String Trimmed() const;  // without blanks and control characters at both ends
    String Lower() const;    // ASCII letters only
    String Upper() const;
    String Replaced(const String& part, const String& replacement, Case rule = Case::Sensitive) const;  // every one
    // The pieces between the separators, empty ones included. The empty text has no pieces.
    std::vector<String> Split(const String& separator) const;

private:
    char* FData = nullptr;  // the first byte; reference count, capacity and length lie before it
};

#pragma pack(pop)

static_assert(sizeof(String) == sizeof(void*));

using TStringArray = std::vector<String>;

String operator+(String head, const String& tail);
String operator+(String head, char tail);
bool operator==(const String& a, const String& b) noexcept;
bool operator==(const String& a, const char* b) noexcept;
std::strong_ordering operator<=>(const String& a, const String& b) noexcept;  // by unsigned bytes

// Comparison that ignores the case of ASCII letters.
bool SameText(const String& a, const String& b);
int CompareText(const String& a, const String& b);

// Bytes in the character that starts at `index`: 2 for a lead byte that has a byte after it, else 1.
int CharSize(std::string_view text, int index) noexcept;
