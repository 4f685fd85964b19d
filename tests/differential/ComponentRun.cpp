/*
 * RunComponent extracts an archive through a TRAR wired to a TEventRecorder and keeps its return
 * value and events, and ReportedError turns these into one verdict.
 */
#include "tests/differential/ComponentRun.h"

#include "tests/RARArc/TEventRecorder.h"

#include <algorithm>
#include <iterator>

bool TComponentRun::ReportedError() const {
    // A false return counts as a reported error even when no event starts with "error".
    return !Extracted || std::any_of(Events.begin(), Events.end(), [](const std::string& Event) {
        return Event.starts_with("error");
    });
}

TComponentRun RunComponent(const std::string& Archive, const std::string& Password,
                           const std::string& Target) {
    TRAR RAR;
    std::vector<std::string> Log;
    TEventRecorder Events(RAR, Log);
    // A request without an entry name is for the headers, and gets the same
    // answer.
    if (!Password.empty())
        Events.Passwords = {Password};
    Events.AnswerMissingVolume = 0;
    RAR.SetArchiveName(Archive);
    RAR.SetTargetDir(Target);

    TComponentRun Run;
    Run.Extracted = RAR.Extract();
    // Events starting with "data " are dropped.
    std::copy_if(Log.begin(), Log.end(), std::back_inserter(Run.Events),
                 [](const std::string& Event) { return !Event.starts_with("data "); });
    return Run;
}
