// The parameter library's access to XML files and to the nodes behind its lists.
#pragma once

#include "runtime/base/uInterface.h"
#include "runtime/base/uString.h"
#include "runtime/base/uXml.h"

// The attributes of one node.
struct IXMLPropAccess : IUnknown {
    INTERFACE_ID(IUnknown, "7a44ae86-481e-42f1-bf46-499a4fb7f212");

    virtual String GetValue(const String& key) = 0;  // empty when absent
    virtual void SetValue(const String& key, const String& value) = 0;
    virtual String GetXML() = 0;
};

// An entry of a stored list.
struct INodeData : IXMLPropAccess {
    INTERFACE_ID(IXMLPropAccess, "4cea9055-7e96-4c30-834c-875dc1612424");

    virtual void Clear() = 0;  // empties the entry, which takes it out of its list
};

// The flag of every node access of the module.
inline constexpr int kDefaultNodeFlag = -1;

// One XML parameter file. Paths are XPath; an attribute is addressed as "@" and its name. A value that is not found is
// left as it came, preset to its default.
struct IParamParser : IUnknown {
    INTERFACE_ID(IUnknown, "bee77453-86a9-405f-9870-549fa713c362");

    virtual String GetXML() = 0;

    // From the root path.
    virtual TXmlNode SelectNode(const String& rootPath, const String& path, int flag) = 0;
    virtual void ReadValue(const String& rootPath, const String& path, const String& fallback, String& value) = 0;
    virtual TXmlNode WriteValue(const String& rootPath, const String& path, const TStringArray& names,
                                const TStringArray& values, int flag) = 0;

    // From a given node.
    virtual TXmlNode SelectChildNode(const String& path, const TXmlNode& node, int flag) = 0;
    virtual void ReadNodeValue(const String& path, const TXmlNode& node, const String& fallback, String& value) = 0;
    virtual TXmlNode WriteNodeValue(const String& path, const TXmlNode& node, const TStringArray& names,
                                    const TStringArray& values, int flag) = 0;
};
