#include "formex/ufrmIPOApplyInfo.h"

#include "forms/shared/uWindowChrome.h"
#include "frame/services/ufrmMultiLang.h"
#include "runtime/base/uText.h"
#include "runtime/ui/uLabel.h"
#include "runtime/ui/uPanels.h"

namespace {

constexpr int kCornerEllipse = 20;

class TfrmIPOApplyInfo : public TfrmMultiLang {
public:
    TfrmIPOApplyInfo(String amount, TStringArray lines)
        : TfrmMultiLang("TFRMIPOAPPLYINFO"), FLines(std::move(lines)), FAmount(std::move(amount)) {
        // The runtime keeps the region to the window's size, as Panel1 follows it.
        SetRoundCorners(kCornerEllipse, kCornerEllipse);
        EnableDragging({&Panel1, &Get<TLabel>("lblTitle"), &lblCode, &Get<TLabel>("lblReminder")});
        Panel2.OnClick = [this] { Close(); };
        Panel2.OnMouseEnter = [this] { Panel2.SetFontColor(clNavy); };
        Panel2.OnMouseLeave = [this] { Panel2.SetFontColor(clHotLight); };
    }

protected:
    void DoShow() override {
        TfrmMultiLang::DoShow();
        TStringArray text{"缺少金额：" + FAmount + "元"};
        text.insert(text.end(), FLines.begin(), FLines.end());
        lblCode.SetCaption(Join(text, "\r\n"));
    }

private:
    TPanel& Panel1 = Get<TPanel>("Panel1");
    TPanel& Panel2 = Get<TPanel>("Panel2");
    TLabel& lblCode = Get<TLabel>("lblCode");

    const TStringArray FLines;
    const String FAmount;
};

}  // namespace

void ShowIpoApplyInfo(const String& amount, TStringArray lines) {
    CreateForm<TfrmIPOApplyInfo>(amount, std::move(lines))->ShowModal();
}
