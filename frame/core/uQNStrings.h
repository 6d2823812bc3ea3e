// What every list of strings can do, whatever its storage: text conversion, searching, copying and batched updates.
#pragma once

#include <atomic>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>

#include "runtime/base/uException.h"
#include "runtime/base/uInterface.h"
#include "runtime/base/uString.h"
#include "runtime/base/uText.h"

class TQNStrings;

class EQNStringListError : public Exception {
public:
    using Exception::Exception;
};

inline constexpr char SListIndexError[] = "List index out of bounds (%d)";
inline constexpr char SSortedListError[] = "Operation not allowed on a sorted list";
inline constexpr char SDuplicateString[] = "The list does not allow duplicates";

// Is told which list it is attached to, and when that ends.
struct IQNStringsAdapter : IUnknown {
    INTERFACE_ID(IUnknown, "d2afc2f2-53e5-439d-886a-8488e51ac467");
    virtual void ReferenceStrings(TQNStrings* list) = 0;
    virtual void ReleaseStrings() = 0;
};

enum class TSeparatorMode { AsciiIgnoreCase, Locale, LocaleIgnoreCase };

// The comparison of the user's locale: below, equal to or above 0.
int CompareByLocale(const String& a, const String& b, Case rule);

// Each string has an object attached, which the list does not own. Every operation runs between Lock and Unlock, and
// one that throws EQNStringListError leaves the list as it was.
class TQNStrings {
public:
    using TFilter = std::function<bool(const TQNStrings& source, int index)>;

    // Holds the lock of a list.
    class [[nodiscard]] TGuard {
    public:
        explicit TGuard(const TQNStrings& list) : FList(list) { FList.Lock(); }
        TGuard(const TGuard&) = delete;
        TGuard& operator=(const TGuard&) = delete;
        ~TGuard() { FList.Unlock(); }

    private:
        const TQNStrings& FList;
    };

    TQNStrings() = default;
    TQNStrings(const TQNStrings&) = delete;
    TQNStrings& operator=(const TQNStrings&) = delete;
    virtual ~TQNStrings();

    [[noreturn]] static void Error(const String& message, int data = 0);

    virtual void Lock() const = 0;
    virtual void Unlock() const = 0;
    virtual bool TryLock() const = 0;
    // The changes between the outermost pair count as one.
    void BeginUpdate();
    void EndUpdate();

    virtual int GetCount() const = 0;
    virtual int GetCapacity() const { return GetCount(); }
    virtual void SetCapacity(int /*capacity*/) {}
    virtual String Get(int index) const = 0;
    virtual void* GetObject(int /*index*/) const { return nullptr; }
    virtual void Put(int index, const String& text);
    virtual void PutObject(int /*index*/, void* /*object*/) {}

    virtual int Add(const String& text);
    virtual int AddObject(const String& text, void* object);
    virtual void AddStringArray(const TStringArray& texts);
    virtual void Insert(int index, const String& text) = 0;
    virtual void InsertObject(int index, const String& text, void* object);
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    virtual void Exchange(int index1, int index2);
    void Move(int curIndex, int newIndex);

    // Each answers -1 when there is no such item.
    virtual int IndexOf(const String& text) const;
    virtual int IndexOfName(const String& name) const;
    int IndexOfObject(const void* object) const;
    bool Equals(const TQNStrings& other) const;  // byte for byte

    void AddStrings(const TQNStrings& source);
    void AddStringsFiltered(const TQNStrings& source, const TFilter& filter);  // an empty filter lets everything pass
    virtual void Assign(const TQNStrings& source);
    void AssignFiltered(const TQNStrings& source, const TFilter& filter);  // keeps this list's case rule and order
    void AssignTo(TStringArray& dest) const;

    String GetTextStr() const;
    int GetTextLength() const;
    std::unique_ptr<char[]> GetText() const;
    // A final break or separator adds no empty item, and an empty one cuts nothing.
    void SetTextStr(const String& text);
    void SetText(const char* text) { SetTextStr(text); }
    void AddText(const String& text);
    void SetTextBySeparator(const String& text, const String& separator, TSeparatorMode mode);

    // Each throws EQNStringListError when the bytes cannot be read or written.
    void LoadFromFile(const String& fileName);
    void LoadFromStream(std::istream& stream);
    void SaveToFile(const String& fileName) const;
    void SaveToStream(std::ostream& stream) const;

    String GetLineBreak() const;
    void SetLineBreak(const String& value);
    char GetNameValueSeparator() const;
    virtual void SetNameValueSeparator(char value);
    bool GetTrailingLineBreak() const;
    void SetTrailingLineBreak(bool value);
    bool GetCaseSensitive() const;
    void SetStringsAdapter(const Intf<IQNStringsAdapter>& adapter);

protected:
    virtual void SetUpdateState(bool /*updating*/) {}
    virtual int CompareStrings(const String& a, const String& b) const;

    bool IsUpdating() const { return FUpdateCount != 0; }
    void CheckIndex(int index) const;
    std::optional<String> NameOf(const String& item) const;  // nothing for an item without the separator

    bool FCaseSensitive = false;

private:
    // How the items read as text.
    struct TTextFormat {
        char NameValueSeparator = '=';
        String LineBreak = kLineBreak;
        bool TrailingLineBreak = true;
    };

    void Update(const std::function<void()>& changes);
    int IndexWhere(const std::function<bool(int index)>& matches) const;
    bool IsSame(const String& a, const String& b) const;

    TTextFormat FFormat;
    std::atomic<int> FUpdateCount = 0;
    Intf<IQNStringsAdapter> FStringsAdapter;
};
