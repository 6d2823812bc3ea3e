// The WB edition of the standard login window: the same window, laid out by a resource of its own.
#pragma once

#include "forms/ufrmLoginBase.h"

class TfrmLoginWB : public TfrmLoginBase {
public:
    explicit TfrmLoginWB(TUserTypes userTypes, const TLayouts& derived = {});
};
