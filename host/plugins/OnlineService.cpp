// The online-service library: opens the broker's customer service. Here it only tells the transcript that it was asked.
#include "host/libs/uTranscript.h"
#include "runtime/base/uWindows.h"

extern "C" __declspec(dllexport) void WINAPI CallLvOnlineService(const char* reserved, const char* title) {
    host::RecordCall("CallLvOnlineService", {{"reserved", reserved}, {"title", title}});
}
