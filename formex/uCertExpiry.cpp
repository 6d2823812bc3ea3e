#include "formex/uCertExpiry.h"

#include "frame/entries/uCertMngEntry.h"
#include "frame/services/uOptions.h"
#include "frame/services/uSystemFunc.h"
#include "runtime/base/uConvert.h"

namespace {

// The payment certificate that the certificate-access library reads.
constexpr intptr_t kPaymentCertificate = 3;
// From this many days on the certificate is not mentioned.
constexpr int kWarningDays = 30;

}  // namespace

void CheckCertExpiry(const Intf<IAccount>& account) {
    const TOptions options = OptionsOf(account);
    if (!options.IsOn("UpdateCertCheck")) return;
    const int days = QNCAEntry().QN_USB_GetValidDays(kPaymentCertificate, {}, {});
    if (days < 0) {
        ShowMsg(mkInformation, "获取证书有效时间失败!" + CertMngEntry().GetCALastError());
    } else if (days == 0) {
        ShowMsg(mkInformation,
                "您的支付中介专用数字证书已过期,请拨打" + options.Text("CertServicePhone") + ",联系澜行客服进行更新!");
    } else if (days < kWarningDays) {
        const String question = "证书即将过期,剩余时间" + IntToStr(days) + "天,是否马上升级?";
        if (ShowMsg(mkQuestion, question) == IDYES) {
            CertMngEntry().DoCertUpdate(account, false, options.Text("UpdateCertAddr"));
        }
    }
}
