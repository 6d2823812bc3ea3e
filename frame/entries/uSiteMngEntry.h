// The site-management library: its modal windows and the speed test.
#pragma once

#include "frame/core/uDLLEntryBase.h"

class TSiteMngEntry : public TDLLEntry<TSiteMngEntry, kSiteMngLibrary> {
public:
    void CommunictionServerSet() const;
    void DoSiteMng() const;
    void SiteSpeedTest() const;
    Intf<ISpeedTest> SpeedTestIntf() const { return Fetch(api::SpeedTestIntf); }
};

inline TSiteMngEntry& SiteMngEntry() { return TSiteMngEntry::Instance(); }
