#include "runtime/base/uString.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <new>
#include <stdexcept>

#include "runtime/base/uWindows.h"

namespace {

// What lies before the bytes of a string. The bytes from Length to Capacity, and one more, are always zero.
struct THeader {
    std::atomic<int> References;
    int Capacity;
    int Length;
};

constexpr int kMaxLength = INT_MAX - sizeof(THeader) - 1;

THeader& HeaderOf(char* data) { return reinterpret_cast<THeader*>(data)[-1]; }

int CheckedLength(unsigned long long length) {
    if (length > kMaxLength) throw std::length_error("String too long");
    return static_cast<int>(length);
}

char* Allocate(std::string_view bytes, int capacity) {
    void* block = ::operator new(sizeof(THeader) + CheckedLength(capacity) + 1);
    char* data = reinterpret_cast<char*>(new (block) THeader{1, capacity, static_cast<int>(bytes.size())} + 1);
    std::fill(std::copy(bytes.begin(), bytes.end(), data), data + capacity + 1, '\0');
    return data;
}

char* Share(char* data) {
    if (data) HeaderOf(data).References.fetch_add(1, std::memory_order_relaxed);
    return data;
}

void Release(char* data) {
    if (!data || HeaderOf(data).References.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    SecureZeroMemory(&HeaderOf(data), sizeof(THeader) + HeaderOf(data).Length);
    ::operator delete(&HeaderOf(data));
}

bool IsShared(char* data) { return HeaderOf(data).References.load(std::memory_order_acquire) > 1; }

bool IsLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }
bool IsBlankByte(unsigned char byte) { return byte <= ' '; }
char UpperLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char LowerLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A character ends at every byte that cannot lead, so the run of possible lead bytes before `index` decides.
bool IsCharBoundary(std::string_view text, int index) {
    if (index >= std::ssize(text)) return true;
    int start = index;
    while (start > 0 && IsLeadByte(text[start - 1])) --start;
    return (index - start) % 2 == 0;
}

// The character at `index` as one number. Numbers order as the bytes do.
int CharCode(std::string_view text, int index, Case rule) {
    const auto first = static_cast<unsigned char>(rule == Case::Ignore ? UpperLetter(text[index]) : text[index]);
    return first << 9 | (CharSize(text, index) == 2 ? 0x100 | static_cast<unsigned char>(text[index + 1]) : 0);
}

int Compare(std::string_view a, std::string_view b, Case rule) {
    for (int i = 0; i < std::ssize(a) && i < std::ssize(b); i += CharSize(a, i)) {
        const int difference = CharCode(a, i, rule) - CharCode(b, i, rule);
        if (difference != 0) return difference < 0 ? -1 : 1;
    }
    return (a.size() > b.size()) - (a.size() < b.size());
}

String WithLettersChanged(String text, char (*change)(char)) {
    char* data = text.MutableData();
    const std::string_view view = text.View();
    for (int i = 0; i < std::ssize(view); i += CharSize(view, i)) data[i] = change(data[i]);
    return text;
}

// Knuth-Morris-Pratt search over whole characters: linear whatever the texts are.
class TSearch {
public:
    TSearch(const String& part, Case rule) : FPart(part.View()), FRule(rule), FFallback(FPart.size() + 1) {
        int matched = 0;
        for (int i = CharSize(FPart, 0); i < std::ssize(FPart); i += CharSize(FPart, i)) {
            matched = Extend(matched, FPart, i);
            FFallback[i + CharSize(FPart, i)] = matched;
        }
    }

    int First(std::string_view text, int from) const { return Scan(text, from, true); }
    int Last(std::string_view text) const { return Scan(text, 0, false); }

private:
    int Scan(std::string_view text, int from, bool stopAtFirst) const {
        int found = String::kNotFound;
        if (FPart.empty()) return found;
        for (int i = from, matched = 0; i < std::ssize(text); i += CharSize(text, i)) {
            matched = Extend(matched, text, i);
            if (matched < std::ssize(FPart)) continue;
            found = i + CharSize(text, i) - matched;
            if (stopAtFirst) break;
            matched = FFallback[matched];
        }
        return found;
    }

    // How many bytes of the part match once the character at `index` follows `matched` matching ones.
    int Extend(int matched, std::string_view text, int index) const {
        const int code = CharCode(text, index, FRule);
        while (CharCode(FPart, matched, FRule) != code) {
            if (matched == 0) return 0;
            matched = FFallback[matched];
        }
        return matched + CharSize(text, index);
    }

    std::string_view FPart;
    Case FRule;
    std::vector<int> FFallback;  // by bytes matched: the longest shorter match that they end in
};

}  // namespace

String::String(const char* text) : String(std::string_view(text ? text : "")) {}

String::String(const char* bytes, int length)
    : String(bytes && length > 0 ? std::string_view(bytes, length) : std::string_view()) {}

String::String(int count, char fill) {
    SetLength(count);
    std::fill_n(FData, Length(), fill);
}

String::String(std::string_view bytes)
    : FData(bytes.empty() ? nullptr : Allocate(bytes, CheckedLength(bytes.size()))) {}

String::String(const String& other) noexcept : FData(Share(other.FData)) {}

// FData may be misaligned, so no reference is ever bound to it: hence no std::exchange and no std::swap.
String::String(String&& other) noexcept : FData(other.FData) { other.FData = nullptr; }

String& String::operator=(const String& other) noexcept { return *this = String(other); }

String& String::operator=(String&& other) noexcept {
    char* taken = other.FData;
    other.FData = nullptr;
    Release(FData);
    FData = taken;
    return *this;
}

String::~String() { Release(FData); }

int String::Length() const noexcept { return FData ? HeaderOf(FData).Length : 0; }
bool String::IsBlank() const noexcept { return std::all_of(begin(), end(), IsBlankByte); }
const char* String::CStr() const noexcept { return FData ? FData : ""; }
std::string_view String::View() const noexcept { return {begin(), end()}; }
char String::operator[](int index) const noexcept { return index >= 0 && index < Length() ? FData[index] : '\0'; }

char* String::MutableData() {
    if (FData && IsShared(FData)) *this = String(View());
    return FData;
}

void String::SetLength(int length) {
    if (length <= 0) {
        *this = String();
        return;
    }
    const int oldLength = Length();
    if (!FData || IsShared(FData) || length > HeaderOf(FData).Capacity) {
        // Growing by half keeps a run of appends linear.
        const int roomy = length > oldLength ? oldLength + std::min(oldLength / 2, kMaxLength - oldLength) : 0;
        char* data = Allocate(View().substr(0, length), std::max(length, roomy));
        Release(FData);
        FData = data;
    } else if (length < oldLength) {
        SecureZeroMemory(FData + length, oldLength - length);
    }
    HeaderOf(FData).Length = length;
}

String& String::operator+=(const String& tail) {
    if (IsEmpty()) return *this = tail;
    const int oldLength = Length();
    const int added = tail.Length();
    if (added == 0) return *this;
    SetLength(CheckedLength(0ULL + oldLength + added));
    std::memcpy(FData + oldLength, tail.FData, added);  // read only now: the tail may be this very string
    return *this;
}

String& String::operator+=(char tail) {
    SetLength(Length() + 1);
    FData[Length() - 1] = tail;
    return *this;
}

String String::Left(int count) const { return Mid(0, count); }
String String::Right(int count) const { return Mid(Length() - std::clamp(count, 0, Length())); }
String String::Mid(int start) const { return Mid(start, Length()); }

String String::Mid(int start, int count) const {
    start = std::clamp(start, 0, Length());
    count = std::clamp(count, 0, Length() - start);
    return count == Length() ? *this : String(CStr() + start, count);
}

String String::Spliced(int start, int count, const String& replacement) const {
    start = std::clamp(start, 0, Length());
    return Left(start) + replacement + Mid(start + std::clamp(count, 0, Length() - start));
}

int String::Find(const String& part, int from, Case rule) const {
    from = std::clamp(from, 0, Length());
    return TSearch(part, rule).First(View(), IsCharBoundary(View(), from) ? from : from + 1);
}

int String::FindLast(const String& part) const { return TSearch(part, Case::Sensitive).Last(View()); }
bool String::Contains(const String& part, Case rule) const { return Find(part, 0, rule) != kNotFound; }

bool String::StartsWith(const String& head, Case rule) const {
    return Compare(View().substr(0, head.Length()), head.View(), rule) == 0 && IsCharBoundary(View(), head.Length());
}

bool String::EndsWith(const String& tail, Case rule) const {
    const int start = Length() - tail.Length();
    return start >= 0 && Compare(View().substr(start), tail.View(), rule) == 0 && IsCharBoundary(View(), start);
}

String String::Before(const String& separator) const {
    const int at = Find(separator);
    return at == kNotFound ? *this : Left(at);
}

String String::After(const String& separator) const {
    const int at = Find(separator);
    return at == kNotFound ? String() : Mid(at + separator.Length());
}

String String::Trimmed() const {
    const int start = static_cast<int>(std::find_if_not(begin(), end(), IsBlankByte) - begin());
    int stop = Length();
    while (stop > start && IsBlankByte(FData[stop - 1]) && IsCharBoundary(View(), stop - 1)) --stop;
    return Mid(start, stop - start);
}

String String::Lower() const { return WithLettersChanged(*this, LowerLetter); }
String String::Upper() const { return WithLettersChanged(*this, UpperLetter); }

String String::Replaced(const String& part, const String& replacement, Case rule) const {
    const TSearch search(part, rule);
    String result;
    int start = 0;
    for (int at; (at = search.First(View(), start)) != kNotFound; start = at + part.Length()) {
        result += Mid(start, at - start);
        result += replacement;
    }
    return std::move(result) + Mid(start);
}

std::vector<String> String::Split(const String& separator) const {
    std::vector<String> pieces;
    if (IsEmpty()) return pieces;
    const TSearch search(separator, Case::Sensitive);
    int start = 0;
    for (int at; (at = search.First(View(), start)) != kNotFound; start = at + separator.Length())
        pieces.push_back(Mid(start, at - start));
    pieces.push_back(Mid(start));
    return pieces;
}

String operator+(String head, const String& tail) { return std::move(head += tail); }
String operator+(String head, char tail) { return std::move(head += tail); }
bool operator==(const String& a, const String& b) noexcept { return a.View() == b.View(); }
bool operator==(const String& a, const char* b) noexcept { return a.View() == (b ? b : ""); }
std::strong_ordering operator<=>(const String& a, const String& b) noexcept { return a.View() <=> b.View(); }

bool SameText(const String& a, const String& b) { return a.Length() == b.Length() && CompareText(a, b) == 0; }
int CompareText(const String& a, const String& b) { return Compare(a.View(), b.View(), Case::Ignore); }

int CharSize(std::string_view text, int index) noexcept {
    return index >= 0 && index < std::ssize(text) - 1 && IsLeadByte(text[index]) ? 2 : 1;
}
