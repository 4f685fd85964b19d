#pragma once

// Runs the archive component the way the installer does, recording what it
// reports.

#include <string>
#include <vector>

struct TComponentRun {
    // What Extract() returned.
    bool Extracted = false;
    // Every event but the data blocks, in order ("error 12", "extract a ok").
    std::vector<std::string> Events;

    // Whether the component told its user something went wrong.
    bool ReportedError() const;
};

// Extracts Archive into Target with a TRAR that answers every password
// request with Password and gives up on a missing volume.
TComponentRun RunComponent(const std::string& Archive, const std::string& Password,
                           const std::string& Target);
