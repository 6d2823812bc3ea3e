// The parameter library's parsers, through which the module reads XML files of its own in the parameter folder.
#include <algorithm>
#include <map>

#include "host/libs/uExport.h"
#include "host/libs/uParams.h"
#include "host/libs/uSession.h"
#include "runtime/base/uFiles.h"

namespace host {
namespace {

class TParamParser : public TInterfacedObject<IParamParser> {
public:
    explicit TParamParser(const String& fileName) : FFileName(fileName), FRoot(TXmlNode::Load(fileName)) {}

    bool Save() const { return FRoot.SaveDocument(FFileName); }

    String GetXML() override { return FRoot.Xml(); }

    TXmlNode SelectNode(const String& rootPath, const String& path, int flag) override {
        return SelectChildNode(Relative(rootPath, path), Root(rootPath), flag);
    }
    void ReadValue(const String& rootPath, const String& path, const String& fallback, String& value) override {
        ReadNodeValue(Relative(rootPath, path), Root(rootPath), fallback, value);
    }
    TXmlNode WriteValue(const String& rootPath, const String& path, const TStringArray& names,
                        const TStringArray& values, int flag) override {
        return WriteNodeValue(Relative(rootPath, path), Root(rootPath), names, values, flag);
    }

    TXmlNode SelectChildNode(const String& path, const TXmlNode& node, int) override {
        return path.IsEmpty() ? node : node.Select(path);
    }
    void ReadNodeValue(const String& path, const TXmlNode& node, const String&, String& value) override {
        if (const TXmlNode found = SelectChildNode(path, node, kDefaultNodeFlag)) value = found.Text();
    }
    // A missing element is made when the path is just its name.
    TXmlNode WriteNodeValue(const String& path, const TXmlNode& node, const TStringArray& names,
                            const TStringArray& values, int flag) override {
        TXmlNode target = SelectChildNode(path, node, flag);
        if (!target && path.View().find_first_of("/[@") == std::string_view::npos) {
            target = TXmlNode(node).AddChild(path);
        }
        for (size_t i = 0; i < std::min(names.size(), values.size()); ++i) target.SetAttribute(names[i], values[i]);
        return target;
    }

private:
    TXmlNode Root(const String& rootPath) const { return FRoot.Select("/" + rootPath); }
    // The root path, given as the path, means the root itself.
    static String Relative(const String& rootPath, const String& path) { return path == rootPath ? String() : path; }

    String FFileName;
    TXmlNode FRoot;
};

// By full file name, in lower case.
struct TOpenParsers : std::map<String, Intf<TParamParser>> {};

void WINAPI DLLParser(Intf<IParamParser>& parser, const String& fileName) {
    parser = nullptr;
    const auto file = PathInside(ParamFolder(), fileName);
    if (!file || !FileExists(*file)) return;
    Intf<TParamParser>& open = Session<TOpenParsers>()[file->Lower()];
    if (!open) open = MakeIntf<TParamParser>(*file);
    parser = open;
}
HOST_EXPORT("DLLParser", DLLParser);

// Takes a bare name or a full one.
bool WINAPI RemoveDLLParser(const String& fileName, bool save) {
    const auto removed =
        Session<TOpenParsers>().extract(PathInside(ParamFolder(), fileName).value_or(fileName).Lower());
    return removed && removed.mapped() && (!save || removed.mapped()->Save());
}
HOST_EXPORT("RemoveDLLParser", RemoveDLLParser);

}  // namespace
}  // namespace host
