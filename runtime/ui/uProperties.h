// Published properties: the values of an object that layouts read and write by name.
#pragma once

#include <functional>
#include <span>
#include <type_traits>
#include <variant>

#include "runtime/base/uException.h"
#include "runtime/base/uString.h"
#include "runtime/ui/uGraphics.h"

// A property that the object does not have, or a value that the property cannot take.
class EPropertyError : public Exception {
public:
    using Exception::Exception;
};

class TPersistent;

enum class TPropertyKind { Ordinal, Float, Text, Set, Font, Picture };
// Ordinals and sets are held as int, a picture as the bytes of its file.
using TPropertyValue = std::variant<int, double, String, TFont>;

struct TProperty {
    const char* Name;
    TPropertyKind Kind;
    const char* ValueNames;  // of an enumeration's values or a set's elements, from 0 on, separated by blanks
    TPropertyValue (*Get)(const TPersistent& object);  // null for a picture
    void (*Set)(TPersistent& object, const TPropertyValue& value);
};

// An object with published properties. A class publishes more than its base like this:
//
//     const TProperty* TLabel::FindProperty(const String& name) const {
//         static constexpr TProperty kProperties[] = {
//             Published<&TLabel::WordWrap, &TLabel::SetWordWrap>("WordWrap"),
//             Published<&TLabel::FCount>("Count"),
//         };
//         return FindIn(kProperties, name, TControl::FindProperty(name));
//     }
class TPersistent {
public:
    virtual ~TPersistent() = default;

    String ClassName() const;
    virtual const TProperty* FindProperty(const String& name) const;  // in any case; null when there is none

protected:
    static const TProperty* FindIn(std::span<const TProperty> table, const String& name, const TProperty* inherited);
};

// A font as an object with the properties Charset, Color, Height, Name, Pitch, Size and Style.
class TFontObject : public TPersistent {
public:
    explicit TFontObject(TFont font = {}) : Font(std::move(font)) {}
    const TProperty* FindProperty(const String& name) const override;

    TFont Font;

private:
    int FPitch = 0;  // stored layouts name it, but the face decides it
};

// All of these throw EPropertyError. A name may reach into a font: "Font.Color".
void SetOrdProp(TPersistent& object, const String& name, int value);  // integers, booleans, enumerations, colours
void SetFloatProp(TPersistent& object, const String& name, double value);
void SetStrProp(TPersistent& object, const String& name, const String& value);
void SetSetProp(TPersistent& object, const String& name, const String& elements);  // "[akLeft,akTop]"
void SetFontProp(TPersistent& object, const String& name, const TFont& value);
// Any kind but a font, as a layout resource writes it: "12", "$F0CAA6", "clBlue", "True", "alTop", "[fsBold]".
void SetPropText(TPersistent& object, const String& name, const String& text);
TPropertyValue GetPropValue(const TPersistent& object, const String& name);

namespace property_detail {

template <class Member, class Class>
Class OwnerOf(Member Class::*);

template <auto Member>
using TOwner = decltype(OwnerOf(Member));

template <auto Getter>
using TValue = std::remove_cvref_t<std::invoke_result_t<decltype(Getter), const TOwner<Getter>&>>;

template <class Value>
using TStored = std::conditional_t<std::is_integral_v<Value> || std::is_enum_v<Value>, int, Value>;

template <class Value>
constexpr TPropertyKind KindOf() {
    if (std::is_same_v<Value, double>) return TPropertyKind::Float;
    if (std::is_same_v<Value, String>) return TPropertyKind::Text;
    return std::is_same_v<Value, TFont> ? TPropertyKind::Font : TPropertyKind::Ordinal;
}

template <auto Getter>
TPropertyValue Read(const TPersistent& object) {
    return static_cast<TStored<TValue<Getter>>>(std::invoke(Getter, static_cast<const TOwner<Getter>&>(object)));
}

template <auto Setter, class Value>
void Store(TOwner<Setter>& owner, const Value& value) {
    if constexpr (std::is_member_object_pointer_v<decltype(Setter)>) {
        owner.*Setter = value;
    } else {
        (owner.*Setter)(value);
    }
}

template <class Value, auto Setter>
void Write(TPersistent& object, const TPropertyValue& stored) {
    Store<Setter>(static_cast<TOwner<Setter>&>(object), static_cast<Value>(std::get<TStored<Value>>(stored)));
}

}  // namespace property_detail

// A row of a property table, from a getter and a setter or from one field. The kind follows from the type.
template <auto Getter, auto Setter = Getter>
constexpr TProperty Published(const char* name, const char* valueNames = nullptr) {
    using namespace property_detail;
    return {name, KindOf<TValue<Getter>>(), valueNames, &Read<Getter>, &Write<TValue<Getter>, Setter>};
}

// A set whose elements are the bits of an integer, from the lowest on.
template <auto Getter, auto Setter = Getter>
constexpr TProperty PublishedSet(const char* name, const char* elementNames) {
    TProperty property = Published<Getter, Setter>(name, elementNames);
    property.Kind = TPropertyKind::Set;
    return property;
}

// A picture. Its setter takes the bytes of a file; a layout names the resource that holds them.
template <auto Setter>
constexpr TProperty PublishedPicture(const char* name) {
    return {name, TPropertyKind::Picture, nullptr, nullptr, &property_detail::Write<String, Setter>};
}
