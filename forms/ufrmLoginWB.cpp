#include "forms/ufrmLoginWB.h"

TfrmLoginWB::TfrmLoginWB(TUserTypes userTypes, const TLayouts& derived)
    : TfrmLoginBase(userTypes, {"TFRMLOGINWB", derived}) {}
