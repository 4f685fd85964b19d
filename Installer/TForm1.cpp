#include "Installer/TForm1.h"

#include "Installer/TApplication.h"
#include "Installer/TDirectoryListBox.h"
#include "Installer/TDriveComboBox.h"
#include "Installer/TImage.h"
#include "Installer/TMessageBox.h"
#include "Installer/TOemTextView.h"
#include "Installer/TProgressBar.h"
#include "Installer/TTextCaption.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPixmap>
#include <QShortcut>

#include <exception>

std::string InstallDir;
std::string StartDir;
TForm1* Form1 = nullptr;

// The resource lives in the static Installer library; the linker keeps it only
// when something refers to its initialiser.
static void InitBackgroundResource() {
    Q_INIT_RESOURCE(Background);
}

namespace {

// "MS Sans Serif" at 11 pixels is designed; DejaVu Sans Condensed at the same
// pixel size keeps every caption within a few percent of its designed width
// and gives the designed 13-pixel line height. Its glyphs are hinted
// vertically only, as Debian's font configuration does, whatever the
// desktop's configuration says (full hinting, or none found at all, moves
// glyphs and makes captions a pixel wider or narrower).
QFont DesignQFont(TDesignFont Font) {
    QFont Result(QStringLiteral("DejaVu Sans Condensed"));
    Result.setHintingPreference(QFont::PreferVerticalHinting);
    switch (Font) {
    case TDesignFont::Title:
        Result.setPixelSize(16);
        Result.setBold(true);
        break;
    case TDesignFont::Caption:
        Result.setPixelSize(11);
        Result.setBold(true);
        break;
    default:
        Result.setPixelSize(11);
        break;
    }
    return Result;
}

} // namespace

// A normal top-level window rather than the designed tool window: desktops
// leave tool windows (transient for Qt's hidden leader window) out of the
// taskbar and the task switcher, where the installer could be lost behind
// other windows. Only a close box, as designed.
TForm1::TForm1(QWidget* Parent)
    : QWidget(Parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      RAR(new TRAR) {
    CreateControls();
    BindEvents();
    Form1 = this;
    try {
        FormCreate(this);
    } catch (...) {
        ReportCurrentException();
    }
}

TForm1::~TForm1() {
    if (Form1 == this)
        Form1 = nullptr;
    delete RAR;
}

void TForm1::CreateControls() {
    InitBackgroundResource();
    setWindowTitle(QStringLiteral("Night Owl Crew Installer 1998 - code and art by the NOC crew"));
    setFixedSize(DesignClientWidth, DesignClientHeight);
    move(DesignLeft, DesignTop);
    setAutoFillBackground(true);
    QPalette Palette = palette();
    Palette.setColor(QPalette::Window, Palette.color(QPalette::Button));
    setPalette(Palette);

    for (const TControlDesign& Design : FormDesign) {
        QWidget* Control = nullptr;
        switch (Design.Kind) {
        case TControlKind::Picture:
            Control = Image1 = new TImage(this);
            Image1->SetPicture(QPixmap(QStringLiteral(":/art/Background.png")));
            break;
        case TControlKind::TextCaption: {
            auto* Caption = new TTextCaption(this);
            Caption->SetAutoSize(Design.AutoSize);
            Caption->SetDesignFont(DesignQFont(Design.Font), 8,
                                   Design.Font == TDesignFont::Title
                                       ? QColor(Qt::white)
                                       : palette().color(QPalette::WindowText));
            Caption->SetCaption(QString::fromUtf8(Design.Text));
            Control = Caption;
            break;
        }
        case TControlKind::ProgressBar:
            Control = ProgressBar = new TProgressBar(this);
            break;
        case TControlKind::FolderList:
            Control = DirectoryListBox1 = new TDirectoryListBox(this);
            break;
        case TControlKind::DriveSelector:
            Control = DriveComboBox1 = new TDriveComboBox(this);
            break;
        case TControlKind::TextEntry:
            Control = Edit1 = new QLineEdit(QString::fromUtf8(Design.Text), this);
            break;
        case TControlKind::TextView:
            Control = Memo1 = new TOemTextView(this);
            break;
        }
        Control->setObjectName(QString::fromLatin1(Design.Name));
        Control->move(Design.Left, Design.Top);
        if (Design.Kind != TControlKind::TextCaption || !Design.AutoSize)
            Control->resize(Design.Width, Design.Height);
        if (Design.Font == TDesignFont::Window)
            Control->setFont(DesignQFont(Design.Font));
        Control->setVisible(Design.Shown);
    }
    // Tab order of the input controls as designed, whatever their creation order.
    QWidget* Previous = nullptr;
    for (int Order = 0; Order < int(FormDesign.size()); ++Order)
        for (const TControlDesign& Design : FormDesign)
            if (Design.TabOrder == Order) {
                QWidget* Current = Control(QString::fromLatin1(Design.Name));
                if (Previous)
                    setTabOrder(Previous, Current);
                Previous = Current;
            }
    // Without a window manager nothing else turns Alt+F4 into a close request.
    auto* CloseKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(CloseKey, &QShortcut::activated, this, &QWidget::close);

    auto Caption = [this](const char* Name) {
        return static_cast<TTextCaption*>(Control(QString::fromLatin1(Name)));
    };
    But1 = Caption("But1");
    But2 = Caption("But2");
    But3 = Caption("But3");
    But4 = Caption("But4");
    but5 = Caption("but5");
    Header = Caption("Header");
    InsLabel = Caption("InsLabel");
    label1 = Caption("label1");
    but6 = Caption("but6");
    But7 = Caption("But7");
    But8 = Caption("But8");
}

void TForm1::BindEvents() {
    using namespace std::placeholders;
    Image1->OnMouseMove = std::bind(&TForm1::Image1MouseMove, this, _1, _2, _3, _4);
    But1->OnMouseMove = std::bind(&TForm1::But1MouseMove, this, _1, _2, _3, _4);
    But2->OnMouseMove = std::bind(&TForm1::But2MouseMove, this, _1, _2, _3, _4);
    But3->OnMouseMove = std::bind(&TForm1::But3MouseMove, this, _1, _2, _3, _4);
    But4->OnMouseMove = std::bind(&TForm1::But4MouseMove, this, _1, _2, _3, _4);
    but5->OnMouseMove = std::bind(&TForm1::but5MouseMove, this, _1, _2, _3, _4);
    but6->OnMouseMove = std::bind(&TForm1::but6MouseMove, this, _1, _2, _3, _4);
    But7->OnMouseMove = std::bind(&TForm1::But7MouseMove, this, _1, _2, _3, _4);
    But8->OnMouseMove = std::bind(&TForm1::But8MouseMove, this, _1, _2, _3, _4);
    But1->OnClick = std::bind(&TForm1::But1Click, this, _1);
    But2->OnClick = std::bind(&TForm1::But2Click, this, _1);
    But3->OnClick = std::bind(&TForm1::But3Click, this, _1);
    But4->OnClick = std::bind(&TForm1::But4Click, this, _1);
    but5->OnClick = std::bind(&TForm1::but5Click, this, _1);
    but6->OnClick = std::bind(&TForm1::but6Click, this, _1);
    But7->OnClick = std::bind(&TForm1::But7Click, this, _1);
    But8->OnClick = std::bind(&TForm1::But8Click, this, _1);
    label1->OnClick = std::bind(&TForm1::Button2Click, this, _1);
    label1->OnMouseMove = std::bind(&TForm1::label1MouseMove, this, _1, _2, _3, _4);
    label1->OnMouseDown = std::bind(&TForm1::label1MouseDown, this, _1, _2, _3, _4, _5);
    label1->OnMouseUp = std::bind(&TForm1::label1MouseUp, this, _1, _2, _3, _4, _5);

    RAR->OnProcessData = std::bind(&TForm1::RARProcessData, this, _1, _2, _3, _4);
    RAR->OnVolumeChange = std::bind(&TForm1::VolumeChange, this, _1, _2, _3);
    RAR->OnError = std::bind(&TForm1::RARError, this, _1, _2);
    RAR->OnComment = std::bind(&TForm1::RARComment, this, _1, _2);
    RAR->OnListFile = std::bind(&TForm1::RARListFile, this, _1, _2);
    RAR->OnExtracting = std::bind(&TForm1::RARExtracting, this, _1, _2);
    RAR->OnExtract = std::bind(&TForm1::RARExtract, this, _1, _2, _3);
    RAR->OnTested = std::bind(&TForm1::RARTested, this, _1, _2, _3);
    RAR->OnReqPassword = std::bind(&TForm1::RARReqPassword, this, _1, _2, _3);
}

QWidget* TForm1::Control(const QString& Name) const {
    return findChild<QWidget*>(Name, Qt::FindDirectChildrenOnly);
}

QString TForm1::PageMismatch(TPage Page) const {
    QStringList Wrong;
    for (const TPageRow& Row : PageTable) {
        const QWidget* Widget = Control(QString::fromLatin1(Row.Name));
        if (!Widget || Widget->isHidden() == Row.Shown[size_t(Page)])
            Wrong << QString::fromLatin1(Row.Name);
    }
    return Wrong.join(QStringLiteral(", "));
}

void TForm1::ShowStep(TPageStep Step) {
    for (const TPageStepRow& Row : PageSteps) {
        const TShowControl Show = Row.Show[size_t(Step)];
        if (Show != TShowControl::Keep)
            Control(QString::fromLatin1(Row.Name))->setVisible(Show == TShowControl::Show);
    }
}

void TForm1::Color(int Number) {
    TTextCaption* const Captions[] = {But1, But2, But3, But4, but5, but6, But7, But8};
    for (int Index = 0; Index < 8; ++Index) {
        Captions[Index]->SetFontColor(Index + 1 == Number ? QColor::fromRgb(0xFFFFFF)
                                                          : QColor::fromRgb(0x000000));
        Captions[Index]->SetFontSize(8);
        Captions[Index]->SetFontStyle(fsBold);
    }
}

void TForm1::Image1MouseMove(QObject*, Qt::KeyboardModifiers, int, int) {
    Color(0);
}
void TForm1::But1MouseMove(QObject*, Qt::KeyboardModifiers, int, int) {
    Color(1);
}
void TForm1::But2MouseMove(QObject*, Qt::KeyboardModifiers, int, int) {
    Color(2);
}
void TForm1::But3MouseMove(QObject*, Qt::KeyboardModifiers, int, int) {
    Color(3);
}
void TForm1::But4MouseMove(QObject*, Qt::KeyboardModifiers, int, int) {
    Color(4);
}
void TForm1::but5MouseMove(QObject*, Qt::KeyboardModifiers, int, int) {
    Color(5);
}
void TForm1::but6MouseMove(QObject*, Qt::KeyboardModifiers, int, int) {
    Color(6);
}
void TForm1::But7MouseMove(QObject*, Qt::KeyboardModifiers, int, int) {
    Color(7);
}
void TForm1::But8MouseMove(QObject*, Qt::KeyboardModifiers, int, int) {
    Color(8);
}

void TForm1::closeEvent(QCloseEvent* Event) {
    // The window stays; the application ends when its message loop takes the
    // request, which during an installation is after the run returns.
    Event->ignore();
    if (TApplication* App = TApplication::Instance())
        App->Terminate();
    else
        QCoreApplication::exit(0);
}
