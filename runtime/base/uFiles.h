// File names and files.
#pragma once

#include <cstdint>
#include <optional>

#include "runtime/base/uString.h"

String ExtractFilePath(const String& fileName);  // up to and with the last "\", "/" or ":"; empty when there is none
String ExtractFileName(const String& fileName);
String ChangeFileExt(const String& fileName, const String& extension);  // the extension with its dot, or empty

// `folder` (with its trailing backslash) + `relative`, for a relative name that comes from outside. Nothing when the
// name is empty or absolute, would leave the folder, names a device or a stream, or holds a character that no file
// name can.
std::optional<String> PathInside(const String& folder, const String& relative);

bool FileExists(const String& fileName);  // false for a folder
bool DirectoryExists(const String& folder);
bool ForceDirectories(const String& folder);  // creates it with its missing parents
bool DeleteFile(const String& fileName);
bool MoveFileOver(const String& source, const String& target);  // replaces an existing target

std::optional<String> ReadFileBytes(const String& fileName);
bool WriteFileBytes(const String& fileName, const String& bytes);  // creates missing folders

// The fixed file version of a program or library: the most significant double word in the upper half.
std::optional<uint64_t> GetFileVersion(const String& fileName);

// A GBK file of [sections] and key=value lines.
class TIniFile {
public:
    explicit TIniFile(String fileName);
    String ReadString(const String& section, const String& key) const;  // empty when missing
    bool WriteString(const String& section, const String& key, const String& value) const;

private:
    String FFileName;
};
