/*
 * Holds a 64-bit minimum, maximum and position and shows them on a face that takes int. Apply
 * shifts all three right until both bounds fit in int. It sends the face only the values that
 * changed.
 */
#include "Controls/TProgressBar.h"

#include "Controls/TForm.h"

#include <algorithm>
#include <limits>

TProgressBar::TProgressBar(TForm& Owner, std::string Name)
    : TWinControl(Owner, std::move(Name)), FFace(Owner.Face().CreateProgressBar(*this)) {
    InitFace();
    Apply();
}

void TProgressBar::SetMin(std::int64_t Value) {
    FMin = Value;
    // A minimum above the maximum raises the maximum to it.
    FMax = std::max(FMax, FMin);
    Apply();
}

void TProgressBar::SetMax(std::int64_t Value) {
    FMax = Value;
    // A maximum below the minimum lowers the minimum to it.
    FMin = std::min(FMin, FMax);
    Apply();
}

void TProgressBar::SetPosition(std::int64_t Value) {
    FPosition = Value;
    Apply();
}

void TProgressBar::Apply() {
    FPosition = std::clamp(FPosition, FMin, FMax);
    constexpr std::int64_t Highest = std::numeric_limits<int>::max();
    constexpr std::int64_t Lowest = std::numeric_limits<int>::min();
    int Shift = 0;
    // For example, a maximum of 8589934592 needs Shift 3, giving 1073741824, and a position of
    // 4000000000 then shows as 500000000.
    while ((FMax >> Shift) > Highest || (FMin >> Shift) < Lowest)
        ++Shift;
    FShift = Shift;
    const int Min = int(FMin >> Shift), Max = int(FMax >> Shift);
    const int Position = int(FPosition >> Shift);
    if (Min != FShownMin || Max != FShownMax) {
        FShownMin = Min;
        FShownMax = Max;
        FFace->SetRange(Min, Max);
        // A new range is always followed by the position, even when the shifted position itself
        // did not change.
        FShownPosition = Position;
        FFace->SetPosition(Position);
    } else if (Position != FShownPosition) {
        FShownPosition = Position;
        FFace->SetPosition(Position);
    }
}
