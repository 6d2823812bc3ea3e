// Lists of strings that find a value or a name through a hash index, which the first search after a change rebuilds.
#pragma once

#include <atomic>
#include <cstdint>
#include <forward_list>
#include <mutex>
#include <optional>
#include <vector>

#include "frame/core/uQNStringList.h"

struct TQNHashItem {
    String Key;
    int Value;
};

// A chained hash table from byte strings to numbers.
class TQNStringHash {
public:
    explicit TQNStringHash(int bucketCount);

    static uint8_t HashOf(const String& key);  // CRC-8
    void Add(const String& key, int value);    // hides an earlier item with the same key
    const TQNHashItem* Find(const String& key) const;
    int ValueOf(const String& key) const;  // -1 for a key that is not there
    void Clear();

private:
    std::vector<std::forward_list<TQNHashItem>> FBuckets;
};

// Among equal items, a search finds the last.
class TQNHashedStringList : public TQNStringList {
public:
    int IndexOf(const String& text) const override;
    int IndexOfName(const String& name) const override;
    void SetCaseSensitive(bool value) override;
    void SetNameValueSeparator(char value) override;

protected:
    void Changed() override;
    virtual void LockHash() const { Lock(); }
    virtual void UnlockHash() const { Unlock(); }

private:
    struct TIndex {
        std::optional<TQNStringHash> Hash;
        std::atomic<bool> Valid = false;
    };

    void UpdateValueHash() const;
    void UpdateNameHash() const;
    void Rebuild(TIndex& index, const std::function<std::optional<String>(const String& item)>& indexedText) const;
    void Invalidate();
    String KeyOf(const String& text) const;

    mutable TIndex FValueHash;
    mutable TIndex FNameHash;
};

// Threads may search this list at the same time. Changing it needs a lock of the caller's.
class TQNHashedStringListEx : public TQNHashedStringList {
protected:
    void LockHash() const override { FHashMutex.lock(); }
    void UnlockHash() const override { FHashMutex.unlock(); }

private:
    mutable std::mutex FHashMutex;
};
