#include "host/libs/uParamNode.h"

#include <algorithm>
#include <mutex>

#include "runtime/base/uConvert.h"

namespace host {
namespace {

std::mutex treeLock;  // one for all elements: each use is brief

}  // namespace

struct TParamNode::TElement {
    String Name;
    TFieldList Attributes;
    std::vector<TParamNode> Children;
    std::weak_ptr<TElement> Parent;
};

TParamNode::TParamNode(const String& name) : FElement(std::make_shared<TElement>()) { FElement->Name = name; }

TParamNode TParamNode::CopyOf(const TXmlNode& element) {
    const TParamNode node(element.Name());
    for (const String& name : element.AttributeNames()) node.Set(name, element.Attribute(name));
    for (const TXmlNode& child : element.Children()) node.Add(CopyOf(child));
    return node;
}

String TParamNode::Name() const { return FElement ? FElement->Name : String(); }

String TParamNode::Get(const String& attribute) const {
    const std::lock_guard lock(treeLock);
    return FElement ? FElement->Attributes[attribute] : String();
}

int TParamNode::Number(const String& attribute, int fallback) const { return StrToIntDef(Get(attribute), fallback); }

void TParamNode::Set(const String& attribute, const String& value) const {
    const std::lock_guard lock(treeLock);
    if (FElement) FElement->Attributes.Set(attribute, value);
}

void TParamNode::SetNumber(const String& attribute, int value) const { Set(attribute, IntToStr(value)); }

std::vector<TParamNode> TParamNode::Children() const {
    const std::lock_guard lock(treeLock);
    return FElement ? FElement->Children : std::vector<TParamNode>();
}

int TParamNode::Count() const { return static_cast<int>(Children().size()); }

TParamNode TParamNode::Child(int index) const {
    const std::vector<TParamNode> children = Children();
    return index >= 0 && index < std::ssize(children) ? children[index] : TParamNode();
}

TParamNode TParamNode::Find(const TFieldList& attributes, Case rule) const {
    for (const TParamNode& child : Children()) {
        const auto matches = [&](const TFieldList::TField& wanted) {
            const String value = child.Get(wanted.first);
            return rule == Case::Ignore ? SameText(value, wanted.second) : value == wanted.second;
        };
        if (std::ranges::all_of(attributes, matches)) return child;
    }
    return {};
}

TParamNode TParamNode::Add(const TParamNode& child) const {
    if (!FElement || !child) return {};
    const std::lock_guard lock(treeLock);
    child.FElement->Parent = FElement;
    FElement->Children.push_back(child);
    return child;
}

void TParamNode::Remove() const {
    const std::lock_guard lock(treeLock);
    if (const auto parent = FElement ? FElement->Parent.lock() : nullptr) {
        std::erase_if(parent->Children, [this](const TParamNode& child) { return child.FElement == FElement; });
    }
}

void TParamNode::Clear() const {
    const std::lock_guard lock(treeLock);
    if (FElement) FElement->Children.clear();
}

TXmlNode TParamNode::ToDocument() const {
    if (!FElement) return {};
    TXmlNode root = TXmlNode::Parse("<" + Name() + "/>", Name());
    CopyTo(root);
    return root;
}

void TParamNode::CopyTo(TXmlNode target) const {
    std::unique_lock lock(treeLock);
    const TFieldList attributes = FElement->Attributes;
    lock.unlock();
    for (const auto& [name, value] : attributes) target.SetAttribute(name, value);
    for (const TParamNode& child : Children()) child.CopyTo(target.AddChild(child.Name()));
}

}  // namespace host
