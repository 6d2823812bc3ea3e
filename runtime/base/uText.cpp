#include "runtime/base/uText.h"

#include <algorithm>

#include "runtime/base/uException.h"
#include "runtime/base/uWindows.h"

#include <wincrypt.h>

namespace {

constexpr UINT kGbkCodePage = 936;

int WideLength(UINT codePage, const String& text) {
    return MultiByteToWideChar(codePage, 0, text.CStr(), text.Length(), nullptr, 0);
}

String Narrow(UINT codePage, std::wstring_view text) {
    // Best fit would turn look-alikes into real quotes and path separators.
    const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const auto convert = [&](char* target, int size) {
        return WideCharToMultiByte(codePage, flags, text.data(), static_cast<int>(text.size()), target, size, nullptr,
                                   nullptr);
    };
    String bytes(convert(nullptr, 0), '\0');
    convert(bytes.MutableData(), bytes.Length());
    return bytes;
}

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

bool IsUnreserved(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')
        || std::string_view("-._~").find(c) != std::string_view::npos;
}

// Reads the items of a delimited text from left to right.
class TItemReader {
public:
    TItemReader(const String& text, char delimiter) : FText(text), FDelimiter(delimiter) { SkipBlanks(); }

    bool AtEnd() const { return FAt >= FText.Length(); }

    String ReadItem() {
        const String item = Skip('"') ? ReadQuoted() : ReadBare();
        SkipBlanks();
        return item;
    }

    bool SkipDelimiter() {
        if (!Skip(FDelimiter)) return false;
        SkipBlanks();
        return true;
    }

private:
    String ReadQuoted() {
        String item;
        while (!AtEnd()) {
            if (Skip('"') && FText[FAt] != '"') break;
            TakeChar(item);
        }
        return item;
    }

    String ReadBare() {
        String item;
        while (!AtEnd() && !IsBlank(FText[FAt]) && FText[FAt] != FDelimiter) TakeChar(item);
        return item;
    }

    void TakeChar(String& item) {
        for (int left = CharSize(FText.View(), FAt); left > 0; --left) item += FText[FAt++];
    }

    bool Skip(char c) {
        if (AtEnd() || FText[FAt] != c) return false;
        ++FAt;
        return true;
    }

    void SkipBlanks() {
        while (!AtEnd() && IsBlank(FText[FAt]) && FText[FAt] != FDelimiter) ++FAt;
    }

    String FText;
    char FDelimiter;
    int FAt = 0;
};

}  // namespace

Wide::Wide(const String& text) : Wide(WideLength(kGbkCodePage, text)) {
    MultiByteToWideChar(kGbkCodePage, 0, text.CStr(), text.Length(), Data(), Length());
}

Wide::Wide(int length) : FChars(static_cast<size_t>(std::max(length, 0)) + 1) {}

Wide::~Wide() { SecureZeroMemory(FChars.data(), FChars.size() * sizeof(wchar_t)); }

String FromWide(std::wstring_view text) { return Narrow(kGbkCodePage, text); }
String WideToUtf8(std::wstring_view text) { return Narrow(CP_UTF8, text); }
String ToUtf8(const String& text) { return WideToUtf8(Wide(text).View()); }

String FromUtf8(const String& utf8) {
    Wide wide(WideLength(CP_UTF8, utf8));
    MultiByteToWideChar(CP_UTF8, 0, utf8.CStr(), utf8.Length(), wide.Data(), wide.Length());
    return FromWide(wide.View());
}

String FieldText(std::span<const char> field) {
    return String(field.data(), static_cast<int>(std::ranges::find(field, '\0') - field.begin()));
}

void FillField(std::span<char> field, const String& text) {
    const size_t count = std::min(field.size(), text.View().size());
    std::fill(std::copy_n(text.begin(), count, field.begin()), field.end(), '\0');
}

String Join(const TStringArray& pieces, const String& separator) {
    String text;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) text += separator;
        text += pieces[i];
    }
    return text;
}

// CR and LF are never second bytes, so this goes by bytes and a cut-off character cannot swallow a break.
TStringArray SplitLines(const String& text) {
    TStringArray lines;
    for (std::string_view rest = text.View(); !rest.empty();) {
        const std::string_view line = rest.substr(0, rest.find_first_of(kLineBreak));
        lines.emplace_back(line);
        rest.remove_prefix(line.size());
        if (rest.starts_with('\r')) rest.remove_prefix(1);
        if (rest.starts_with('\n')) rest.remove_prefix(1);
    }
    return lines;
}

TStringArray SplitDelimited(const String& text, char delimiter) {
    TStringArray items;
    for (TItemReader reader(text, delimiter); !reader.AtEnd();) {
        items.push_back(reader.ReadItem());
        if (reader.SkipDelimiter() && reader.AtEnd()) items.emplace_back();
    }
    return items;
}

String PercentEncode(const String& text) {
    String encoded;
    for (const char c : text) encoded += IsUnreserved(c) ? String(1, c) : "%" + EncodeHex(String(1, c));
    return encoded;
}

String EscapeXml(const String& text) {
    String escaped;
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&apos;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

String EncodeHex(const String& bytes) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    String hex;
    for (const unsigned char byte : bytes) {
        hex += kDigits[byte / 16];
        hex += kDigits[byte % 16];
    }
    return hex;
}

String EncodeBase64(const String& bytes) {
    if (bytes.IsEmpty()) return {};
    Wide text((bytes.Length() + 2) / 3 * 4);
    DWORD size = text.Length() + 1;
    if (!CryptBinaryToStringW(reinterpret_cast<const BYTE*>(bytes.CStr()), bytes.Length(),
                              CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF, text.Data(), &size))
        RaiseLastOSError("Base64");
    return FromWide(text.View());
}

std::optional<String> DecodeBase64(const String& text) {
    String digits;
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') digits += c;
    if (digits.IsEmpty()) return String();

    String bytes(digits.Length(), '\0');
    DWORD size = bytes.Length();
    if (!CryptStringToBinaryW(Wide(digits), 0, CRYPT_STRING_BASE64, reinterpret_cast<BYTE*>(bytes.MutableData()), &size,
                              nullptr, nullptr))
        return std::nullopt;
    bytes.SetLength(static_cast<int>(size));
    // The system skips some garbage in silence; a text that does not come back the same was not base64.
    if (EncodeBase64(bytes) != digits) return std::nullopt;
    return bytes;
}
