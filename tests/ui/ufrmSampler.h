// A form with every plain control over a picture.
#pragma once

#include "runtime/ui/uApplication.h"
#include "runtime/ui/uStdControls.h"

class TfrmSampler : public TForm {
public:
    explicit TfrmSampler(const TLayouts& derived = {}) : TForm({"TFRMSAMPLER", derived}) {
        OnPaint = [this](const TCanvas& canvas) {
            for (int x = 0; x < ClientWidth(); ++x) canvas.FillRect({x, 0, x + 1, ClientHeight()}, BackgroundAt(x));
        };
    }

    static TColor BackgroundAt(int x) { return RGB(255 - x / 3, 220, 120 + x / 5); }

    TPanel& pnlBusiness = Get<TPanel>("pnlBusiness");
    TPanel& pnlAccount = Get<TPanel>("pnlAccount");
    TPanel& pnlPassword = Get<TPanel>("pnlPassword");
    TComboBox& cbBusiness = Get<TComboBox>("cbBusiness");
    TComboBox& cbMember = Get<TComboBox>("cbMember");
    TLabel& lbAccount = Get<TLabel>("lbAccount");
    TLabel& lbVersion = Get<TLabel>("lbVersion");
    TEdit& edtAccount = Get<TEdit>("edtAccount");
    TEdit& edtPassword = Get<TEdit>("edtPassword");
    TCheckBox& chkRemember = Get<TCheckBox>("chkRemember");
    TBitBtn& btnLogin = Get<TBitBtn>("btnLogin");
    TButton& btnExit = Get<TButton>("btnExit");
    TTimer& tmrTick = Get<TTimer>("tmrTick");
};
