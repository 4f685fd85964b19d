/*
 * Implements the fake box face: Show records each request and answers from OnShow and the queue,
 * while CloseAll cancels only a box open at that moment.
 */
#include "tests/Faces/FakeMessageBoxes.h"

#include "Controls/TMessageBox.h"

bool TFakeMessageBoxes::Show(const TMessageBoxRequest& Request) {
    Shown.push_back(Request);
    TMessageBoxRequest Answered = Request;
    if (OnShow)
        OnShow(Answered);
    bool Answer = !Answered.Cancelled;
    if (!Answers.empty()) {
        Answer = Answer && Answers.front();
        Answers.pop_front();
    }
    ++OpenBoxes;
    FClosedAll = false;
    // A CloseAll from a handler run here turns the answer into false; resetting the flag keeps it
    // from reaching the next box.
    if (ServesMessages)
        Faces().Application().ProcessMessages();
    --OpenBoxes;
    const bool Closed = FClosedAll;
    FClosedAll = false;
    return Answer && !Closed;
}

void TFakeMessageBoxes::CloseAll() {
    ++CloseAllCalls;
    if (OpenBoxes > 0)
        FClosedAll = true;
}

void RecordMessageBoxes(std::function<void(TMessageBoxRequest& Request)> OnShow) {
    static TFakeMessageBoxes Recorder;
    if (!OnShow) {
        SetMessageBoxFace(nullptr);
        return;
    }
    Recorder = TFakeMessageBoxes();
    Recorder.OnShow = std::move(OnShow);
    Recorder.ServesMessages = false;
    SetMessageBoxFace(&Recorder);
}
