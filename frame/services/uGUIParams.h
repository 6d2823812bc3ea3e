// The stored layouts of GUI.xml, with which a broker re-arranges a window without rebuilding the module.
//
//     <root>
//       <item Name="frmloginbase" ID="optional">
//         <p K="10" N="Caption" V="网上交易"/>
//         <Control Name="btnLogin">
//           <p K="1" N="Left" V="120"/>
//           <f T="font" N="Font"><p K="6" N="Style" V="[fsBold]"/></f>
//         </Control>
//       </item>
//     </root>
#pragma once

#include "frame/services/uParam.h"
#include "runtime/ui/uForm.h"

class TUIParam : public TSysParam {
public:
    TUIParam() : TSysParam("GUI.xml", "root") {}
    static TUIParam& Instance() { return TSingletonList::GetInstance<TUIParam>(); }

    // Applies the form's entry with that id, or else its entry without one. An unknown property or an unusable value
    // throws; what came before it stays applied.
    void LoadLayout(TForm& form, const String& id) const;

private:
    TXmlNode FindLayout(const TForm& form, const String& id) const;
    void LoadControl(TForm& form, const TXmlNode& node) const;
    void LoadFont(TControl& control, const TXmlNode& node) const;
    void LoadProperty(TPersistent& target, const TXmlNode& node) const;
};
