#include "forms/shared/uCheckCode.h"

#include "frame/services/uControlFunc.h"
#include "frame/services/uSecrets.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uSystem.h"

namespace {

constexpr int kLowestCode = 1001;
constexpr int kHighestCode = 9999;

}  // namespace

String DrawNewCheckCode(TImage& image, const TCheckCodeStyle& style) {
    String code = IntToStr(kLowestCode + Random(kHighestCode - kLowestCode + 1));
    if (!style.KeepFours) code = code.Replaced("4", "6");
    image.SetVisible(true);
    DrawVerifyCode(image, code, style.BackColor, style.LineCount);
    return code;
}

void TCheckCode::Renew(TImage& image, const TCheckCodeStyle& style) {
    FCipher = ToMemoryForm(DrawNewCheckCode(image, style));
}

bool TCheckCode::Matches(const String& typed) const { return !typed.IsEmpty() && typed == FromMemoryForm(FCipher); }
