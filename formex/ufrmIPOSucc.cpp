#include "formex/ufrmIPOSucc.h"

#include "frame/services/ufrmMultiLang.h"
#include "runtime/base/uText.h"
#include "runtime/ui/uImage.h"
#include "runtime/ui/uLabel.h"

namespace {

// The square in the picture's top right corner that holds its close mark.
constexpr int kCloseCorner = 40;

class TfrmIPOSucc : public TfrmMultiLang {
public:
    explicit TfrmIPOSucc(TStringArray lines) : TfrmMultiLang("TFRMIPOSUCC"), FLines(std::move(lines)) {
        Image1.OnClick = [this] { Image1Click(); };
    }

protected:
    void DoShow() override {
        TfrmMultiLang::DoShow();
        lblCode.SetCaption(Join(FLines, "\r\n"));
    }

private:
    void Image1Click() {
        POINT at{};
        GetCursorPos(&at);
        at = Image1.ScreenToClient(at);
        if (Width() - kCloseCorner < at.x && at.x < Width() && 0 < at.y && at.y < kCloseCorner) Close();
    }

    TImage& Image1 = Get<TImage>("Image1");
    TLabel& lblCode = Get<TLabel>("lblCode");

    const TStringArray FLines;
};

}  // namespace

void ShowIpoSucc(TStringArray lines) { CreateForm<TfrmIPOSucc>(std::move(lines))->ShowModal(); }
