// The firm's certificate library of the reference host: it answers the key password of the default client certificate
// that the host's certificates hold, and tells the transcript the time that its request carries.
#include <span>
#include <type_traits>

#include "frame/intf/uHostExports.h"
#include "host/libs/uCertificates.h"
#include "host/libs/uTranscript.h"
#include "runtime/base/uText.h"

namespace {

constexpr char kRequestAddend = 17;  // agreed with the module: each character of the time is raised by it
constexpr size_t kPasswordSize = 32;
constexpr int kDone = 0;
constexpr int kNoPassword = -1;

}  // namespace

extern "C" __declspec(dllexport) int WINAPI getCertinfo(const char* request, char* keyPassword) {
    String time;
    for (const char* character = request; *character != '\0'; ++character) time += char(*character - kRequestAddend);
    host::RecordCall("getCertinfo", {{"time", time}});

    const String& password = host::Certificates().FirmKeyPassword;
    if (password.IsEmpty()) return kNoPassword;
    FillField(std::span(keyPassword, kPasswordSize), password);
    return kDone;
}

static_assert(std::is_same_v<decltype(getCertinfo), decltype(api::getCertinfo)::Function>);
