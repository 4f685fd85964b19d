#include "Faces/Qt/TQtAccessible.h"

#include "Controls/TForm.h"
#include "Faces/Qt/TQtForm.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// A painted caption as a screen reader sees it. It has no Qt object of its
// own: the window's accessible object makes it, Qt's accessibility cache owns
// it, and it goes with the window's object.
class TCaptionAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TCaptionAccessible(TQtForm& Window, TGraphicControl& Control)
        : FWindow(&Window), FControl(Control) {}

    bool isValid() const override { return !FWindow.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return FWindow ? FWindow->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(FWindow.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text Kind) const override {
        if (Kind != QAccessible::Name)
            return {};
        return QString::fromStdString(FControl.AccessibleName());
    }
    void setText(QAccessible::Text, const QString&) override {}
    // The caption's place on the screen.
    QRect rect() const override {
        if (!FWindow)
            return {};
        const TRect& Box = FControl.BoundsRect();
        return QRect(FWindow->mapToGlobal(QPoint(Box.Left, Box.Top)),
                     QSize(Box.Width(), Box.Height()));
    }
    QAccessible::Role role() const override {
        return IsButton() ? QAccessible::Button : QAccessible::StaticText;
    }
    QAccessible::State state() const override {
        QAccessible::State State;
        if (!FControl.Visible()) {
            State.invisible = true;
            State.offscreen = true;
        }
        if (IsButton()) {
            State.focusable = true;
            State.focused =
                FWindow && FWindow->hasFocus() && FWindow->Form().FocusedControl() == &FControl;
        }
        return State;
    }
    void* interface_cast(QAccessible::InterfaceType Type) override {
        if (Type == QAccessible::ActionInterface && IsButton())
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // A command presses, and takes the keyboard as Qt's buttons do.
    QStringList actionNames() const override {
        return IsButton() ? QStringList{pressAction(), setFocusAction()} : QStringList();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    // A press only queues the click: the screen reader waits for this call,
    // and a command such as Install runs as long as the installation.
    void doAction(const QString& Action) override {
        if (!FWindow || !IsButton())
            return;
        if (Action == pressAction())
            FWindow->Form().QueueClick(FControl);
        else if (Action == setFocusAction() && FControl.Visible())
            FWindow->Form().FocusControl(FControl);
    }

private:
    bool IsButton() const { return FControl.AccessibleRole() == TAccessibleRole::PushButton; }

    QPointer<TQtForm> FWindow;
    TGraphicControl& FControl;
};

// The window of a form, with its captions and windowed controls as children.
class TFormAccessible : public QAccessibleWidget {
public:
    explicit TFormAccessible(TQtForm& Window)
        : QAccessibleWidget(&Window, QAccessible::Window), FWindow(Window) {}
    // Runs when the window is destroyed, after its form's controls.
    ~TFormAccessible() override {
        for (const auto& Caption : FCaptions)
            QAccessible::deleteAccessibleInterface(Caption.second);
    }

    int childCount() const override { return int(Children().size()); }
    QAccessibleInterface* child(int Index) const override {
        const std::vector<QAccessibleInterface*> All = Children();
        return Index >= 0 && size_t(Index) < All.size() ? All[size_t(Index)] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* Child) const override {
        const std::vector<QAccessibleInterface*> All = Children();
        const auto Found = std::find(All.begin(), All.end(), Child);
        return Found == All.end() ? -1 : int(Found - All.begin());
    }
    // The topmost shown child at a place on the screen. Windowed controls lie
    // above the painted captions, and both come in order from bottom to top.
    QAccessibleInterface* childAt(int X, int Y) const override {
        const std::vector<QAccessibleInterface*> All = Children();
        for (auto Child = All.rbegin(); Child != All.rend(); ++Child)
            if (!(*Child)->state().invisible && (*Child)->rect().contains(X, Y))
                return *Child;
        return nullptr;
    }
    // While the window itself has the keyboard, the caption the form gave it
    // to has the focus.
    QAccessibleInterface* focusChild() const override {
        if (FWindow.hasFocus())
            if (auto* Graphic = dynamic_cast<TGraphicControl*>(FWindow.Form().FocusedControl()))
                if (QAccessibleInterface* Caption = CaptionOf(*Graphic))
                    return Caption;
        return QAccessibleWidget::focusChild();
    }

    void QueueFocusNotice() {
        if (FFocusNoticeQueued)
            return;
        FFocusNoticeQueued = true;
        QMetaObject::invokeMethod(
            &FWindow,
            [this] {
                FFocusNoticeQueued = false;
                if (!FWindow.hasFocus())
                    return;
                auto* Graphic = dynamic_cast<TGraphicControl*>(FWindow.Form().FocusedControl());
                if (QAccessibleInterface* Caption = Graphic ? CaptionOf(*Graphic) : nullptr) {
                    QAccessibleEvent Event(Caption, QAccessible::Focus);
                    QAccessible::updateAccessibility(&Event);
                }
            },
            Qt::QueuedConnection);
    }

    QAccessibleInterface* CaptionOf(const TGraphicControl& Control) const {
        auto Found = FCaptions.find(&Control);
        if (Found == FCaptions.end()) {
            Children();
            Found = FCaptions.find(&Control);
        }
        return Found == FCaptions.end() ? nullptr : QAccessible::accessibleInterface(Found->second);
    }

private:
    // The children in the form's order; a caption's object is made the first
    // time it is listed. The window's only widgets are its controls'.
    std::vector<QAccessibleInterface*> Children() const {
        std::vector<QAccessibleInterface*> Result;
        for (const auto& Control : FWindow.Form().Controls()) {
            if (auto* Graphic = dynamic_cast<TGraphicControl*>(Control.get())) {
                if (Graphic->AccessibleRole() == TAccessibleRole::None)
                    continue;
                auto [Caption, Made] = FCaptions.try_emplace(Graphic, 0);
                if (Made)
                    Caption->second = QAccessible::registerAccessibleInterface(
                        new TCaptionAccessible(FWindow, *Graphic));
                Result.push_back(QAccessible::accessibleInterface(Caption->second));
            } else if (auto* Windowed = dynamic_cast<TWinControl*>(Control.get())) {
                if (QAccessibleInterface* Widget =
                        QAccessible::queryAccessibleInterface(QtWidgetOf(*Windowed)))
                    Result.push_back(Widget);
            }
        }
        return Result;
    }

    TQtForm& FWindow;
    bool FFocusNoticeQueued = false;
    // The captions' objects by control, as ids of Qt's accessibility cache.
    mutable std::map<const TGraphicControl*, QAccessible::Id> FCaptions;
};

QAccessibleInterface* FormWindowFactory(const QString&, QObject* Object) {
    if (auto* Window = dynamic_cast<TQtForm*>(Object))
        return new TFormAccessible(*Window);
    return nullptr;
}

} // namespace

void InstallQtAccessibleFactory() {
    QAccessible::installFactory(FormWindowFactory);
}

namespace {

TFormAccessible* FormObject(TQtForm& Window) {
    return dynamic_cast<TFormAccessible*>(QAccessible::queryAccessibleInterface(&Window));
}

} // namespace

void QtQueueFocusNotice(TQtForm& Window) {
    if (TFormAccessible* Form = FormObject(Window))
        Form->QueueFocusNotice();
}

QAccessibleInterface* QtAccessibleOf(TQtForm& Window, const TGraphicControl& Control) {
    TFormAccessible* Form = FormObject(Window);
    return Form ? Form->CaptionOf(Control) : nullptr;
}
