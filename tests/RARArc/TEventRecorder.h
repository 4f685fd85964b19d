#pragma once

#include "RARArc/RARArc.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// Assigns every event of a TRAR and writes each one as a short text into Log,
// so a test can compare the whole order of events (and of library calls, when
// Log is the fake library's list) with what it expects.
class TEventRecorder {
public:
    TEventRecorder(TRAR& RAR, std::vector<std::string>& Log);

    // The texts handlers give for a password request, in turn; the last one
    // repeats. Empty: the handler leaves the text as it found it.
    std::vector<std::string> Passwords;
    // What OnVolumeChange answers for mode 0 and for mode 1.
    int AnswerMissingVolume = 0;
    int AnswerNewVolume = 1;
    // Set Stop while the entry of this name is extracted or tested.
    std::string StopAt;

private:
    std::vector<std::string>& FLog;
    size_t FPasswordRequests = 0;
};

// The lines of Log that begin with Prefix, in order.
std::vector<std::string> LinesStartingWith(const std::vector<std::string>& Log,
                                           const std::string& Prefix);

// A test of a component whose events are all written into Log, extracting
// into Dir/out.
class TRecordedRAR : public testing::Test {
protected:
    TRecordedRAR() { RAR.SetTargetDir(Dir / "out"); }

    std::vector<std::string> Matching(const std::string& Prefix) const {
        return LinesStartingWith(Log, Prefix);
    }

    TTempDir Dir;
    TRAR RAR;
    std::vector<std::string> Log;
    TEventRecorder Events{RAR, Log};
};
