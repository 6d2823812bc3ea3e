#include "host/libs/uUsageTrack.h"

#include "frame/intf/uHostExports.h"
#include "host/libs/uExport.h"
#include "host/libs/uSession.h"
#include "host/libs/uTranscript.h"
#include "runtime/base/uText.h"

namespace host {
namespace {

int Done(const String& operation, TFieldList arguments = {}) {
    RecordCall(operation, std::move(arguments));
    return 0;
}

int WINAPI Uvt_Track_Init(const char* appPath) { return Done("Uvt_Track_Init", {{"appPath", appPath}}); }

int WINAPI Uvt_Track_CreateTracker() {
    RecordCall("Uvt_Track_CreateTracker");
    return UsageTrack().Tracker;
}

int WINAPI Uvt_Track_SetTrackerOption(int tracker, const char* name, const char* value) {
    const bool secret = SameText(name, "tokenAuth");
    if (secret) UsageTrack().TokenAuth = value;
    return Done("Uvt_Track_SetTrackerOption",
                {{"tracker", IntToStr(tracker)}, {"name", name}, {"value", secret ? "***" : value}});
}

int WINAPI Uvt_Track_SetCustomVariable(int tracker, int index, const char* name, const char* value, int scope) {
    return Done("Uvt_Track_SetCustomVariable",
                {{"tracker", IntToStr(tracker)},
                 {"index", IntToStr(index)},
                 {"name", name},
                 {"value", value},
                 {"scope", IntToStr(scope)}});
}

int WINAPI Uvt_Track_DoTrack(int tracker, void*, int flag, int timeout) {
    return Done("Uvt_Track_DoTrack",
                {{"tracker", IntToStr(tracker)}, {"flag", IntToStr(flag)}, {"timeout", IntToStr(timeout)}});
}

void WINAPI Uvt_Track_SetProxy(const TTrackProxy* proxy) {
    if (!proxy) return;
    UsageTrack().Proxy = *proxy;
    RecordCall("Uvt_Track_SetProxy",
               {{"kind", IntToStr(proxy->Kind)}, {"host", FieldText(proxy->Host)}, {"port", IntToStr(proxy->Port)}});
}

int WINAPI Uvt_Track_DestroyTracker(int tracker) {
    return Done("Uvt_Track_DestroyTracker", {{"tracker", IntToStr(tracker)}});
}

int WINAPI Uvt_Track_Finalize() { return Done("Uvt_Track_Finalize"); }

}  // namespace

TUsageTrack& UsageTrack() { return Session<TUsageTrack>(); }

HOST_EXPORT_API(Uvt_Track_Init);
HOST_EXPORT_API(Uvt_Track_CreateTracker);
HOST_EXPORT_API(Uvt_Track_SetTrackerOption);
HOST_EXPORT_API(Uvt_Track_SetCustomVariable);
HOST_EXPORT_API(Uvt_Track_DoTrack);
HOST_EXPORT_API(Uvt_Track_SetProxy);
HOST_EXPORT_API(Uvt_Track_DestroyTracker);
HOST_EXPORT_API(Uvt_Track_Finalize);

}  // namespace host
