// Layout resources: XML that says which components a form has and what their published properties are.
//
//     <TfrmExample Name="frmExample" Caption="示例" ClientWidth="300" ClientHeight="120" BorderStyle="bsDialog">
//       <TPanel Name="pnlAccount" Align="alTop" Height="28">
//         <TLabel Name="lbAccount" Left="8" Top="7" Caption="账号:" Font.Color="clBlue" Font.Style="[fsBold]"/>
//         <TEdit Name="edtAccount" Bounds="60,3,150,21"/>
//       </TPanel>
//       <TImage Name="imgLogo" Bounds="220,40,64,64" Picture="LOGO"/>
//       <TTimer Name="tmrBlink" Interval="500"/>
//     </TfrmExample>
//
// An element is a class, an attribute a property, and nesting gives the parent. Bounds is short for Left, Top, Width
// and Height; a picture is another resource of the same library. Later controls lie in front and follow in tab order.
//
// A derived form's layout states only what differs. An element whose Name exists changes that component: directly
// under the root it keeps its parent, inside another element it moves there. Positions are final: alignment runs once
// after the last layout, and anchors act only on later changes of size.
#pragma once

#include <memory>
#include <vector>

#include "runtime/ui/uWinControl.h"

// The names of a form's layout resources, the base class's first. Each is a literal of the library that holds the
// resource. A constructor puts its own before those of the class that derives from it:
//
//     explicit TfrmLoginBase(const TLayouts& derived = {}) : TfrmMultiLang({"TFRMLOGINBASE", derived}) {}
//     TfrmLoginWB() : TfrmLoginBase("TFRMLOGINWB") {}
struct TLayouts {
    TLayouts() = default;
    TLayouts(const char* name) : Names{name} {}
    TLayouts(const char* name, const TLayouts& derived) : Names(derived.Names) { Names.insert(Names.begin(), name); }

    std::vector<const char*> Names;
};

// Both throw for a layout that is missing or wrong. `root` becomes the owner of the new components.
void ApplyLayoutResource(TWinControl& root, const char* name);
void ApplyLayout(TWinControl& root, const String& xml, HMODULE pictures = nullptr);

using TComponentFactory = std::unique_ptr<TComponent> (*)();
void RegisterComponentClass(const String& className, TComponentFactory factory);

// Makes a class of the runtime known to layouts. In its unit: const TLayoutClass<TLabel> kLabelClass("TLabel");
template <class Component>
struct TLayoutClass {
    explicit TLayoutClass(const char* className) {
        RegisterComponentClass(className,
                               []() -> std::unique_ptr<TComponent> { return std::make_unique<Component>(); });
    }
};
