// The system-API library's soft keyboard: a secret is clicked together from keys in a random order.
#include <algorithm>

#include "frame/intf/uHostExports.h"
#include "host/libs/uExport.h"
#include "host/libs/uUser.h"
#include "runtime/ui/uButtons.h"
#include "runtime/ui/uEdit.h"

namespace host {
namespace {

constexpr char kCaption[] = "软键盘";
constexpr int kMargin = 6;
constexpr int kKeySize = 26;
constexpr int kColumns = 14;
constexpr int kCommandWidth = 2 * kKeySize;

String ShuffledKeys(const String& allowedChars) {
    String keys;
    for (char key = '!'; key <= '~'; ++key) {
        if (allowedChars.IsEmpty() || allowedChars.Contains(String(1, key))) {
            keys = keys.Spliced(Random(keys.Length() + 1), 0, String(1, key));
        }
    }
    return keys;
}

// A key is named "key" and the code of its character.
class TfrmSoftKeyboard : public TForm {
public:
    TfrmSoftKeyboard(const String& allowedChars, const String& secret, int maxLength) : FMaxLength(maxLength) {
        SetName("frmSoftKeyboard");
        SetCaption(kCaption);
        SetBorderStyle(bsToolWindow);
        FStars.SetReadOnly(true);
        FStars.TabStop = false;
        FStars.SetBounds(kMargin, kMargin + 2, kColumns * kKeySize - 3 * kCommandWidth - kMargin, kKeySize - 4);
        SetSecret(secret);

        AddCommand("btnBack", "退格", 3).OnClick = [this] { SetSecret(FSecret.Left(FSecret.Length() - 1)); };
        TButton& ok = AddCommand("btnOk", "确定", 2);
        ok.ModalResult = mrOk;
        ok.Default = true;
        TButton& cancel = AddCommand("btnCancel", "取消", 1);
        cancel.ModalResult = mrCancel;
        cancel.Cancel = true;
        ok.SetFocus();

        const String keys = ShuffledKeys(allowedChars);
        for (int i = 0; i < keys.Length(); ++i) AddKey(keys[i], i);
        const int rows = 1 + (keys.Length() + kColumns - 1) / kColumns;
        SetClientSize(kColumns * kKeySize + 2 * kMargin, rows * kKeySize + 3 * kMargin);
    }

    const String& Secret() const { return FSecret; }

private:
    TButton& AddCommand(const String& name, const String& caption, int placeFromRight) {
        TButton& button = Add<TButton>(name);
        button.SetCaption(caption);
        button.SetBounds(kMargin + kColumns * kKeySize - placeFromRight * kCommandWidth, kMargin, kCommandWidth,
                         kKeySize);
        return button;
    }

    void AddKey(char key, int place) {
        TSpeedButton& button = Add<TSpeedButton>(Format("key%d", int{key}));
        button.SetCaption(String(1, key));
        button.SetBounds(kMargin + place % kColumns * kKeySize, 2 * kMargin + (1 + place / kColumns) * kKeySize,
                         kKeySize, kKeySize);
        button.OnClick = [this, key] {
            if (FMaxLength == 0 || FSecret.Length() < FMaxLength) SetSecret(FSecret + key);
        };
    }

    void SetSecret(const String& secret) {
        FSecret = secret;
        FStars.SetText(String(secret.Length(), '*'));
    }

    TEdit& FStars = Add<TEdit>("edtStars");
    String FSecret;
    int FMaxLength;
};

std::optional<String> AskPerson(POINT at, const String& allowedChars, const String& secret, int maxLength) {
    const auto keyboard = CreateForm<TfrmSoftKeyboard>(allowedChars, secret, maxLength);
    keyboard->SetLeft(std::min<int>(at.x, GetSystemMetrics(SM_CXSCREEN) - keyboard->Width()));
    keyboard->SetTop(std::min<int>(at.y + kKeySize, GetSystemMetrics(SM_CYSCREEN) - keyboard->Height()));
    if (keyboard->ShowModal() != mrOk) return std::nullopt;
    return keyboard->Secret();
}

// The holder gets the secret, and the edit a star for each of its characters.
void WINAPI SoftKeyBoardInputN(int left, int right, int top, TEdit* edit, const Intf<IEncodeInfo>& holder,
                               const String& allowedChars) {
    if (!holder) return;
    const TWeak<TEdit> target = edit;
    TDialog dialog{.Name = "SoftKeyBoardInputN",
                   .Caption = kCaption,
                   .Text = kCaption,
                   .Details = {{"left", IntToStr(left)},
                               {"right", IntToStr(right)},
                               {"top", IntToStr(top)},
                               {"edit", edit ? edit->Name() : String()},
                               {"allowedChars", allowedChars}},
                   .Inputs = {{kCaption, true}}};
    std::optional<String> secret;
    if (User().IsScripted()) {
        if (User().Agrees(dialog)) secret = dialog.Inputs[0].Text;
    } else {
        User().Notices(dialog);
        secret = AskPerson({left, top}, allowedChars, holder->GetText(), edit ? edit->MaxLength() : 0);
    }
    if (!secret) return;
    if (target) target->SetText(String(secret->Length(), '*'));
    holder->SetText(*secret);
}

}  // namespace

HOST_EXPORT_API(SoftKeyBoardInputN);

}  // namespace host
