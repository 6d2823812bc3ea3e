// The national-cryptography certificate library of the reference host. Its answers are those of the host's script;
// the PIN and the password never reach the transcript.
#include <type_traits>

#include "frame/intf/uHostExports.h"
#include "host/libs/uGmScript.h"
#include "host/libs/uTranscript.h"
#include "runtime/base/uConvert.h"

namespace {

int Answer(const char* exportName, int op, const char* account, host::TFieldList fields = {}) {
    host::TFieldList recorded{{"op", IntToStr(op)}, {"account", account}};
    recorded.SetAll(fields);
    host::RecordCall(exportName, std::move(recorded));
    return host::GmScript().AnswerOf(exportName, op);
}

host::TFieldList Holder(int idType, const char* exchange, int kind) {
    return {{"idType", IntToStr(idType)}, {"exchange", exchange}, {"kind", IntToStr(kind)}};
}

// What the two certificate exports are told of the client and the site.
host::TFieldList SiteFields(int idType, const char* exchange, int kind, const char* clientMark, const char* versionMark,
                            const char* secuFlag, int serverId, int branchNo, int useDefaultPin) {
    auto fields = Holder(idType, exchange, kind);
    fields.SetAll({{"clientMark", clientMark},
                   {"versionMark", versionMark},
                   {"secuFlag", secuFlag},
                   {"serverId", IntToStr(serverId)},
                   {"branchNo", IntToStr(branchNo)},
                   {"useDefaultPin", IntToStr(useDefaultPin)}});
    return fields;
}

}  // namespace

extern "C" {

__declspec(dllexport) int GmCheck(int op, int idType, const char* exchange, int kind, const char* account,
                                  int useDefaultPin, const char*, const char* password, const char* gmUrl) {
    host::GmScript().LastPassword = password;
    auto fields = Holder(idType, exchange, kind);
    fields.Set("useDefaultPin", IntToStr(useDefaultPin));
    fields.Set("gmUrl", gmUrl);
    return Answer("GmCheck", op, account, std::move(fields));
}

__declspec(dllexport) int GmSetPin(int op, int idType, const char* exchange, int kind, const char* account,
                                   int useDefaultPin, const char* pin, const char* password, const char*) {
    host::GmScript().LastPassword = password;
    host::GmScript().StoredPin = pin;
    auto fields = Holder(idType, exchange, kind);
    fields.Set("useDefaultPin", IntToStr(useDefaultPin));
    return Answer("GmSetPin", op, account, std::move(fields));
}

__declspec(dllexport) int GmGetPin(int op, int idType, const char* exchange, int kind, const char* account, int,
                                   const char*, const char*, const char*) {
    host::RecordCall("GmGetPin", [&] {
        auto fields = Holder(idType, exchange, kind);
        fields.Set("op", IntToStr(op));
        fields.Set("account", account);
        return fields;
    }());
    return StrToIntDef(host::GmScript().StoredPin, 0);
}

__declspec(dllexport) int GmCert(int op, const char* clientMark, const char* versionMark, const char* secuFlag,
                                 int serverId, int branchNo, int idType, const char* exchange, int kind,
                                 const char* account, int useDefaultPin, const char*, const char* password,
                                 const char*) {
    host::GmScript().LastPassword = password;
    return Answer(
        "GmCert", op, account,
        SiteFields(idType, exchange, kind, clientMark, versionMark, secuFlag, serverId, branchNo, useDefaultPin));
}

__declspec(dllexport) int GmCertStatus(int op, const char* clientMark, const char* versionMark, const char* secuFlag,
                                       int serverId, int branchNo, int idType, const char* exchange, int kind,
                                       const char* account, int useDefaultPin, const char*, const char*, const char*,
                                       char* buffer) {
    buffer[0] = '\0';
    return Answer(
        "GmCertStatus", op, account,
        SiteFields(idType, exchange, kind, clientMark, versionMark, secuFlag, serverId, branchNo, useDefaultPin));
}

__declspec(dllexport) int GmGetDiskInfo(const char* machineCode, const char*, const char*, const char* terminalOs,
                                        const char* computerName, const char*, const char*, const char*, const char*) {
    host::RecordCall("GmGetDiskInfo",
                     {{"machinecode", machineCode}, {"terminal_os", terminalOs}, {"computer_name", computerName}});
    return 0;
}

}  // extern "C"

static_assert(std::is_same_v<decltype(GmCheck), decltype(api::GmCheck)::Function>);
static_assert(std::is_same_v<decltype(GmSetPin), decltype(api::GmSetPin)::Function>);
static_assert(std::is_same_v<decltype(GmGetPin), decltype(api::GmGetPin)::Function>);
static_assert(std::is_same_v<decltype(GmCert), decltype(api::GmCert)::Function>);
static_assert(std::is_same_v<decltype(GmCertStatus), decltype(api::GmCertStatus)::Function>);
static_assert(std::is_same_v<decltype(GmGetDiskInfo), decltype(api::GmGetDiskInfo)::Function>);
