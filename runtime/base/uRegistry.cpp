#include "runtime/base/uRegistry.h"

#include "runtime/base/uText.h"

namespace {

String KeyName(const String& path) { return path.StartsWith("\\") ? path.Mid(1) : path; }

}  // namespace

TRegistryKey::TRegistryKey(HKEY root, const String& path, Access access) {
    const Wide name(KeyName(path));
    HKEY key = nullptr;
    const LSTATUS status = access == Access::Read
        ? RegOpenKeyExW(root, name, 0, KEY_READ, &key)
        : RegCreateKeyExW(root, name, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr);
    if (status == ERROR_SUCCESS) FKey = key;
}

TRegistryKey::~TRegistryKey() {
    if (FKey) RegCloseKey(FKey);
}

String TRegistryKey::ReadString(const String& name) const {
    DWORD type = REG_NONE;
    DWORD size = 0;
    const auto query = [&](wchar_t* target) {
        return RegQueryValueExW(FKey, Wide(name), nullptr, &type, reinterpret_cast<BYTE*>(target), &size)
            == ERROR_SUCCESS
            && (type == REG_SZ || type == REG_EXPAND_SZ);
    };
    if (!FKey || !query(nullptr)) return {};
    Wide value(static_cast<int>((size + 1) / sizeof(wchar_t)));  // a stored text need not have a terminator
    return query(value.Data()) ? FromWide(value.Data()) : String();
}

bool TRegistryKey::WriteString(const String& name, const String& value) {
    Wide text(value);
    const DWORD size = (text.Length() + 1) * sizeof(wchar_t);
    return FKey
        && RegSetValueExW(FKey, Wide(name), 0, REG_SZ, reinterpret_cast<BYTE*>(text.Data()), size) == ERROR_SUCCESS;
}

bool TRegistryKey::Delete(HKEY root, const String& path) {
    return RegDeleteTreeW(root, Wide(KeyName(path))) == ERROR_SUCCESS;
}
