#include "runtime/ui/uProperties.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <typeinfo>

#include "runtime/base/uConvert.h"

namespace {

struct TNamedOrdinal {
    const char* Name;
    int Value;
};

// Names that any ordinal property understands.
constexpr TNamedOrdinal kNamedOrdinals[] = {
    {"False", 0},
    {"True", 1},
    {"*", '*'},
    {"clBlack", clBlack},
    {"clRed", clRed},
    {"clBlue", clBlue},
    {"clNavy", clNavy},
    {"clSilver", clSilver},
    {"clWhite", clWhite},
    {"clSkyBlue", clSkyBlue},
    {"clCream", clCream},
    {"clWindow", clWindow},
    {"clWindowText", clWindowText},
    {"clActiveBorder", clActiveBorder},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText},
    {"clBtnText", clBtnText},
    {"clHotLight", clHotLight},
    {"crDefault", 0},
    {"crHandPoint", -21},
};

[[noreturn]] void RaiseBadValue(const TProperty& property, const String& text) {
    throw EPropertyError(Format("\"%s\" is no value for the property %s", text, property.Name));
}

const TProperty& PropertyOf(const TPersistent& object, const String& name) {
    const TProperty* property = object.FindProperty(name);
    if (!property) throw EPropertyError(Format("%s has no property %s", object.ClassName(), name));
    return *property;
}

void RequireKind(const TProperty& property, TPropertyKind kind) {
    if (property.Kind != kind) throw EPropertyError(Format("The property %s is of another type", property.Name));
}

TFont FontOf(const TPersistent& object, const TProperty& property) {
    RequireKind(property, TPropertyKind::Font);
    return std::get<TFont>(property.Get(object));
}

std::optional<int> IndexOfName(const TProperty& property, const String& name) {
    const TStringArray names = String(property.ValueNames).Split(" ");
    for (size_t i = 0; i < names.size(); ++i)
        if (SameText(names[i], name)) return static_cast<int>(i);
    return std::nullopt;
}

int ParseOrdinal(const TProperty& property, const String& text) {
    // Wider than int, since a system colour may be written as $FF00000F.
    if (const auto number = TryStrToInt64(text)) return static_cast<int>(*number);
    if (const auto index = IndexOfName(property, text)) return *index;
    for (const auto& [name, value] : kNamedOrdinals)
        if (SameText(name, text)) return value;
    RaiseBadValue(property, text);
}

int ParseSet(const TProperty& property, const String& text) {
    int set = 0;
    for (const String& element : text.Replaced("[", "").Replaced("]", "").Trimmed().Split(",")) {
        const auto index = IndexOfName(property, element.Trimmed());
        if (!index) RaiseBadValue(property, text);
        set |= 1 << *index;
    }
    return set;
}

TPropertyValue ParseValue(const TProperty& property, const String& text) {
    switch (property.Kind) {
        case TPropertyKind::Ordinal: return ParseOrdinal(property, text);
        case TPropertyKind::Set: return ParseSet(property, text);
        case TPropertyKind::Text:
        case TPropertyKind::Picture: return text;
        case TPropertyKind::Float:
            if (const auto number = TryStrToFloat(text)) return *number;
            break;
        case TPropertyKind::Font: break;
    }
    RaiseBadValue(property, text);
}

using TValueMaker = std::function<TPropertyValue(const TProperty&)>;

void Assign(TPersistent& object, const String& name, const TValueMaker& makeValue) {
    const TProperty& property = PropertyOf(object, name.Before("."));
    if (!name.Contains(".")) return property.Set(object, makeValue(property));
    TFontObject font(FontOf(object, property));
    Assign(font, name.After("."), makeValue);
    property.Set(object, font.Font);
}

void AssignValue(TPersistent& object, const String& name, TPropertyKind kind, const TPropertyValue& value) {
    Assign(object, name, [&](const TProperty& property) {
        RequireKind(property, kind);
        return value;
    });
}

// A row for a field of the font, or for a getter and a setter of it.
template <auto Getter, auto Setter = Getter>
constexpr TProperty FontProperty(const char* name, TPropertyKind kind, const char* valueNames = nullptr) {
    using TStored = property_detail::TStored<property_detail::TValue<Getter>>;
    return {name, kind, valueNames,
            [](const TPersistent& object) -> TPropertyValue {
                return static_cast<TStored>(std::invoke(Getter, static_cast<const TFontObject&>(object).Font));
            },
            [](TPersistent& object, const TPropertyValue& value) {
                property_detail::Store<Setter>(static_cast<TFontObject&>(object).Font, std::get<TStored>(value));
            }};
}

}  // namespace

String TPersistent::ClassName() const {
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, nullptr), &std::free);
    const String qualified(demangled.get());
    return qualified.Mid(qualified.FindLast(":") + 1);
}

const TProperty* TPersistent::FindProperty(const String&) const { return nullptr; }

const TProperty* TPersistent::FindIn(std::span<const TProperty> table, const String& name, const TProperty* inherited) {
    for (const TProperty& property : table)
        if (_stricmp(property.Name, name.CStr()) == 0) return &property;
    return inherited;
}

const TProperty* TFontObject::FindProperty(const String& name) const {
    using enum TPropertyKind;
    static constexpr TProperty kProperties[] = {
        FontProperty<&TFont::Charset>("Charset", Ordinal),
        FontProperty<&TFont::Color>("Color", Ordinal),
        FontProperty<&TFont::Height>("Height", Ordinal),
        FontProperty<&TFont::Name>("Name", Text),
        Published<&TFontObject::FPitch>("Pitch"),
        FontProperty<&TFont::Size, &TFont::SetSize>("Size", Ordinal),
        FontProperty<&TFont::Style>("Style", Set, "fsBold fsItalic fsUnderline fsStrikeOut"),
    };
    return FindIn(kProperties, name, nullptr);
}

void SetOrdProp(TPersistent& object, const String& name, int value) {
    AssignValue(object, name, TPropertyKind::Ordinal, value);
}

void SetFloatProp(TPersistent& object, const String& name, double value) {
    AssignValue(object, name, TPropertyKind::Float, value);
}

void SetStrProp(TPersistent& object, const String& name, const String& value) {
    AssignValue(object, name, TPropertyKind::Text, value);
}

void SetFontProp(TPersistent& object, const String& name, const TFont& value) {
    AssignValue(object, name, TPropertyKind::Font, value);
}

void SetSetProp(TPersistent& object, const String& name, const String& elements) {
    Assign(object, name, [&](const TProperty& property) {
        RequireKind(property, TPropertyKind::Set);
        return ParseSet(property, elements);
    });
}

void SetPropText(TPersistent& object, const String& name, const String& text) {
    Assign(object, name, [&](const TProperty& property) { return ParseValue(property, text); });
}

TPropertyValue GetPropValue(const TPersistent& object, const String& name) {
    const TProperty& property = PropertyOf(object, name.Before("."));
    if (name.Contains(".")) return GetPropValue(TFontObject(FontOf(object, property)), name.After("."));
    if (!property.Get) throw EPropertyError(Format("The property %s cannot be read", property.Name));
    return property.Get(object);
}
