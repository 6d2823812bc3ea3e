#include "frame/services/uParam.h"

#include "frame/entries/uParamEntry.h"

String TSysParam::GetValue(const String& key) { return ReadAttr("@" + key); }

void TSysParam::SetValue(const String& key, const String& value) { WriteAttr(FRootPath, {key}, {value}); }

String TSysParam::GetXML() { return GetParser().Try(&IParamParser::GetXML); }

String TSysParam::ReadAttr(const String& path, const TXmlNode& node, const String& fallback) const {
    const Intf<IParamParser> parser = GetParser();
    String value = fallback;
    if (!parser) return value;
    if (node) {
        parser->ReadNodeValue(path, node, fallback, value);
    } else {
        parser->ReadValue(FRootPath, path, fallback, value);
    }
    return value;
}

TXmlNode TSysParam::FindNode(const String& path, const TXmlNode& node, int flag) const {
    const Intf<IParamParser> parser = GetParser();
    if (!parser) return {};
    return node ? parser->SelectChildNode(path, node, flag) : parser->SelectNode(FRootPath, path, flag);
}

TXmlNode TSysParam::WriteAttr(const String& path, const TStringArray& names, const TStringArray& values,
                              const TXmlNode& node, int flag) const {
    const Intf<IParamParser> parser = GetParser();
    if (!parser) return {};
    return node ? parser->WriteNodeValue(path, node, names, values, flag)
                : parser->WriteValue(FRootPath, path, names, values, flag);
}

Intf<IParamParser> TSysParam::GetParser() const { return ParamEntry().DLLParser(FFileName); }

bool TSysParam::ReleaseParser() const { return ParamEntry().RemoveDLLParser(FFileName, false); }
