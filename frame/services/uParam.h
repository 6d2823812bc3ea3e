// The base of the parameter objects, each of which stands for one XML file of the host's parameter folder.
#pragma once

#include "frame/core/uSingleton.h"
#include "frame/intf/uXMLIntf.h"

// Without the parameter library or the file, everything reads as its default and nothing is written.
class TSysParam : public TSingleton, public TInterfacedPersistent<IXMLPropAccess> {
public:
    ~TSysParam() override { ReleaseParser(); }

    // The attributes of the root node.
    String GetValue(const String& key) override;
    void SetValue(const String& key, const String& value) override;
    String GetXML() override;

protected:
    TSysParam(String fileName, String rootPath) : FFileName(std::move(fileName)), FRootPath(std::move(rootPath)) {}

    // A path starts at `node`, or at the root node when that is null.
    String ReadAttr(const String& path, const TXmlNode& node = {}, const String& fallback = {}) const;
    TXmlNode FindNode(const String& path, const TXmlNode& node = {}, int flag = kDefaultNodeFlag) const;
    TXmlNode WriteAttr(const String& path, const TStringArray& names, const TStringArray& values,
                       const TXmlNode& node = {}, int flag = kDefaultNodeFlag) const;

private:
    Intf<IParamParser> GetParser() const;
    bool ReleaseParser() const;

    String FFileName;
    String FRootPath;
};
