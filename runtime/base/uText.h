// Texts on their way to and from other forms: Win32's wide text, UTF-8, fixed-width fields, lists, addresses.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/base/uString.h"

inline constexpr char kLineBreak[] = "\r\n";

// UTF-16 text for a wide Win32 function, wiped when it goes: SetWindowTextW(handle, Wide(text)).
class Wide {
public:
    explicit Wide(const String& text);
    explicit Wide(int length);  // a zero-filled buffer for Win32 to write into
    Wide(const Wide&) = delete;
    Wide& operator=(const Wide&) = delete;
    ~Wide();

    operator const wchar_t*() const { return FChars.data(); }
    wchar_t* Data() { return FChars.data(); }
    int Length() const { return static_cast<int>(FChars.size()) - 1; }
    std::wstring_view View() const { return {FChars.data(), FChars.size() - 1}; }

private:
    std::vector<wchar_t> FChars;  // with the terminator
};

String FromWide(std::wstring_view text);
String WideToUtf8(std::wstring_view text);  // keeps the characters that GBK lacks
String ToUtf8(const String& text);
String FromUtf8(const String& utf8);

// The text of a fixed-width field: up to its first zero byte, or all of it.
String FieldText(std::span<const char> field);
// Fills a fixed-width field with as many bytes as fit and zeros after them. A full field has no terminator.
void FillField(std::span<char> field, const String& text);

// The bytes of a packed record as a text.
template <class Record>
requires std::is_trivially_copyable_v<Record> String RecordBytes(const Record& record) {
    return String(reinterpret_cast<const char*>(&record), sizeof record);
}

String Join(const TStringArray& pieces, const String& separator);
// Lines end at CR, LF or CR LF. A final break adds no empty line.
TStringArray SplitLines(const String& text);
// Items end at the delimiter or at blanks. Double quotes group an item, and a doubled quote inside them is a quote.
TStringArray SplitDelimited(const String& text, char delimiter = ',');

// Every byte but ASCII letters, digits and "-._~" as %XX.
String PercentEncode(const String& text);
// & < > " ' as XML entities.
String EscapeXml(const String& text);
String EncodeHex(const String& bytes);  // capitals
String EncodeBase64(const String& bytes);
std::optional<String> DecodeBase64(const String& text);  // blanks and line breaks are skipped
