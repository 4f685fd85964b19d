// The cases every face must agree on, played on the fake face: the mouse goes
// to the form as a face hands it over.
#include "WindowFixture.h"

#include "tests/Faces/FaceAgreement.h"

namespace {

// Plays a face's input straight into the form's handlers at client coordinates, with no shift
// state except on the second press of a double click.
class TFakeDriver : public TFaceDriver {
public:
    explicit TFakeDriver(TForm& Form) : FForm(Form) {}
    void Move(int X, int Y) override { FForm.MouseMove(0, X, Y); }
    void Press(int X, int Y, TMouseButton Button) override { FForm.MouseDown(Button, 0, X, Y); }
    void Release(int X, int Y, TMouseButton Button) override { FForm.MouseUp(Button, 0, X, Y); }
    // A double click arrives as one full click, then a press flagged ssDouble and its release, so
    // the form sees both clicks.
    void DoubleClick(int X, int Y) override {
        Press(X, Y, TMouseButton::mbLeft);
        Release(X, Y, TMouseButton::mbLeft);
        FForm.MouseDown(TMouseButton::mbLeft, ssDouble, X, Y);
        FForm.MouseUp(TMouseButton::mbLeft, 0, X, Y);
    }
    void Key(TKey Key, TShiftState Shift) override {
        FForm.KeyDown(Key, Shift);
        // Queued messages run after each key, so its effects land before the next step.
        FakeApplication().ProcessMessages();
    }

private:
    TForm& FForm;
};

class FakeFaceAgreement : public WindowFixture, public testing::WithParamInterface<TAgreementCase> {
protected:
    TTempDir Target;
};

} // namespace

TEST_P(FakeFaceAgreement, AgreesWithTheRules) {
    WriteSmallRelease(Folder.Path());
    Open();
    InstallDir = Target.Path();
    TFakeDriver Face(*Form);
    PlayAgreementCase(*Form, Face, GetParam(), Boxes);
}

// Each case from AgreementCases becomes its own test.
INSTANTIATE_TEST_SUITE_P(Cases, FakeFaceAgreement, testing::ValuesIn(AgreementCases()));
