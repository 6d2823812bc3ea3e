#include "host/libs/uBrokerFile.h"

#include <algorithm>

#include "host/libs/uSession.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uFiles.h"

namespace host {

TBrokerElement TBrokerElement::Load() {
    const String fileName = AppFolder() + "Broker.xml";
    const TXmlNode node = FileExists(fileName) ? TXmlNode::Load(fileName) : TXmlNode();
    const TBrokerElement root(node, fileName + ": " + node.Name());
    root.Allow({}, {"Account", "TrialAccount", "Answer", "Network", "Certificates", "AutoTrade"});
    return root;
}

std::vector<TBrokerElement> TBrokerElement::Children(const String& name) const {
    std::vector<TBrokerElement> children;
    for (const TXmlNode& child : FNode.SelectAll(name))
        children.push_back({child, Format("%s/%s[%d]", FPlace, name, children.size() + 1)});
    return children;
}

void TBrokerElement::Allow(const TStringArray& attributes, const TStringArray& children) const {
    for (const String& name : FNode.AttributeNames()) {
        if (std::ranges::count(attributes, name) == 0) Reject("unknown attribute " + name);
    }
    for (const TXmlNode& child : FNode.Children()) {
        if (std::ranges::count(children, child.Name()) == 0) Reject("unknown element " + child.Name());
    }
}

String TBrokerElement::Required(const String& attribute) const {
    if (!Has(attribute)) Reject(attribute + " is missing");
    return Optional(attribute);
}

int TBrokerElement::Number(const String& attribute) const {
    const std::optional<int> number = TryStrToInt(Required(attribute));
    if (!number) Reject(attribute + " is not a number");
    return *number;
}

TFieldList TBrokerElement::Attributes() const {
    TFieldList fields;
    for (const String& name : FNode.AttributeNames()) fields.Set(name, FNode.Attribute(name));
    return fields;
}

TFieldList TBrokerElement::AttributesOf(const String& childName) const {
    TFieldList fields;
    for (const TBrokerElement& child : Children(childName)) fields.SetAll(child.Attributes());
    return fields;
}

void TBrokerElement::Reject(const String& reason) const { throw EXmlError(FPlace + ": " + reason); }

}  // namespace host
