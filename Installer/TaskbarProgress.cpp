/*
 * Adds up the bytes written across entries (FDone for finished entries, FEntry for the current
 * one) and passes the done count and total to the face through Send, throttled to changes of a
 * thousandth.
 */
#include "Installer/TaskbarProgress.h"

#include <algorithm>

void TTaskbarProgress::Start(std::uint64_t Total) {
    FTotal = Total;
    FDone = FEntry = 0;
    FState = TTaskbarState::Normal;
    Send(true);
}

void TTaskbarProgress::EntryBegins() {
    FDone += FEntry;
    FEntry = 0;
}

void TTaskbarProgress::EntryBytes(std::uint64_t Bytes) {
    FEntry = Bytes;
    Send(false);
}

void TTaskbarProgress::SetState(TTaskbarState State) {
    // None means no run is going on, and Error is kept until Clear, so a later Paused or Normal
    // cannot hide it.
    if (FState == TTaskbarState::None || FState == State || FState == TTaskbarState::Error)
        return;
    FState = State;
    Send(true);
}

void TTaskbarProgress::Clear() {
    if (FState == TTaskbarState::None)
        return;
    FState = TTaskbarState::None;
    FFace.SetTaskbarProgress(TTaskbarState::None, 0, 0);
}

void TTaskbarProgress::Send(bool Always) {
    if (FState == TTaskbarState::None || (!Always && !FTotal))
        return;
    const std::uint64_t Done = std::min(FDone + FEntry, FTotal);
    // A thousandth, computed without overflow for any size.
    const std::uint64_t Share = Done / std::max<std::uint64_t>(1, FTotal / 1000);
    if (!Always && Share == FSentShare)
        return;
    FSentShare = Share;
    FFace.SetTaskbarProgress(FState, Done, FTotal);
}
