#pragma once

#include "Controls/Faces.h"

#include <cstdint>

// A run's progress on the window's taskbar button: the share of the release's
// bytes written, in the run's state. The face hears of it when the share
// moves by a thousandth or the state changes, not on every block.
class TTaskbarProgress {
public:
    explicit TTaskbarProgress(TFormFace& Face) : FFace(Face) {}

    // A run of Total bytes begins; Total 0 when the size is unknown, which
    // shows the state without a share.
    void Start(std::uint64_t Total);
    // The next entry begins: the bytes of the one before are written.
    void EntryBegins();
    // The current entry's bytes written so far.
    void EntryBytes(std::uint64_t Bytes);
    // Paused while a box waits for the user, Normal again after; Error stays
    // until the end. Nothing between runs.
    void SetState(TTaskbarState State);
    // The run ended: the button shows nothing again.
    void Clear();

private:
    void Send(bool Always);

    TFormFace& FFace;
    std::uint64_t FTotal = 0;
    std::uint64_t FDone = 0;
    std::uint64_t FEntry = 0;
    TTaskbarState FState = TTaskbarState::None;
    std::uint64_t FSentShare = 0;
};
