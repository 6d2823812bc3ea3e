#include "frame/core/uQNHashedStringList.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kBucketCount = 256;

constexpr auto kCrcTable = [] {
    constexpr uint8_t kPolynomial = 0x31;
    std::array<uint8_t, 256> table{};
    for (size_t byte = 0; byte < table.size(); ++byte) {
        auto crc = static_cast<uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit) crc = static_cast<uint8_t>(crc << 1 ^ (crc & 0x80 ? kPolynomial : 0));
        table[byte] = crc;
    }
    return table;
}();

// GBK also has Greek, Cyrillic and full-width letters. One whose capital GBK lacks stays as it is.
String DoubleByteCapital(const String& character) {
    Wide wide(character);
    CharUpperBuffW(wide.Data(), wide.Length());
    const String capital = FromWide(wide.View());
    return CharSize(capital.View(), 0) == 2 ? capital : character;
}

String Capitals(const String& text) {
    String capitals;
    for (int i = 0; i < text.Length(); i = capitals.Length())
        capitals += CharSize(text.View(), i) == 2 ? DoubleByteCapital(text.Mid(i, 2)) : text.Mid(i, 1).Upper();
    return capitals;
}

}  // namespace

TQNStringHash::TQNStringHash(int bucketCount) : FBuckets(std::max(bucketCount, 1)) {}

uint8_t TQNStringHash::HashOf(const String& key) {
    uint8_t hash = 0;
    for (const uint8_t byte : key) hash = kCrcTable[byte ^ hash];
    return hash;
}

void TQNStringHash::Add(const String& key, int value) {
    FBuckets[HashOf(key) % FBuckets.size()].push_front({key, value});
}

const TQNHashItem* TQNStringHash::Find(const String& key) const {
    const auto& chain = FBuckets[HashOf(key) % FBuckets.size()];
    const auto item = std::ranges::find(chain, key, &TQNHashItem::Key);
    return item == chain.end() ? nullptr : &*item;
}

int TQNStringHash::ValueOf(const String& key) const {
    const TQNHashItem* item = Find(key);
    return item ? item->Value : -1;
}

void TQNStringHash::Clear() {
    for (auto& chain : FBuckets) chain.clear();
}

int TQNHashedStringList::IndexOf(const String& text) const {
    const TGuard guard(*this);
    UpdateValueHash();
    return FValueHash.Hash->ValueOf(KeyOf(text));
}

int TQNHashedStringList::IndexOfName(const String& name) const {
    const TGuard guard(*this);
    UpdateNameHash();
    return FNameHash.Hash->ValueOf(KeyOf(name));
}

void TQNHashedStringList::SetCaseSensitive(bool value) {
    const TGuard guard(*this);
    if (value != FCaseSensitive) Invalidate();
    TQNStringList::SetCaseSensitive(value);
}

void TQNHashedStringList::SetNameValueSeparator(char value) {
    const TGuard guard(*this);
    Invalidate();
    TQNStringList::SetNameValueSeparator(value);
}

void TQNHashedStringList::Changed() {
    Invalidate();  // before the event, whose handler may search or throw
    TQNStringList::Changed();
}

void TQNHashedStringList::Invalidate() {
    FValueHash.Valid = false;
    FNameHash.Valid = false;
}

String TQNHashedStringList::KeyOf(const String& text) const { return FCaseSensitive ? text : Capitals(text); }

void TQNHashedStringList::UpdateValueHash() const {
    Rebuild(FValueHash, [](const String& item) { return item; });
}

void TQNHashedStringList::UpdateNameHash() const {
    Rebuild(FNameHash, [this](const String& item) { return NameOf(item); });
}

void TQNHashedStringList::Rebuild(TIndex& index,
                                  const std::function<std::optional<String>(const String&)>& indexedText) const {
    if (index.Valid) return;
    LockHash();
    const Finally unlock([this] { UnlockHash(); });
    if (index.Valid) return;  // another thread was first
    if (!index.Hash) index.Hash.emplace(kBucketCount);
    index.Hash->Clear();
    for (int i = 0; i < GetCount(); ++i)
        if (const auto text = indexedText(Get(i))) index.Hash->Add(KeyOf(*text), i);
    index.Valid = true;
}
