#include "forms/shared/uLoginProgress.h"

#include <algorithm>
#include <cstring>

#include "runtime/base/uText.h"

namespace {

constexpr size_t kHeaderSize = sizeof(TLoginProgressHeader);
constexpr size_t kProgressPayloadSize = kHeaderSize + sizeof(TLoginProgress);

}  // namespace

// Any program can send the message, so its address is not trusted.
String ReadLoginPayload(const TMessage& message) {
    char bytes[kProgressPayloadSize];
    const size_t size = std::min<size_t>(message.WParam, sizeof bytes);
    const auto* address = reinterpret_cast<const void*>(message.LParam);
    if (!ReadProcessMemory(GetCurrentProcess(), address, bytes, size, nullptr)) return {};
    return String(bytes, static_cast<int>(size));
}

std::optional<TLoginCommand> DecodeLoginPayload(const String& payload) {
    const size_t size = payload.View().size();
    if (size < kHeaderSize) return std::nullopt;
    TLoginProgressHeader header;
    std::memcpy(&header, payload.CStr(), kHeaderSize);
    TLoginCommand command{header.Command, {}};
    if (command.Command != lpcProgress) return command;
    if (size < kProgressPayloadSize) return std::nullopt;
    std::memcpy(&command.Progress, payload.CStr() + kHeaderSize, sizeof command.Progress);
    return command;
}

void ShowProgressRecord(const TLoginProgress& record, TProgressBar& bar, TLabel& status) {
    if (record.Flags & TLoginProgress::kHasPosition) {
        bar.SetPosition(record.Position);
        bar.Refresh();
    }
    if (record.Flags & TLoginProgress::kHasText) ShowStatus(status, FieldText(record.Text));
}

void ShowStatus(TLabel& status, const String& text) {
    status.SetCaption(text);
    status.Refresh();
}
