// XML documents and their nodes, over the system's MSXML.
#pragma once

#include <vector>

#include "runtime/base/uException.h"
#include "runtime/base/uInterface.h"
#include "runtime/base/uString.h"

// A document that is not well-formed. The message names the source, the line and the column.
class EXmlError : public Exception {
public:
    using Exception::Exception;
};

// A counted reference to a DOM node. A null node answers empty texts and no children, and ignores changes.
class TXmlNode {
public:
    TXmlNode() = default;

    // The root element of a document; its bytes say which encoding they have. Both throw EXmlError.
    static TXmlNode Parse(const String& bytes, const String& sourceName);
    static TXmlNode Load(const String& fileName);

    explicit operator bool() const { return static_cast<bool>(FNode); }
    String Name() const;
    String Text() const;
    void SetText(const String& text);

    bool HasAttribute(const String& name) const;
    String Attribute(const String& name) const;
    TStringArray AttributeNames() const;  // in document order
    void SetAttribute(const String& name, const String& value);

    std::vector<TXmlNode> Children() const;  // elements only
    TXmlNode Select(const String& xpath) const;
    std::vector<TXmlNode> SelectAll(const String& xpath) const;
    TXmlNode AddChild(const String& name);
    void Remove();

    String Xml() const;
    bool SaveDocument(const String& fileName) const;  // the whole document of this node, as UTF-8

private:
    explicit TXmlNode(Intf<IUnknown> node) : FNode(std::move(node)) {}

    Intf<IUnknown> FNode;  // an IXMLDOMNode; kept opaque so that MSXML's header stays out of every other unit
};
