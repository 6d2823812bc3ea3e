#include "frame/services/uGUIParams.h"

#include "runtime/base/uConvert.h"

namespace {

// The values of the attribute K.
enum TTypeKind : int {
    tkUnknown = -1,
    tkInteger = 1,
    tkEnumeration = 3,
    tkFloat = 4,
    tkShortString = 5,
    tkSet = 6,
    tkLongString = 10,
    tkWideString = 11,
};

double StrToFloat(const String& text) {
    if (const std::optional<double> number = TryStrToFloat(text)) return *number;
    throw EConvertError(Format("'%s' is not a valid floating point value", text));
}

}  // namespace

void TUIParam::LoadLayout(TForm& form, const String& id) const {
    const TXmlNode layout = FindLayout(form, id);
    for (const TXmlNode& property : layout.SelectAll("p")) LoadProperty(form, property);
    for (const TXmlNode& control : layout.SelectAll("Control")) LoadControl(form, control);
}

TXmlNode TUIParam::FindLayout(const TForm& form, const String& id) const {
    const auto findItem = [&](const String& condition) {
        return FindNode(Format(R"(item[(@Name="%s" or @Name="%s") and %s])", form.Name().Lower(),
                               form.ClassName().Lower(), condition));
    };
    // The id comes from a setting, and a quote in it would rewrite the query.
    if (!id.IsEmpty() && !id.Contains("\"")) {
        if (const TXmlNode layout = findItem(Format(R"(@ID="%s")", id))) return layout;
    }
    return findItem("not (@ID)");
}

void TUIParam::LoadControl(TForm& form, const TXmlNode& node) const {
    const String name = ReadAttr("@Name", node);
    auto* control = name.IsEmpty() ? nullptr : dynamic_cast<TControl*>(form.FindComponent(name));
    if (!control) return;
    for (const TXmlNode& child : node.Children()) {
        if (child.Children().empty()) {
            LoadProperty(*control, child);
        } else if (SameText(ReadAttr("@T", child), "font")) {
            LoadFont(*control, child);
        }
    }
}

void TUIParam::LoadFont(TControl& control, const TXmlNode& node) const {
    TFontObject font;
    for (const TXmlNode& property : node.Children()) LoadProperty(font, property);
    SetFontProp(control, ReadAttr("@N", node), font.Font);
}

void TUIParam::LoadProperty(TPersistent& target, const TXmlNode& node) const {
    const String name = ReadAttr("@N", node);
    const String value = ReadAttr("@V", node);
    switch (StrToIntDef(ReadAttr("@K", node), tkUnknown)) {
        case tkInteger:
        case tkEnumeration: return SetOrdProp(target, name, StrToInt(value));
        case tkFloat: return SetFloatProp(target, name, StrToFloat(value));
        case tkShortString:
        case tkLongString:
        case tkWideString: return SetStrProp(target, name, value);
        case tkSet: return SetSetProp(target, name, value);
    }
}
