// The usage-tracking library. Nothing is tracked unless "RIZEzori.ini" names an address.
#pragma once

#include "frame/core/uDLLEntryBase.h"

// How the user opened what is tracked.
enum TOpenMode : int { omClick, omShortcut, omMenu };

class TRIZEzoriEntry : public TDLLEntry<TRIZEzoriEntry, kUsageTrackLibrary> {
public:
    ~TRIZEzoriEntry() override;
    void AfterCreate() override;

    void TrackEvent(TOpenMode mode, const String& pageTitle, bool flag) const;

private:
    bool TrackInit() const;
    int CreateTracker() const { return Call(api::Uvt_Track_CreateTracker, 0); }
    bool SetTrackerOption(const char* name, const String& value) const;
    bool SetCustomVariable(const char* name, const String& value, int scope) const;
    bool DoTrack(bool flag) const;
    void SetProxy() const;
    bool DestroyTracker() const { return Call(api::Uvt_Track_DestroyTracker, -1, FTracker) == 0; }
    bool TrackFinalize() const { return Call(api::Uvt_Track_Finalize, -1) == 0; }

    int FTracker = 0;  // tracking happens only while it is above 0
};

inline TRIZEzoriEntry& RIZEzoriEntry() { return TRIZEzoriEntry::Instance(); }
