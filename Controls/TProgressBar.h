#pragma once

#include "Controls/Faces.h"
#include "Controls/TControl.h"

#include <cstdint>
#include <memory>

// The installing page's progress bar over the full signed 32-bit range:
// values above 65535 are used as they are. Ranges beyond that range (entries
// of 2^31 bytes or more) are shifted right by the smallest number of bits
// that makes them fit, range and position alike, so the bar still runs from
// empty to full. Min, Max and Position keep the values as they were set.
class TProgressBar : public TWinControl {
public:
    TProgressBar(TForm& Owner, std::string Name);

    std::int64_t Min() const { return FMin; }
    std::int64_t Max() const { return FMax; }
    std::int64_t Position() const { return FPosition; }
    // Bits by which the shown range and position are shifted right.
    int Shift() const { return FShift; }

    // Like a Windows progress bar, the position stays within the range: a
    // new range pulls it in, and a position outside is taken at the nearer end.
    void SetMin(std::int64_t Value);
    void SetMax(std::int64_t Value);
    void SetPosition(std::int64_t Value);

    TProgressBarFace& Face() const override { return *FFace; }
    // Shows, takes no input.
    bool TakesFocus() const override { return false; }

private:
    void Apply();

    std::unique_ptr<TProgressBarFace> FFace;
    std::int64_t FMin = 0;
    std::int64_t FMax = 100;
    std::int64_t FPosition = 0;
    int FShift = 0;
    // What the face shows, so an unchanged value costs no call.
    int FShownMin = 0, FShownMax = -1, FShownPosition = -1;
};
