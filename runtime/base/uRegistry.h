// Text values in the registry.
#pragma once

#include "runtime/base/uString.h"
#include "runtime/base/uWindows.h"

// One open key. A key that could not be opened reads as empty and takes no values.
class TRegistryKey {
public:
    enum class Access { Read, Create };

    TRegistryKey(HKEY root, const String& path, Access access);  // a leading backslash is ignored
    TRegistryKey(const TRegistryKey&) = delete;
    TRegistryKey& operator=(const TRegistryKey&) = delete;
    ~TRegistryKey();

    bool IsOpen() const { return FKey != nullptr; }
    String ReadString(const String& name) const;  // empty when missing or not a text
    bool WriteString(const String& name, const String& value);

    static bool Delete(HKEY root, const String& path);  // with all that lies below it

private:
    HKEY FKey = nullptr;
};
