// Reading Broker.xml, the description of the simulated broker and its sites.
#pragma once

#include <vector>

#include "host/libs/uTranscript.h"
#include "runtime/base/uXml.h"

namespace host {

// An element of the file. What is wrong with it is thrown as an EXmlError that names the file and the element's path.
class TBrokerElement {
public:
    // The root. A folder without the file has an empty one.
    static TBrokerElement Load();

    std::vector<TBrokerElement> Children(const String& name) const;
    // Refuses every other attribute and child, so that a misspelling does not pass as silence.
    void Allow(const TStringArray& attributes, const TStringArray& children = {}) const;

    bool Has(const String& attribute) const { return FNode.HasAttribute(attribute); }
    String Optional(const String& attribute) const { return FNode.Attribute(attribute); }
    String Required(const String& attribute) const;
    int Number(const String& attribute) const;
    int Number(const String& attribute, int fallback) const { return Has(attribute) ? Number(attribute) : fallback; }
    TFieldList Attributes() const;
    TFieldList AttributesOf(const String& childName) const;  // of all such children together
    String Text() const { return FNode.Text(); }

private:
    TBrokerElement(TXmlNode node, String place) : FNode(std::move(node)), FPlace(std::move(place)) {}
    [[noreturn]] void Reject(const String& reason) const;

    TXmlNode FNode;
    String FPlace;
};

}  // namespace host
