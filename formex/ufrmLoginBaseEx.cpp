#include "formex/ufrmLoginBaseEx.h"

const TProperty* TfrmLoginBaseEx::FindProperty(const String& name) const {
    static constexpr TProperty kProperties[] = {
        Published<&TfrmLoginBaseEx::BGImage, &TfrmLoginBaseEx::SetBGImage>("BGImage"),
        Published<&TfrmLoginBaseEx::WebPage, &TfrmLoginBaseEx::SetWebPage>("WebPage"),
        Published<&TfrmLoginBaseEx::LocalPage, &TfrmLoginBaseEx::SetLocalPage>("LocalPage"),
    };
    return FindIn(kProperties, name, TfrmMultiLang::FindProperty(name));
}

String TfrmLoginBaseEx::GetGUIID() { return SystemOptions().Text("LoginUIID"); }
