#include "host/libs/uLanguage.h"

#include <algorithm>
#include <set>

#include "frame/intf/uServiceIntf.h"
#include "host/libs/uExport.h"
#include "host/libs/uParams.h"
#include "host/libs/uSession.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uText.h"
#include "runtime/ui/uGraphics.h"

namespace host {
namespace {

struct TLanguageText {
    int Id;
    const char* Wording;
};

constexpr TLanguageText kTexts[] = {
    {txtInformation, "提示"},
    {txtWarning, "警告"},
    {txtQuestion, "确认"},
    {txtSpeedTestFailed, "无法连接服务器（错误码：%s），请检查网络或通讯设置。"},
    {txtNoBusinessKind, "没有可供登录的业务类型，请检查系统配置。"},
    {txtWrongCheckCode, "验证码不正确，请重新输入！"},
    {txtAlreadyLoggedIn, "账号%s已经登录，不能重复登录！"},
    {txtUpdateQuestion, "发现新版本，是否现在升级？"},
    {txtTooManyFailures, "登录失败已达%d次，登录窗口即将关闭。"},
    {txtCheckingService, "正在检查服务..."},
    {txtCloseNoCertRight, "您的账号已开通无证委托，使用证书登录前须先关闭该权限。是否现在关闭？"},
    {txtCertExpiresIn, "您的证书将在%d天后到期，请及时办理延期。"},
    {txtUsbKeyFirstLogin, "这是您首次使用该USB Key登录，请及时修改初始密码。"},
    {txtMobileCertRightOpen, "无证委托权限尚未关闭，不能使用移动证书登录。"},
    {txtFileCertRightOpen, "无证委托权限尚未关闭，不能使用文件证书登录。"},
    {BusinessKindTextIds[bkStock], "普通交易"},
    {BusinessKindTextIds[bkFund], "基金交易"},
    {BusinessKindTextIds[bkFuture], "期货交易"},
    {BusinessKindTextIds[bkRZRQ], "融资融券"},
    {BusinessKindTextIds[bkWJS], "文交所"},
    {BusinessKindTextIds[bkStockQQ], "股票期权"},
    {BusinessKindTextIds[bkQNPass], "通行证"},
    {txtInputRequired, "请输入%s！"},
    {txtStartOrdersQuestion, "确定要启动选中的埋单吗？"},
    {txtSkipOrdersQuestion, "尚有埋单未处理，关闭后这些埋单不会启动。确定要关闭吗？"},
    {txtNoOrderChosen, "请选择需要启动的埋单记录！"},
};

struct TLanguageWindows : std::set<HWND> {};

// The system reads a picture as far as its header says, past the end of a file that was cut short. The runtime's
// decoder checks every size of the header against the file first.
bool IsSoundPicture(const String& file) {
    try {
        return !TBitmap::FromFile(file).IsEmpty();
    } catch (const Exception&) {
        return false;
    }
}

class TLangEngin : public TInterfacedObject<ILangEngin> {
public:
    HBITMAP GetBitmap(const String& name) override {
        const auto file = PathInside(AppFolder() + "Lang\\", name + ".bmp");
        if (!file || !IsSoundPicture(*file)) return nullptr;
        return static_cast<HBITMAP>(
            LoadImageW(nullptr, Wide(*file), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    }
    String GetString(int id) override { return LanguageText(id); }
    void RegisterWindow(HWND window) override { Session<TLanguageWindows>().insert(window); }
    void UnregisterWindow(HWND window) override { Session<TLanguageWindows>().erase(window); }
    String GetLangSuffix() override { return SystemParam()->GetParamValue("LangSuffix"); }
};

void WINAPI LangEngin(Intf<ILangEngin>& engine) { engine = MakeIntf<TLangEngin>(); }
HOST_EXPORT("LangEngin", LangEngin);

}  // namespace

String LanguageText(int id) {
    const auto text = std::ranges::find(kTexts, id, &TLanguageText::Id);
    return text == std::end(kTexts) ? "" : text->Wording;
}

bool IsRegisteredForLanguage(HWND window) { return Session<TLanguageWindows>().contains(window); }

}  // namespace host
