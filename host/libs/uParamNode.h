// An element of a parameter file, held in memory so that any thread may read it.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "frame/intf/uXMLIntf.h"
#include "host/libs/uTranscript.h"

namespace host {

// A shared reference to an element. A null one has neither attributes nor children, and ignores changes.
class TParamNode {
public:
    TParamNode() = default;
    explicit TParamNode(const String& name);
    static TParamNode CopyOf(const TXmlNode& element);

    explicit operator bool() const { return FElement != nullptr; }
    String Name() const;
    String Get(const String& attribute) const;
    int Number(const String& attribute, int fallback = 0) const;
    void Set(const String& attribute, const String& value) const;
    void SetNumber(const String& attribute, int value) const;

    std::vector<TParamNode> Children() const;
    int Count() const;
    TParamNode Child(int index) const;
    // The first child that has all these attribute values.
    TParamNode Find(const TFieldList& attributes, Case rule = Case::Sensitive) const;
    TParamNode Add(const TParamNode& child) const;
    TParamNode AddItem() const { return Add(TParamNode("Item")); }
    void Remove() const;  // from its parent
    void Clear() const;   // removes the children

    TXmlNode ToDocument() const;

private:
    struct TElement;

    void CopyTo(TXmlNode target) const;

    std::shared_ptr<TElement> FElement;
};

// The base of the objects whose values are the attributes of one element.
template <class Interface>
class TNodeObject : public TInterfacedObject<Interface> {
public:
    explicit TNodeObject(TParamNode node) : FNode(std::move(node)) {}

protected:
    TParamNode FNode;
};

// The same, for an interface that also offers the attributes by name.
template <class Interface>
class TPropObject : public TNodeObject<Interface> {
public:
    using TNodeObject<Interface>::TNodeObject;

    String GetValue(const String& key) override { return this->FNode.Get(key); }
    void SetValue(const String& key, const String& value) override { this->FNode.Set(key, value); }
    String GetXML() override { return this->FNode.ToDocument().Xml(); }
};

// An object for the element. Null for a null element.
template <class Object>
Intf<Object> ObjectFor(const TParamNode& node) {
    return node ? MakeIntf<Object>(node) : nullptr;
}

}  // namespace host
