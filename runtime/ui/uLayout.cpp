#include "runtime/ui/uLayout.h"

#include <map>

#include "runtime/base/uConvert.h"
#include "runtime/base/uSystem.h"
#include "runtime/base/uText.h"
#include "runtime/base/uXml.h"

namespace {

struct TLayoutNode {
    String ClassName;
    String Name;
    std::vector<std::pair<String, String>> Properties;
    std::vector<TLayoutNode> Children;
};

std::map<String, TComponentFactory>& ComponentClasses() {
    static std::map<String, TComponentFactory> classes;
    return classes;
}

TLayoutNode ReadNode(const TXmlNode& element) {
    TLayoutNode node{element.Name()};
    for (const String& name : element.AttributeNames()) {
        node.Properties.emplace_back(name, element.Attribute(name));
        if (name == "Name") node.Name = node.Properties.back().second;
    }
    for (const TXmlNode& child : element.Children()) node.Children.push_back(ReadNode(child));
    return node;
}

// Parsing costs more than making the components, so each text is parsed once.
const TLayoutNode& ParseLayout(const String& xml, const String& sourceName) {
    static std::map<String, TLayoutNode> layouts;
    auto known = layouts.find(xml);
    if (known == layouts.end()) known = layouts.emplace(xml, ReadNode(TXmlNode::Parse(xml, sourceName))).first;
    return known->second;
}

String ResourceBytes(HMODULE module, const String& name) {
    const HRSRC resource = FindResourceW(module, Wide(name), RT_RCDATA);
    if (!resource) throw Exception("There is no resource " + name);
    return String(static_cast<const char*>(LockResource(LoadResource(module, resource))),
                  static_cast<int>(SizeofResource(module, resource)));
}

class TLayoutReader {
public:
    TLayoutReader(TWinControl& root, HMODULE pictures) : FRoot(root), FPictures(pictures) {}

    void Apply(const TLayoutNode& node, TComponent& component) const {
        for (const auto& [name, value] : node.Properties) SetProperty(component, name, value);
        if (node.Children.empty()) return;
        auto* parent = dynamic_cast<TWinControl*>(&component);
        if (!parent) throw Exception(node.Name + " cannot hold other components");
        for (const TLayoutNode& child : node.Children) Apply(child, ComponentFor(child, *parent));
    }

private:
    TComponent& ComponentFor(const TLayoutNode& node, TWinControl& parent) const {
        TComponent* inherited = FRoot.FindComponent(node.Name);
        TComponent& component = inherited ? *inherited : Create(node.ClassName);
        auto* control = dynamic_cast<TControl*>(&component);
        if (control && (!inherited || &parent != &FRoot)) control->SetParent(&parent);
        return component;
    }

    TComponent& Create(const String& className) const {
        const auto known = ComponentClasses().find(className);
        if (known == ComponentClasses().end()) throw Exception("There is no component class " + className);
        return FRoot.Adopt(known->second());
    }

    void SetProperty(TComponent& component, const String& name, const String& value) const {
        if (name == "Bounds") return SetBounds(component, value);
        const TProperty* property = component.FindProperty(name);
        const bool isPicture = property && property->Kind == TPropertyKind::Picture;
        SetPropText(component, name, isPicture ? ResourceBytes(FPictures, value) : value);
    }

    static void SetBounds(TComponent& component, const String& value) {
        auto* control = dynamic_cast<TControl*>(&component);
        const TStringArray fields = value.Split(",");
        if (!control || fields.size() != 4)
            throw EPropertyError(Format("%s cannot lie at %s", component.Name(), value));
        control->SetBounds(StrToInt(fields[0]), StrToInt(fields[1]), StrToInt(fields[2]), StrToInt(fields[3]));
    }

    TWinControl& FRoot;
    HMODULE FPictures;
};

}  // namespace

void ApplyLayoutResource(TWinControl& root, const char* name) {
    const HMODULE module = ModuleOfAddress(name);
    root.Load([&] { TLayoutReader(root, module).Apply(ParseLayout(ResourceBytes(module, name), name), root); });
}

void ApplyLayout(TWinControl& root, const String& xml, HMODULE pictures) {
    root.Load([&] { TLayoutReader(root, pictures).Apply(ParseLayout(xml, "layout"), root); });
}

void RegisterComponentClass(const String& className, TComponentFactory factory) {
    ComponentClasses()[className] = factory;
}
