// The GUI-design library: moves, sizes and hides the controls of a live window, and writes layouts in GUI.xml's form.
#include "host/libs/uParams.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uText.h"
#include "runtime/base/uXml.h"
#include "runtime/ui/uStdControls.h"

namespace host {
namespace {

// Never a text: that of an edit may be a secret.
constexpr const char* kControlProperties[] = {"Left", "Top", "Width", "Height", "Visible"};
constexpr const char* kFormProperties[] = {"ClientWidth", "ClientHeight"};

constexpr char kDesignerLayout[] = R"(
    <TForm Name="frmGUIDesign" Caption="界面设计" BorderStyle="bsDialog" Position="poScreenCenter"
           ClientWidth="220" ClientHeight="212">
      <TComboBox Name="cbControl" Bounds="12,12,196,20"/>
      <TButton Name="btnApply" Bounds="12,178,70,25" Caption="应用" Default="True"/>
      <TButton Name="btnSave" Bounds="88,178,120,25" Caption="存入gui_design.xml"/>
    </TForm>)";

String ValueOf(const TControl& control, const char* property) {
    return IntToStr(std::get<int>(GetPropValue(control, property)));
}

void AddProperties(TXmlNode node, const TControl& control, std::span<const char* const> properties) {
    for (const char* name : properties) {
        TXmlNode property = node.AddChild("p");
        property.SetAttribute("K", "1");
        property.SetAttribute("N", name);
        property.SetAttribute("V", ValueOf(control, name));
    }
}

std::vector<TControl*> NamedControls(const TForm& form) {
    std::vector<TControl*> controls;
    for (const auto& component : form.Components()) {
        auto* control = dynamic_cast<TControl*>(component.get());
        if (control && control->Parent() && !control->Name().IsEmpty()) controls.push_back(control);
    }
    return controls;
}

// Replaces the form's entry and keeps the others.
bool SaveLayout(const TForm& form, const String& fileName, const String& layoutId) {
    TXmlNode root = FileExists(fileName) ? TXmlNode::Load(fileName) : TXmlNode::Parse("<root/>", fileName);
    const String name = form.ClassName().Lower();
    for (TXmlNode old : root.Children())
        if (old.Attribute("Name") == name && old.Attribute("ID") == layoutId) old.Remove();

    TXmlNode item = root.AddChild("item");
    item.SetAttribute("Name", name);
    if (!layoutId.IsEmpty()) item.SetAttribute("ID", layoutId);
    AddProperties(item, form, kFormProperties);
    for (const TControl* control : NamedControls(form)) {
        TXmlNode node = item.AddChild("Control");
        node.SetAttribute("Name", control->Name());
        AddProperties(node, *control, kControlProperties);
    }
    return root.SaveDocument(fileName);
}

class TfrmGUIDesign : public TForm {
public:
    explicit TfrmGUIDesign(TForm& subject) : FSubject(subject) {
        ApplyLayout(*this, ToUtf8(kDesignerLayout));
        for (int row = 0; const char* property : kControlProperties) AddRow(row++, property);

        TComboBox& list = Get<TComboBox>("cbControl");
        for (const TControl* control : NamedControls(subject)) list.AddItem(control->Name());
        list.OnChange = [this] { ShowValues(); };
        Get<TButton>("btnApply").OnClick = [this] { ApplyValues(); };
        Get<TButton>("btnSave").OnClick = [this] { Save(); };
    }

private:
    void AddRow(int row, const char* property) {
        const int top = 42 + 26 * row;
        TLabel& label = Add<TLabel>();
        label.SetBounds(12, top + 4, 0, 0);
        label.SetCaption(property);
        Add<TEdit>(property).SetBounds(88, top, 120, 20);
    }

    TControl& Chosen() const { return FSubject.Get<TControl>(Get<TComboBox>("cbControl").Text()); }

    void ShowValues() {
        for (const char* property : kControlProperties) Get<TEdit>(property).SetText(ValueOf(Chosen(), property));
    }

    void ApplyValues() {
        if (Get<TComboBox>("cbControl").ItemIndex() == TComboBox::kNoItem) return;
        for (const char* property : kControlProperties) SetPropText(Chosen(), property, Get<TEdit>(property).Text());
    }

    void Save() {
        const String fileName = ParamFolder() + "gui_design.xml";
        if (!SaveLayout(FSubject, fileName, "")) throw Exception("无法写入" + fileName);
        Close();
    }

    TForm& FSubject;
};

}  // namespace
}  // namespace host

extern "C" __declspec(dllexport) void WINAPI GUIDesign(TForm* form) {
    CreateForm<host::TfrmGUIDesign>(*form)->ShowModal();
}

extern "C" __declspec(dllexport) void WINAPI GUISave(TForm* form, const String& fileName, const String& layoutId) {
    host::SaveLayout(*form, fileName, layoutId);
}
