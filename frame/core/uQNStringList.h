// Lists of strings with storage of their own: one for a single thread, and one that threads can share.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "frame/core/uQNStrings.h"

struct TQNStringItem {
    String Text;
    void* Object = nullptr;
};

// What a sorted list does with a string that it already holds.
enum class TDuplicates : uint8_t { Ignore, Accept, Error };

class TQNStringList : public TQNStrings {
public:
    using TCompare = std::function<int(const TQNStringList& list, int index1, int index2)>;

    std::function<void(TQNStringList&)> OnChanging;
    std::function<void(TQNStringList&)> OnChange;

    void Lock() const override {}
    void Unlock() const override {}
    bool TryLock() const override { return true; }

    int GetCount() const override { return FCount; }
    int GetCapacity() const override { return FCapacity; }
    void SetCapacity(int capacity) override;  // never below the count
    String Get(int index) const override;
    void* GetObject(int index) const override;
    void Put(int index, const String& text) override;
    void PutObject(int index, void* object) override;

    int Add(const String& text) override { return AddObject(text, nullptr); }
    int AddObject(const String& text, void* object) override;
    // These two append at the end, also to a sorted list.
    void AddStringArray(const TStringArray& texts) override;
    void AddEmpty(int count);
    void Insert(int index, const String& text) override { InsertObject(index, text, nullptr); }
    void InsertObject(int index, const String& text, void* object) override;
    void Delete(int index) override;
    void Clear() override;
    void Exchange(int index1, int index2) override;
    void Assign(const TQNStrings& source) override;

    virtual void SetCaseSensitive(bool value);
    int IndexOf(const String& text) const override;
    // Searches a list that is in order. `index` is where the text is, or where it belongs.
    bool Find(const String& text, int& index) const;

    static int CompareItems(const TQNStringList& list, int index1, int index2);
    void Sort() { CustomSort(nullptr); }
    void CustomSort(const TCompare& compare);  // an empty comparison means the list's own

protected:
    void SetUpdateState(bool updating) override;
    virtual void Changing();
    virtual void Changed();
    virtual void InsertItem(int index, const String& text, void* object);

    // For a descendant that keeps itself in order. Assign passes them on.
    bool FSorted = false;
    TDuplicates FDuplicates = TDuplicates::Ignore;
    TCompare FSortCompare = CompareItems;

private:
    void CheckUnsorted() const;
    void Grow();

    std::vector<TQNStringItem> FList;
    std::atomic<int> FCount = 0;  // the size of FList, for reading without the lock
    std::atomic<int> FCapacity = 0;
};

class TQNSafeStringList : public TQNStringList {
public:
    void Lock() const override { FMutex.lock(); }
    void Unlock() const override { FMutex.unlock(); }
    bool TryLock() const override { return FMutex.try_lock(); }

private:
    mutable std::recursive_mutex FMutex;
};
