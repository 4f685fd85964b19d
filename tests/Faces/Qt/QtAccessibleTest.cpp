// Screen readers on the Qt face, offscreen: the window's accessible tree (its
// captions as push buttons and static text, its widgets), presses through the
// action interface, and what a screen reader is told. A bridge linked into
// the tests is handed every notice as Qt hands them to a platform's bridge.
#define QT_STATICPLUGIN

#include "Faces/Qt/TQtAccessible.h"
#include "QtWindowFixture.h"
#include "tests/support/RarTool.h"

#include <QAccessible>
#include <QAccessibleBridgePlugin>
#include <QtPlugin>

#include <algorithm>
#include <filesystem>
#include <vector>

// What a screen reader was told: the kind, the object, and the object's name
// and value at that moment.
struct TNotice {
    QAccessible::Event Type;
    QAccessibleInterface* Object;
    QString Name;
    int Value = 0;
    int Maximum = 0;
};

// Where the bridge writes what it is handed; nullptr while no test listens.
static std::vector<TNotice>* Listener = nullptr;

class TNoticeBridge : public QAccessibleBridge {
public:
    void setRootObject(QAccessibleInterface*) override {}
    void notifyAccessibilityUpdate(QAccessibleEvent* Event) override {
        if (!Listener)
            return;
        QAccessibleInterface* Object = Event->accessibleInterface();
        TNotice Notice{Event->type(), Object, Object ? Object->text(QAccessible::Name) : QString()};
        if (Event->type() == QAccessible::ValueChanged && Object && Object->valueInterface()) {
            Notice.Value = Object->valueInterface()->currentValue().toInt();
            Notice.Maximum = Object->valueInterface()->maximumValue().toInt();
        }
        Listener->push_back(Notice);
    }
};

class TNoticeBridgePlugin : public QAccessibleBridgePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "AccessibleNoticeLog.json")
public:
    QAccessibleBridge* create(const QString&) override { return new TNoticeBridge; }
};

Q_IMPORT_PLUGIN(TNoticeBridgePlugin)

namespace {

class QtAccessible : public QtWindowFixture {
protected:
    void SetUp() override {
        QtWindowFixture::SetUp();
        Listener = &Notices;
    }
    void TearDown() override {
        Listener = nullptr;
        QtWindowFixture::TearDown();
    }

    QAccessibleInterface* WindowObject() const {
        return QAccessible::queryAccessibleInterface(Window());
    }
    QAccessibleInterface* ObjectOf(const TControl* Control) const {
        if (auto* Graphic = dynamic_cast<const TGraphicControl*>(Control))
            return QtAccessibleOf(dynamic_cast<TQtForm&>(Form->Face()), *Graphic);
        return QAccessible::queryAccessibleInterface(
            QtWidgetOf(*dynamic_cast<const TWinControl*>(Control)));
    }
    // A press as a screen reader asks for it.
    void Press(const TControl* Control) {
        QAccessibleActionInterface* Actions = ObjectOf(Control)->actionInterface();
        ASSERT_NE(Actions, nullptr) << Control->Name();
        ASSERT_TRUE(Actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        Actions->doAction(QAccessibleActionInterface::pressAction());
    }
    void Key(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QTest::keyClick(Handle(), Key, Modifiers);
        Serve();
    }
    static void Serve() { QCoreApplication::processEvents(); }

    std::vector<TNotice> Told(QAccessible::Event Type, const TControl* About = nullptr) const {
        std::vector<TNotice> Found;
        for (const TNotice& Notice : Notices)
            if (Notice.Type == Type && (!About || Notice.Object == ObjectOf(About)))
                Found.push_back(Notice);
        return Found;
    }
    QAccessibleInterface* LastFocus() const {
        const std::vector<TNotice> Focus = Told(QAccessible::Focus);
        return Focus.empty() ? nullptr : Focus.back().Object;
    }

    std::vector<TNotice> Notices;
};

QRect ScreenPlace(QWidget* Window, const TControl* Control) {
    return QRect(Window->mapToGlobal(QPoint(Control->Left(), Control->Top())),
                 QSize(Control->Width(), Control->Height()));
}

// Every control but the picture is a child of the window, in the form's
// order: captions as Qt has no object for them, windowed controls as their
// widgets' own objects.
TEST_F(QtAccessible, WindowListsCaptionsAndWidgetsInTheFormsOrder) {
    Open();
    QAccessibleInterface* Top = WindowObject();
    ASSERT_NE(Top, nullptr);
    EXPECT_EQ(Top->role(), QAccessible::Window);
    EXPECT_EQ(Top->text(QAccessible::Name).toStdString(), Form->Caption());
    EXPECT_EQ(ObjectOf(Form->Image1), nullptr);

    const struct {
        const char* Name;
        QAccessible::Role Role;
    } Rows[] = {
        {"But1", QAccessible::Button},
        {"But2", QAccessible::Button},
        {"But3", QAccessible::Button},
        {"But4", QAccessible::Button},
        {"but5", QAccessible::Button},
        {"Header", QAccessible::StaticText},
        {"InsLabel", QAccessible::StaticText},
        {"label1", QAccessible::StaticText},
        {"but6", QAccessible::Button},
        {"But7", QAccessible::Button},
        {"But8", QAccessible::Button},
        {"ProgressBar", QAccessible::ProgressBar},
        {"DirectoryListBox1", QAccessible::List},
        {"DriveComboBox1", QAccessible::ComboBox},
        {"Edit1", QAccessible::EditableText},
        {"Memo1", QAccessible::EditableText},
    };
    ASSERT_EQ(Top->childCount(), int(std::size(Rows)));
    for (int Index = 0; Index < int(std::size(Rows)); ++Index) {
        SCOPED_TRACE(Rows[Index].Name);
        const TControl* Control = Form->FindControl(Rows[Index].Name);
        ASSERT_NE(Control, nullptr);
        QAccessibleInterface* Child = Top->child(Index);
        ASSERT_NE(Child, nullptr);
        EXPECT_EQ(Child, ObjectOf(Control));
        EXPECT_EQ(Child->role(), Rows[Index].Role);
        EXPECT_EQ(Child->parent(), Top);
        EXPECT_EQ(Top->indexOfChild(Child), Index);
        EXPECT_EQ(Child->state().invisible, !Control->Visible());
        if (auto* Caption = dynamic_cast<const TTextCaption*>(Control)) {
            EXPECT_EQ(Child->text(QAccessible::Name).toStdString(), Caption->Caption());
            EXPECT_EQ(Child->rect(), ScreenPlace(Window(), Control));
            EXPECT_EQ(Child->state().focusable, Caption->TabStop());
        } else {
            EXPECT_EQ(Child->object(), QtWidgetOf(*dynamic_cast<const TWinControl*>(Control)));
        }
    }
}

// A page change hides and shows captions as it hides and shows widgets: the
// screen reader is told, and only shown ones are found at a place.
TEST_F(QtAccessible, PagesHideAndShowCaptionsForTheScreenReader) {
    Open();
    const QPoint OkPlace = ScreenPlace(Window(), Form->but5).center();
    EXPECT_EQ(WindowObject()->childAt(OkPlace.x(), OkPlace.y()), nullptr);
    Notices.clear();
    Press(Form->But4);
    Serve();
    ASSERT_EQ(Form->PageMismatch(TPage::Destination), "");

    for (const TTextCaption* Caption : Commands()) {
        SCOPED_TRACE(Caption->Name());
        EXPECT_EQ(ObjectOf(Caption)->state().invisible, !Caption->Visible());
    }
    for (const TControl* Hidden : {Form->But1, Form->But2, Form->But3, Form->But4})
        EXPECT_EQ(Told(QAccessible::ObjectHide, Hidden).size(), 1u) << Hidden->Name();
    for (const TControl* Shown : {Form->but5, Form->But7})
        EXPECT_EQ(Told(QAccessible::ObjectShow, Shown).size(), 1u) << Shown->Name();
    // Both Oks stand at the same place; the destination page's shows.
    EXPECT_EQ(WindowObject()->childAt(OkPlace.x(), OkPlace.y()), ObjectOf(Form->but5));
    const QPoint ListPlace = QtWidgetOf(*Form->DirectoryListBox1)->mapToGlobal(QPoint(5, 5));
    EXPECT_EQ(WindowObject()->childAt(ListPlace.x(), ListPlace.y()),
              ObjectOf(Form->DirectoryListBox1));
}

// The screen reader's press returns at once: Install runs the whole
// installation, with its boxes, only when the loop takes the click. Meanwhile
// the current entry tells each name and the progress bar its value.
TEST_F(QtAccessible, PressQueuesTheClickAndTheRunTellsEntriesAndProgress) {
    WriteSmallRelease(Folder.Path());
    Open();
    TTempDir Target;
    InstallDir = Target.Path();
    Notices.clear();
    Press(Form->But1);
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(Form->PageMismatch(TPage::Main), "");
    EXPECT_FALSE(std::filesystem::exists(Target / "note.txt"));

    Serve();
    EXPECT_EQ(ReadFile(Target / "note.txt"), "hello");
    ASSERT_FALSE(Boxes.empty());
    EXPECT_EQ(Boxes.front().Text, "Comment present");
    EXPECT_EQ(Form->PageMismatch(TPage::Main), "");

    std::vector<std::string> Entries;
    for (const TNotice& Notice : Told(QAccessible::NameChanged, Form->label1))
        Entries.push_back(Notice.Name.toStdString());
    EXPECT_EQ(Entries, (std::vector<std::string>{"payload.txt", "note.txt"}));
    const std::vector<TNotice> Progress = Told(QAccessible::ValueChanged, Form->ProgressBar);
    EXPECT_TRUE(std::any_of(
        Progress.begin(), Progress.end(),
        [](const TNotice& Notice) { return Notice.Maximum == 70000 && Notice.Value == 70000; }))
        << Progress.size() << " progress notices";
}

// Only shown commands press; static text has no action at all.
TEST_F(QtAccessible, HiddenCommandsDoNothingAndStaticTextHasNoAction) {
    Open();
    const std::string Before = Form->InsLabel->Caption();
    // The destination page's Ok would take the current folder.
    Press(Form->but5);
    Serve();
    EXPECT_EQ(Form->InsLabel->Caption(), Before);
    EXPECT_EQ(Form->PageMismatch(TPage::Main), "");
    for (const TControl* Text : {Form->Header, Form->InsLabel, Form->label1}) {
        EXPECT_EQ(ObjectOf(Text)->actionInterface(), nullptr) << Text->Name();
        EXPECT_FALSE(ObjectOf(Text)->state().focusable) << Text->Name();
    }
}

// Tab moves the focus from caption to caption and the screen reader hears
// each; coming back from a widget or from another window, it hears the
// caption after the window, so the caption is what it takes for the focus.
TEST_F(QtAccessible, FocusNoticesNameTheCaptionThatHasTheKeyboard) {
    Open();
    for (const TTextCaption* Caption : {Form->But1, Form->But2}) {
        SCOPED_TRACE(Caption->Name());
        Key(Qt::Key_Tab);
        ASSERT_EQ(LastFocus(), ObjectOf(Caption));
        EXPECT_EQ(LastFocus()->text(QAccessible::Name).toStdString(), Caption->Caption());
        EXPECT_EQ(WindowObject()->focusChild(), ObjectOf(Caption));
        for (const TTextCaption* Other : Commands())
            EXPECT_EQ(ObjectOf(Other)->state().focused, Other == Caption) << Other->Name();
    }

    // From the window's last stop, the text entry of the destination page,
    // back to its first, Ok.
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Return);
    ASSERT_EQ(Form->PageMismatch(TPage::Destination), "");
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(Form->FocusedControl(), Form->Edit1);
    Notices.clear();
    Key(Qt::Key_Tab);
    ASSERT_EQ(Form->FocusedControl(), Form->but5);
    const std::vector<TNotice> Focus = Told(QAccessible::Focus);
    ASSERT_GE(Focus.size(), 2u);
    EXPECT_EQ(Focus[Focus.size() - 2].Object, WindowObject());
    EXPECT_EQ(Focus.back().Object, ObjectOf(Form->but5));

    // A screen reader gives the keyboard to a command, as to Qt's buttons.
    Notices.clear();
    ObjectOf(Form->But7)->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    Serve();
    EXPECT_EQ(Form->FocusedControl(), Form->But7);
    EXPECT_EQ(LastFocus(), ObjectOf(Form->But7));
    ObjectOf(Form->But1)->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_EQ(Form->FocusedControl(), Form->But7) << "a hidden command took the keyboard";
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(Form->FocusedControl(), Form->but5);

    QWidget Other;
    Other.show();
    Other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Other));
    EXPECT_FALSE(ObjectOf(Form->but5)->state().focused);
    Notices.clear();
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    Serve();
    EXPECT_EQ(LastFocus(), ObjectOf(Form->but5));
    EXPECT_TRUE(ObjectOf(Form->but5)->state().focused);
}

// Static text tells its new name: the destination after Ok.
TEST_F(QtAccessible, DestinationTextTellsItsNewName) {
    Open();
    TTempDir Elsewhere;
    Press(Form->But4);
    Serve();
    SetCurrentDir(Elsewhere.Path());
    Notices.clear();
    Press(Form->but5);
    Serve();
    const std::vector<TNotice> Names = Told(QAccessible::NameChanged, Form->InsLabel);
    ASSERT_EQ(Names.size(), 1u);
    EXPECT_EQ(Names.front().Name.toStdString(), "Installing to " + Elsewhere.Path());
}

// The .nfo's code page 437 bytes reach the screen reader as the characters
// they draw, not as bytes or private glyphs.
TEST_F(QtAccessible, TextViewGivesTheNfoInUnicode) {
    WriteFile(Folder / "noc.nfo", "\xC9\xCD\xBB caf\x82\r\n\xB0\xB1\xB2\xDB\r\n");
    Open();
    Press(Form->But2);
    Serve();
    ASSERT_EQ(Form->PageMismatch(TPage::Viewer), "");
    QAccessibleTextInterface* Text = ObjectOf(Form->Memo1)->textInterface();
    ASSERT_NE(Text, nullptr);
    EXPECT_EQ(Text->text(0, Text->characterCount()),
              QString::fromUtf16(u"\u2554\u2550\u2557 caf\u00E9\n\u2591\u2592\u2593\u2588"));
}

} // namespace

#include "QtAccessibleTest.moc"
