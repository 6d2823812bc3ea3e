// The login-progress message, with which the host drives a login window.
#pragma once

#include <optional>

#include "frame/intf/uGlobalStruct.h"
#include "runtime/ui/uLabel.h"
#include "runtime/ui/uProgressBar.h"

struct TLoginCommand {
    TLoginProgressCmd Command;
    TLoginProgress Progress;  // of lpcProgress
};

// As much of the message's payload as any command uses. Empty when it cannot be read.
String ReadLoginPayload(const TMessage& message);
// Nothing for a payload that is too short for its header or its progress record.
std::optional<TLoginCommand> DecodeLoginPayload(const String& payload);

void ShowProgressRecord(const TLoginProgress& record, TProgressBar& bar, TLabel& status);
// Paints at once, since the caller is usually about to wait for a server.
void ShowStatus(TLabel& status, const String& text);
