// The cases every face must agree on, played on the Qt face: real mouse
// events on the window, which Qt delivers and the face hands to the form.
#include "QtWindowFixture.h"

#include "tests/Faces/FaceAgreement.h"

#include <QTest>

namespace {

class TQtDriver : public TFaceDriver {
public:
    explicit TQtDriver(QWindow* Window) : FWindow(Window) {}
    void Move(int X, int Y) override { QTest::mouseMove(FWindow, QPoint(X, Y)); }
    void Press(int X, int Y, TMouseButton Button) override {
        QTest::mousePress(FWindow, QtButton(Button), {}, QPoint(X, Y));
    }
    void Release(int X, int Y, TMouseButton Button) override {
        QTest::mouseRelease(FWindow, QtButton(Button), {}, QPoint(X, Y));
    }
    void DoubleClick(int X, int Y) override {
        QTest::mouseDClick(FWindow, Qt::LeftButton, {}, QPoint(X, Y));
    }
    // As X11 delivers them: Shift+Tab is Backtab with Shift held.
    void Key(TKey Key, TShiftState Shift) override {
        const bool Shifted = Shift & ssShift;
        Qt::Key QtKey = Qt::Key_Escape;
        switch (Key) {
        case TKey::Tab:
            QtKey = Shifted ? Qt::Key_Backtab : Qt::Key_Tab;
            break;
        case TKey::Enter:
            QtKey = Qt::Key_Return;
            break;
        case TKey::Space:
            QtKey = Qt::Key_Space;
            break;
        case TKey::Escape:
            break;
        }
        QTest::keyClick(FWindow, QtKey, Shifted ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::processEvents();
    }

private:
    static Qt::MouseButton QtButton(TMouseButton Button) {
        switch (Button) {
        case TMouseButton::mbRight:
            return Qt::RightButton;
        case TMouseButton::mbMiddle:
            return Qt::MiddleButton;
        default:
            return Qt::LeftButton;
        }
    }
    QWindow* FWindow;
};

class QtFaceAgreement : public QtWindowFixture, public testing::WithParamInterface<TAgreementCase> {
protected:
    TTempDir Target;
};

} // namespace

TEST_P(QtFaceAgreement, AgreesWithTheRules) {
    WriteSmallRelease(Folder.Path());
    Open();
    InstallDir = Target.Path();
    // Qt drops a move to where the pointer already is; the cases start with
    // it away from every caption.
    QTest::mouseMove(Handle(), QPoint(1, 1));
    TQtDriver Face(Handle());
    PlayAgreementCase(*Form, Face, GetParam(), Boxes);
}

INSTANTIATE_TEST_SUITE_P(Cases, QtFaceAgreement, testing::ValuesIn(AgreementCases()));
