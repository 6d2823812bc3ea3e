#include "process/uConfigFileUpdate.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "frame/core/uSystemConst.h"
#include "frame/entries/uParamEntry.h"
#include "frame/entries/uSecurityEntry.h"
#include "frame/services/uRequest.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uFiles.h"

namespace {

constexpr int64_t kMaxFileSize = 64 << 20;
constexpr char kFieldSeparator = '\x01';
constexpr char kRowSeparator = '\x02';
constexpr char kListMode[] = "1";
constexpr char kDownloadMode[] = "0";

struct TConfigFileUpdate {
    String FileName;
    String LocalPath;
    String TempPath;
    String LocalCrc32;

    // What the server says of the file.
    String UpdateName;
    String UpdatePath;
    int UpdateSize = 0;
    String UpdateInfo;
    String UpdateCrc32;
    bool NeedUpdate = false;
};

using TConfigFiles = std::vector<TConfigFileUpdate>;

String FileCrc32(const String& fileName) { return SecurityEntry().LoadCRC32().Try(&ICRC32::GetFileCRC32, fileName); }

bool IsDownloaded(const TConfigFileUpdate& file) {
    return !file.UpdateCrc32.IsEmpty() && FileExists(file.TempPath)
        && SameText(FileCrc32(file.TempPath), file.UpdateCrc32);
}

// The list can itself arrive from the server, so an entry that points outside the application folder is passed over.
TConfigFiles ConfiguredFiles(const TOptions& options) {
    TConfigFiles files;
    for (const Intf<IConfigItem>& entry : ItemsOf(options.List("ConfigFileUpdate"))) {
        const String name = entry->GetText();
        const auto localPath = PathInside(SystemConst().AppPath(), entry->GetValue("Path"));
        const auto tempPath = PathInside(SystemConst().AppUpdateTempPath(), name + ".tmp");
        if (!localPath || !tempPath) continue;
        files.push_back({name, *localPath, *tempPath, FileExists(*localPath) ? FileCrc32(*localPath) : "0"});
    }
    return files;
}

String FileTable(const TConfigFiles& files) {
    const auto row = [](const String& queryId, const String& name, const String& crc) {
        return queryId + kFieldSeparator + name + kFieldSeparator + crc;
    };
    String table = row("queryid", "filename", "file_crc32");
    for (const TConfigFileUpdate& file : files) (table += kRowSeparator) += row("", file.FileName, file.LocalCrc32);
    return table;
}

TRequest<IConfigFileRequest> NewRequest(TRequestNo number, const char* mode, const String& subPath) {
    TRequest<IConfigFileRequest> request(number, Reset::No);
    if (request) {
        request->SetMode(mode);
        request->SetSubPath(subPath);
    }
    return request;
}

bool AskWhatChanged(TConfigFiles& files, const String& subPath) {
    TRequest request = NewRequest(reqConfigFileList, kListMode, subPath);
    if (!request) return false;
    request->SetFileCount(IntToStr(files.size()));
    request->SetFileTable(FileTable(files));
    if (!request.Run().Executed() || !request->HasAnswer()) return false;

    const int rows = request->GetRowCount();
    for (int row = 1; row <= rows; ++row) {
        const String name = request->GetRowFileName(row);
        const auto file =
            std::ranges::find_if(files, [&](const auto& known) { return SameText(known.FileName, name); });
        if (file == files.end()) continue;
        file->UpdateName = request->GetRowUpdateName(row);
        file->UpdatePath = request->GetRowUpdatePath(row);
        file->UpdateSize = request->GetRowUpdateSize(row);
        file->UpdateInfo = request->GetRowUpdateInfo(row);
        file->UpdateCrc32 = request->GetRowUpdateCrc32(row);
        file->NeedUpdate = request->GetRowNeedUpdate(row) != 0;
    }
    return rows > 0;
}

struct TChunk {
    int Offset;
    String Data;
    int FileSize;
};

// Nothing for a chunk that the server refuses, that leaves a gap, or that does not lie inside a file of a sane size.
std::optional<TChunk> FetchChunk(const TConfigFileUpdate& file, const String& subPath, int offset) {
    TRequest request = NewRequest(reqConfigFileDownload, kDownloadMode, subPath);
    if (!request) return {};
    request->SetFileName(file.FileName);
    if (offset != 0) request->SetFileCrc32(file.UpdateCrc32);
    request->SetOffset(IntToStr(offset));
    if (!request.Run().Executed() || !request->HasAnswer()) return {};
    if (StrToIntDef(request->GetValue("errorno"), 0) != 0 || request->GetEndFlag() == "1") return {};

    const int64_t size = StrToInt64Def(request->GetValue("filesize"), -1);
    const int64_t start = StrToInt64Def(request->GetDataOffset(), -1);
    const int length = request->GetDataLength();
    const String data = request->GetData();
    if (start < 0 || start > offset || length < 0 || length > data.Length()) return {};
    if (size > kMaxFileSize || start + length > size) return {};
    return TChunk{static_cast<int>(start), data.Left(length), static_cast<int>(size)};
}

void Download(const TConfigFileUpdate& file, const String& subPath) {
    String content;
    while (const std::optional<TChunk> chunk = FetchChunk(file, subPath, content.Length())) {
        const int before = content.Length();
        content.SetLength(chunk->Offset);
        content += chunk->Data;
        if (content.Length() == chunk->FileSize) WriteFileBytes(file.TempPath, content);
        if (content.Length() == chunk->FileSize || content.Length() <= before) return;
    }
}

void Install(const TConfigFileUpdate& file) {
    ParamEntry().RemoveDLLParser(file.LocalPath, false);
    MoveFileOver(file.TempPath, file.LocalPath);
}

}  // namespace

void ProcessConfigFileUpdate(TLoginState& state) {
    state.ShowProgress("正在检查配置文件更新...");
    const String subPath = state.Options().Text("ConfigFileUpdateSubPath");
    TConfigFiles files = ConfiguredFiles(state.Options());
    if (files.empty() || !AskWhatChanged(files, subPath)) return;
    std::erase_if(files, [](const TConfigFileUpdate& file) { return !file.NeedUpdate; });

    state.ShowProgress("开始更新配置文件...");
    for (const TConfigFileUpdate& file : files) {
        state.ShowProgress("正在更新配置文件" + file.FileName + "...");
        if (!IsDownloaded(file)) Download(file, subPath);
    }
    for (const TConfigFileUpdate& file : files) {
        if (IsDownloaded(file)) Install(file);
    }
    state.ShowProgress("配置文件更新完成...");
}
