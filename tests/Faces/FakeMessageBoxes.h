#pragma once

// The one fake of the message boxes, for every face: the fake face shows its
// boxes with it, and tests on a real face put it in place of that face's
// boxes (RecordMessageBoxes), so no test ever waits on a real box.

#include "Controls/Faces.h"

#include <deque>
#include <functional>
#include <vector>

class TFakeMessageBoxes : public TMessageBoxFace {
public:
    // Records the box, hands a copy to OnShow (which may answer Cancel by
    // setting Cancelled), then answers: the next answer queued (true for OK),
    // else OK. With ServesMessages, while the box is "open" the message loop
    // runs what waits, as a modal box's loop would.
    bool Show(const TMessageBoxRequest& Request) override;
    void CloseAll() override;

    std::vector<TMessageBoxRequest> Shown;
    std::deque<bool> Answers;
    std::function<void(TMessageBoxRequest& Request)> OnShow;
    bool ServesMessages = true;
    int OpenBoxes = 0;
    int CloseAllCalls = 0;

private:
    bool FClosedAll = false;
};

// Until called again with an empty function, every box and error report goes
// to OnShow instead of the face (no message loop runs meanwhile).
void RecordMessageBoxes(std::function<void(TMessageBoxRequest& Request)> OnShow);
