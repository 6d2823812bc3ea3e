#include "runtime/base/uXml.h"

#include <msxml.h>
#include <shlwapi.h>
#include <xmllite.h>

#include <algorithm>
#include <memory>
#include <string_view>

#include "runtime/base/uConvert.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uSystem.h"
#include "runtime/base/uText.h"

// MinGW's header does not tie these interfaces to their identities.
template <>
const GUID& IidOf<IXMLDOMNode>() {
    return IID_IXMLDOMNode;
}
template <>
const GUID& IidOf<IXMLDOMElement>() {
    return IID_IXMLDOMElement;
}
template <>
const GUID& IidOf<IXMLDOMDocument>() {
    return IID_IXMLDOMDocument;
}

namespace {

constexpr GUID kFreeThreadedDocument60 = ParseGuid("88d96a06-f192-11d4-a65f-0040963251e5");
constexpr char kUtf8Declaration[] = R"(<?xml version="1.0" encoding="UTF-8"?>)";

// A BSTR that is wiped when it goes.
class TBstr {
public:
    TBstr() = default;
    explicit TBstr(const String& text) : FText(SysAllocString(Wide(text))) {}
    TBstr(const TBstr&) = delete;
    TBstr& operator=(const TBstr&) = delete;
    ~TBstr() {
        if (FText) SecureZeroMemory(FText, SysStringByteLen(FText));
        SysFreeString(FText);
    }

    operator BSTR() const { return FText; }
    BSTR* Put() { return &FText; }
    std::wstring_view View() const { return {FText, SysStringLen(FText)}; }

    VARIANT AsVariant() const {
        VARIANT value{};
        V_VT(&value) = VT_BSTR;
        V_BSTR(&value) = FText;
        return value;
    }

private:
    BSTR FText = nullptr;
};

Intf<IXMLDOMNode> NodeOf(const Intf<IUnknown>& node) { return node.As<IXMLDOMNode>(); }

template <class I>
String ReadText(const Intf<I>& object, HRESULT (STDMETHODCALLTYPE I::*getter)(BSTR*)) {
    TBstr text;
    if (object) (object.Get()->*getter)(text.Put());
    return FromWide(text.View());
}

// The members of a node list or of an attribute map.
template <class List>
std::vector<Intf<IXMLDOMNode>> Members(const Intf<List>& list) {
    std::vector<Intf<IXMLDOMNode>> members;
    LONG count = 0;
    if (list) list->get_length(&count);
    for (LONG i = 0; i < count; ++i) list->get_item(i, members.emplace_back().Put());
    return members;
}

std::vector<Intf<IXMLDOMNode>> ChildrenOf(const Intf<IXMLDOMNode>& node) {
    std::vector<Intf<IXMLDOMNode>> children;
    Intf<IXMLDOMNode> next;
    if (node) node->get_firstChild(next.Put());
    while (next) children.emplace_back(next)->get_nextSibling(next.Put());
    return children;
}

Intf<IXMLDOMNamedNodeMap> AttributesOf(const Intf<IUnknown>& node) {
    Intf<IXMLDOMNamedNodeMap> attributes;
    if (const auto element = node.As<IXMLDOMElement>()) element->get_attributes(attributes.Put());
    return attributes;
}

Intf<IXMLDOMNode> FindAttribute(const Intf<IUnknown>& node, const String& name) {
    Intf<IXMLDOMNode> attribute;
    if (const auto attributes = AttributesOf(node)) attributes->getNamedItem(TBstr(name), attribute.Put());
    return attribute;
}

Intf<IXMLDOMDocument> DocumentOf(const Intf<IUnknown>& node) {
    Intf<IXMLDOMDocument> document = node.As<IXMLDOMDocument>();
    if (node && !document) NodeOf(node)->get_ownerDocument(document.Put());
    return document;
}

// Nodes may outlive any scope of the caller's, so this initialisation is never undone.
void KeepComInitialised() {
    thread_local bool initialised = false;
    if (!initialised) initialised = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

Intf<IXMLDOMDocument> NewDocument() {
    KeepComInitialised();
    Intf<IXMLDOMDocument> document;
    if (FAILED(CoCreateInstance(kFreeThreadedDocument60, nullptr, CLSCTX_INPROC_SERVER, IidOf<IXMLDOMDocument>(),
                                reinterpret_cast<void**>(document.Put()))))
        throw EXmlError("MSXML 6 is not available");
    // Nodes may also outlive their thread, whose end lets COM unload the library.
    HMODULE library;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN, L"msxml6.dll", &library);

    // XPath, and the refusal of document types, are this version's defaults.
    document->put_async(VARIANT_FALSE);
    document->put_validateOnParse(VARIANT_FALSE);
    document->put_resolveExternals(VARIANT_FALSE);
    return document;
}

bool LoadBytes(IXMLDOMDocument& document, const String& bytes) {
    const std::unique_ptr<SAFEARRAY, decltype(&SafeArrayDestroy)> array(
        SafeArrayCreateVector(VT_UI1, 0, bytes.Length()), SafeArrayDestroy);
    if (!array) throw std::bad_alloc();
    std::ranges::copy(bytes, static_cast<char*>(array->pvData));
    VARIANT source{};
    V_VT(&source) = VT_ARRAY | VT_UI1;
    V_ARRAY(&source) = array.get();
    VARIANT_BOOL loaded = VARIANT_FALSE;
    document.load(source, &loaded);
    SecureZeroMemory(array->pvData, bytes.Length());
    return loaded != VARIANT_FALSE;
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kDeclarationStart = "<?xml";

std::string_view WithoutUtf8Mark(std::string_view bytes) {
    return bytes.starts_with(kUtf8Mark) ? bytes.substr(kUtf8Mark.size()) : bytes;
}

// The declaration that a document starts with, up to its "?>"; empty when there is none.
std::string_view DeclarationOf(std::string_view bytes) {
    const size_t end = bytes.starts_with(kDeclarationStart) ? bytes.find("?>") : bytes.npos;
    return end == bytes.npos ? std::string_view() : bytes.substr(0, end + 2);
}

// After its byte-order mark, its declaration and blanks, the document holds at most the first bytes of "<?xml": nothing
// has begun, and it breaks where it ends. Wine's reader ends the process on some such documents.
bool EndsBeforeItsContent(std::string_view bytes) {
    bytes = WithoutUtf8Mark(bytes);
    bytes.remove_prefix(DeclarationOf(bytes).size());
    bytes.remove_prefix(std::min(bytes.find_first_not_of(" \t\r\n"), bytes.size()));
    return kDeclarationStart.starts_with(bytes);
}

// The place just past the last character, where a document that is cut short breaks. Characters are counted as the
// reader decodes them: as UTF-16 after a little-endian byte-order mark, else as UTF-8. A declaration of GBK stops it
// before it reads on.
void PlaceOfEnd(std::string_view bytes, LONG& line, LONG& column) {
    line = 1;
    column = 1;
    if (bytes.starts_with("\xFF\xFE")) {
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            const bool lineBreak = bytes[i] == '\n' && bytes[i + 1] == '\0';
            line += lineBreak;
            column = lineBreak ? 1 : column + 1;
        }
        return;
    }
    bytes = WithoutUtf8Mark(bytes);
    line += static_cast<LONG>(std::ranges::count(bytes, '\n'));
    column += Wide(FromUtf8(String(bytes.substr(bytes.find_last_of('\n') + 1)))).Length();
}

// Wine's MSXML does not tell where a document breaks, so a second reader walks up to that place.
void FindBreak(const String& bytes, LONG& line, LONG& column) {
    if (EndsBeforeItsContent(bytes.View())) return PlaceOfEnd(bytes.View(), line, column);
    // MinGW has no import library for it.
    static const auto createReader = FindExport<decltype(CreateXmlReader)>(
        LoadLibraryExW(L"xmllite.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32), "CreateXmlReader");
    if (!createReader) return;
    Intf<IStream> stream;
    *stream.Put() = SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.CStr()), bytes.Length());
    Intf<IXmlReader> reader;
    if (FAILED(createReader(IidOf<IXmlReader>(), reinterpret_cast<void**>(reader.Put()), nullptr))) return;
    reader->SetInput(stream.Get());
    // No node is shorter than a byte. Wine's reader answers one node after another without end where a document is cut
    // short inside its root.
    const int mostNodes = bytes.Length();
    int nodes = 0;
    for (XmlNodeType type; nodes <= mostNodes && reader->Read(&type) == S_OK;) ++nodes;
    if (nodes > mostNodes) return PlaceOfEnd(bytes.View(), line, column);
    UINT number = 0;
    if (SUCCEEDED(reader->GetLineNumber(&number))) line = number;
    if (SUCCEEDED(reader->GetLinePosition(&number))) column = number;
}

String ParseErrorText(IXMLDOMDocument& document, const String& bytes, const String& sourceName) {
    Intf<IXMLDOMParseError> error;
    LONG line = 0;
    LONG column = 0;
    if (SUCCEEDED(document.get_parseError(error.Put())) && error) {
        error->get_line(&line);
        error->get_linepos(&column);
    }
    if (line == 0) FindBreak(bytes, line, column);
    const String reason = ReadText(error, &IXMLDOMParseError::get_reason).Trimmed();
    return Format("%s(%d,%d): %s", sourceName, line, column, reason.IsEmpty() ? "not well-formed XML" : reason);
}

// Files that say GB2312 often hold GBK characters, and not every MSXML knows that name.
String WithGbkForGb2312(const String& bytes) {
    if (!bytes.StartsWith("<?xml")) return bytes;
    const String declaration = bytes.Before("?>");
    return declaration.Replaced("gb2312", "GBK", Case::Ignore) + bytes.Mid(declaration.Length());
}

// Not every MSXML refuses one by itself.
bool HasDocumentType(const Intf<IXMLDOMDocument>& document) {
    Intf<IXMLDOMDocumentType> type;
    document->get_doctype(type.Put());
    return static_cast<bool>(type);
}

bool HasForbiddenCharacter(const TXmlNode& node) {
    const auto forbidden = [](unsigned char c) { return c < ' ' && c != '\t' && c != '\r' && c != '\n'; };
    return std::ranges::any_of(node.Text(), forbidden);
}

}  // namespace

TXmlNode TXmlNode::Parse(const String& bytes, const String& sourceName) {
    const auto document = NewDocument();
    Intf<IXMLDOMElement> root;
    if (LoadBytes(*document, WithGbkForGb2312(bytes))) document->get_documentElement(root.Put());
    if (!root) throw EXmlError(ParseErrorText(*document, bytes, sourceName));
    if (HasDocumentType(document)) throw EXmlError(sourceName + ": a document type is not allowed");
    return TXmlNode(root);
}

TXmlNode TXmlNode::Load(const String& fileName) {
    const auto bytes = ReadFileBytes(fileName);
    if (!bytes) throw EXmlError(fileName + ": cannot be read");
    return Parse(*bytes, fileName);
}

String TXmlNode::Name() const { return ReadText(NodeOf(FNode), &IXMLDOMNode::get_nodeName); }
String TXmlNode::Text() const { return ReadText(NodeOf(FNode), &IXMLDOMNode::get_text); }
String TXmlNode::Xml() const { return ReadText(NodeOf(FNode), &IXMLDOMNode::get_xml); }

void TXmlNode::SetText(const String& text) {
    if (FNode) NodeOf(FNode)->put_text(TBstr(text));
}

bool TXmlNode::HasAttribute(const String& name) const { return static_cast<bool>(FindAttribute(FNode, name)); }

String TXmlNode::Attribute(const String& name) const {
    const auto element = FNode.As<IXMLDOMElement>();
    VARIANT value{};
    if (!element || element->getAttribute(TBstr(name), &value) != S_OK || V_VT(&value) != VT_BSTR) return {};
    TBstr text;
    *text.Put() = V_BSTR(&value);
    return FromWide(text.View());
}

TStringArray TXmlNode::AttributeNames() const {
    TStringArray names;
    for (const auto& attribute : Members(AttributesOf(FNode))) names.push_back(TXmlNode(attribute).Name());
    return names;
}

void TXmlNode::SetAttribute(const String& name, const String& value) {
    if (const auto element = FNode.As<IXMLDOMElement>()) element->setAttribute(TBstr(name), TBstr(value).AsVariant());
}

std::vector<TXmlNode> TXmlNode::Children() const {
    std::vector<TXmlNode> children;
    for (const auto& child : ChildrenOf(NodeOf(FNode)))
        if (child.As<IXMLDOMElement>()) children.push_back(TXmlNode(child));
    return children;
}

TXmlNode TXmlNode::Select(const String& xpath) const {
    Intf<IXMLDOMNode> found;
    if (FNode) NodeOf(FNode)->selectSingleNode(TBstr(xpath), found.Put());
    return TXmlNode(found);
}

std::vector<TXmlNode> TXmlNode::SelectAll(const String& xpath) const {
    Intf<IXMLDOMNodeList> list;
    if (FNode) NodeOf(FNode)->selectNodes(TBstr(xpath), list.Put());
    std::vector<TXmlNode> found;
    for (const auto& node : Members(list)) found.push_back(TXmlNode(node));
    return found;
}

TXmlNode TXmlNode::AddChild(const String& name) {
    Intf<IXMLDOMElement> element;
    Intf<IXMLDOMNode> child;
    if (const auto document = DocumentOf(FNode)) document->createElement(TBstr(name), element.Put());
    if (element) NodeOf(FNode)->appendChild(element.Get(), child.Put());
    return TXmlNode(child);
}

void TXmlNode::Remove() {
    Intf<IXMLDOMNode> parent;
    Intf<IXMLDOMNode> removed;
    if (FNode) NodeOf(FNode)->get_parentNode(parent.Put());
    if (parent) parent->removeChild(NodeOf(FNode).Get(), removed.Put());
}

bool TXmlNode::SaveDocument(const String& fileName) const {
    String bytes = String(kUtf8Declaration) + kLineBreak;
    for (const auto& child : ChildrenOf(DocumentOf(FNode))) {
        if (TXmlNode(child).Name() == "xml" && !child.As<IXMLDOMElement>()) continue;  // the old declaration
        TBstr xml;
        if (FAILED(child->get_xml(xml.Put()))) return false;
        bytes += WideToUtf8(xml.View()) + kLineBreak;
    }
    // The DOM takes control characters that the parser refuses. Such a document must not replace a readable file.
    return FNode && std::ranges::none_of(SelectAll("//@* | //text()"), HasForbiddenCharacter)
        && LoadBytes(*NewDocument(), bytes) && WriteFileBytes(fileName, bytes);
}
