#include "runtime/base/uFiles.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "runtime/base/uConvert.h"
#include "runtime/base/uText.h"
#include "runtime/base/uWindows.h"

namespace {

class TFileHandle {
public:
    TFileHandle(const String& fileName, DWORD access, DWORD sharing, DWORD disposition)
        : FHandle(CreateFileW(Wide(fileName), access, sharing, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;
    ~TFileHandle() {
        if (*this) CloseHandle(FHandle);
    }

    explicit operator bool() const { return FHandle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return FHandle; }

private:
    HANDLE FHandle;
};

bool WriteNewFile(const String& fileName, const String& bytes) {
    const TFileHandle file(fileName, GENERIC_WRITE, 0, CREATE_ALWAYS);
    DWORD written = 0;
    return file && WriteFile(file.Get(), bytes.CStr(), bytes.Length(), &written, nullptr)
        && static_cast<int>(written) == bytes.Length();
}

int FileNameStart(const String& fileName) {
    return std::max({fileName.FindLast("\\"), fileName.FindLast("/"), fileName.FindLast(":")}) + 1;
}

// Windows finds these in every folder, and with any extension.
bool IsDeviceName(const String& name) {
    constexpr std::string_view kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
    const String stem = name.Before(".").Trimmed().Upper();
    if (stem.StartsWith("COM") || stem.StartsWith("LPT")) return stem.Length() == 4 && stem[3] >= '0' && stem[3] <= '9';
    return std::ranges::count(kDevices, stem.View()) > 0;
}

bool IsPlainName(const String& name) {
    const Wide wide(name);
    return FromWide(wide.View()) == name  // broken GBK could hide a separator from us, but not from Windows
        && wide.View().find_first_of(L"<>:\"|?*") == std::wstring_view::npos
        && std::ranges::none_of(wide.View(), [](wchar_t c) { return c < L' '; }) && !name.EndsWith(".")
        && !name.EndsWith(" ")  // Windows drops these, and would open another name
        && !IsDeviceName(name);
}

// Where a key stands among the lines of an INI file, or where it belongs.
struct TIniPlace {
    bool HasSection = false;
    bool HasKey = false;
    size_t Line = 0;
};

TIniPlace FindIniKey(const TStringArray& lines, const String& section, const String& key) {
    TIniPlace place;
    for (size_t i = 0; i < lines.size(); ++i) {
        const String line = lines[i].Trimmed();
        if (line.StartsWith("[")) {
            if (place.HasSection) break;
            place.HasSection = SameText(line.Mid(1).Before("]").Trimmed(), section.Trimmed());
        } else if (place.HasSection && !line.StartsWith(";") && line.Contains("=")
                   && SameText(line.Before("=").Trimmed(), key.Trimmed())) {
            return {true, true, i};
        }
        if (!line.IsEmpty()) place.Line = i + 1;
    }
    return place;
}

bool IsQuoted(const String& value) {
    return value.Length() >= 2 && (value[0] == '"' || value[0] == '\'') && value.EndsWith(value.Left(1));
}

}  // namespace

String ExtractFilePath(const String& fileName) { return fileName.Left(FileNameStart(fileName)); }
String ExtractFileName(const String& fileName) { return fileName.Mid(FileNameStart(fileName)); }

String ChangeFileExt(const String& fileName, const String& extension) {
    const int dot = fileName.FindLast(".");
    return (dot >= FileNameStart(fileName) ? fileName.Left(dot) : fileName) + extension;
}

std::optional<String> PathInside(const String& folder, const String& relative) {
    const String path = relative.Replaced("/", "\\");
    if (path.StartsWith("\\")) return std::nullopt;
    int depth = 0;
    for (const String& name : path.Split("\\")) {
        if (name.IsEmpty() || name == ".") continue;
        depth += name == ".." ? -1 : 1;
        if (depth < 0 || (name != ".." && !IsPlainName(name))) return std::nullopt;
    }
    if (depth == 0) return std::nullopt;
    return folder + path;
}

bool FileExists(const String& fileName) {
    const DWORD attributes = GetFileAttributesW(Wide(fileName));
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const String& folder) {
    const DWORD attributes = GetFileAttributesW(Wide(folder));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool ForceDirectories(const String& folder) {
    if (folder.IsEmpty()) return false;
    if (DirectoryExists(folder)) return true;
    const String parent = ExtractFilePath(folder.Left(folder.Length() - 1));
    if (!parent.IsEmpty()) ForceDirectories(parent);
    return CreateDirectoryW(Wide(folder), nullptr) || DirectoryExists(folder);
}

bool DeleteFile(const String& fileName) { return DeleteFileW(Wide(fileName)); }

bool MoveFileOver(const String& source, const String& target) {
    return MoveFileExW(Wide(source), Wide(target), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED);
}

std::optional<String> ReadFileBytes(const String& fileName) {
    constexpr int kMaxFileSize = INT_MAX / 2;
    const TFileHandle file(fileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           OPEN_EXISTING);
    LARGE_INTEGER size;
    if (!file || !GetFileSizeEx(file.Get(), &size) || size.QuadPart > kMaxFileSize) return std::nullopt;
    String bytes(static_cast<int>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!bytes.IsEmpty() && !ReadFile(file.Get(), bytes.MutableData(), bytes.Length(), &read, nullptr))
        return std::nullopt;
    bytes.SetLength(static_cast<int>(read));
    return bytes;
}

// The bytes go to a file beside the target first, so that a failed write leaves the old content whole.
bool WriteFileBytes(const String& fileName, const String& bytes) {
    ForceDirectories(ExtractFilePath(fileName));
    const String draft = Format("%s.%d.tmp", fileName, GetCurrentThreadId());
    if (WriteNewFile(draft, bytes) && MoveFileOver(draft, fileName)) return true;
    DeleteFile(draft);
    return false;
}

std::optional<uint64_t> GetFileVersion(const String& fileName) {
    const Wide name(fileName);
    std::vector<BYTE> block(GetFileVersionInfoSizeW(name, nullptr));
    VS_FIXEDFILEINFO* info = nullptr;
    UINT size = 0;
    if (block.empty() || !GetFileVersionInfoW(name, 0, static_cast<DWORD>(block.size()), block.data())
        || !VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &size) || size < sizeof *info)
        return std::nullopt;
    return uint64_t{info->dwFileVersionMS} << 32 | info->dwFileVersionLS;
}

// The system's profile functions would read the file in the user's code page, which need not be GBK.
TIniFile::TIniFile(String fileName) : FFileName(std::move(fileName)) {}

String TIniFile::ReadString(const String& section, const String& key) const {
    const TStringArray lines = SplitLines(ReadFileBytes(FFileName).value_or(String()));
    const TIniPlace place = FindIniKey(lines, section, key);
    if (!place.HasKey) return {};
    const String value = lines[place.Line].After("=").Trimmed();
    return IsQuoted(value) ? value.Mid(1, value.Length() - 2) : value;
}

bool TIniFile::WriteString(const String& section, const String& key, const String& value) const {
    if ((section + key + value).View().find_first_of(kLineBreak) != std::string_view::npos || section.Contains("]")
        || key.Contains("=") || key.Trimmed().StartsWith("[") || key.Trimmed().StartsWith(";"))
        return false;
    const auto content = ReadFileBytes(FFileName);
    if (!content && FileExists(FFileName)) return false;

    TStringArray lines = SplitLines(content.value_or(String()));
    const String entry = key + '=' + (IsQuoted(value) || value != value.Trimmed() ? "\"" + value + '"' : value);
    const TIniPlace place = FindIniKey(lines, section, key);
    if (place.HasKey) {
        lines[place.Line] = entry;
    } else if (place.HasSection) {
        lines.insert(lines.begin() + place.Line, entry);
    } else {
        lines.insert(lines.end(), {"[" + section + ']', entry});
    }
    return WriteFileBytes(FFileName, Join(lines, kLineBreak) + kLineBreak);
}
