/*
 * Fills a combo box with one row per system volume, each carrying a picture chosen by volume type,
 * its display text and its raw mount point, and draws both the list rows and the closed field
 * through one painting routine. The held mount point FDrive is read from the current directory at
 * construction. The rows are built only on first show, after the linked folder list has built its
 * own. Choosing a row, by the user or in code, holds its mount point, selects its row and asks the
 * folder list to switch.
 */
#include "Installer/TDriveComboBox.h"

#include "Installer/FileNameText.h"
#include "Installer/Pictures.h"
#include "Installer/TDirectoryListBox.h"
#include "Installer/TMessageBox.h"
#include "Platform/Directory.h"
#include "Platform/IOError.h"
#include "Platform/LocaleText.h"
#include "Platform/SystemVolumes.h"
#include "Platform/TVolumeSnapshot.h"

#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

// Role under which each row keeps its mount point as raw bytes, apart from its display text.
constexpr int DriveRole = Qt::UserRole;

const char* VolumePicture(TVolumeType Type) {
    switch (Type) {
    case TVolumeType::Removable:
        return "FLOPPY";
    case TVolumeType::Fixed:
        return "HARD";
    case TVolumeType::Remote:
        return "NETWORK";
    case TVolumeType::CDROM:
        return "CDROM";
    case TVolumeType::RamDisk:
        break;
    }
    // RamDisk, and any type the switch does not list, gets the RAM picture.
    return "RAM";
}

// The row of a volume: the mount point alone for a removable volume, which is
// not read; the remote source for a network volume; the label in brackets
// for the others. Labels and sources are shown in lower case, as the
// selector shows its drives.
std::string VolumeRowText(const TVolume& Volume) {
    switch (Volume.Type) {
    case TVolumeType::Removable:
        return Volume.MountPoint;
    case TVolumeType::Remote:
        if (!Volume.Source.empty())
            return Volume.MountPoint + " " + LowerCase(Volume.Source);
        // A network volume with no source falls through to the bracketed-label form.
        break;
    default:
        break;
    }
    return Volume.MountPoint + " [" + LowerCase(VolumeLabel(Volume)) + "]";
}

// Draws a row: its background, the picture 2 pixels from the left edge and
// the text after it, both centred vertically; "&" is drawn as itself.
void PaintDriveRow(QPainter* Painter, const QRect& Rect, const QPixmap& Picture,
                   const QString& Text) {
    // Example: a 20-pixel row and a 16-pixel picture put the picture 2 pixels below the row's top.
    Painter->drawPixmap(Rect.left() + 2, Rect.top() + (Rect.height() - Picture.height()) / 2,
                        Picture);
    // The text starts 4 pixels past the picture's right edge, so with a 16-pixel picture it begins
    // 22 pixels in.
    QRect TextRect = Rect.adjusted(Picture.width() + 6, 0, 0, 0);
    Painter->drawText(TextRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Text);
}

class TDriveRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override {
        bool Selected = Option.state & QStyle::State_Selected;
        // The painter's state is restored after the row so the pen and font set here do not carry
        // over to the next row.
        Painter->save();
        Painter->fillRect(Option.rect,
                          Option.palette.brush(Selected ? QPalette::Highlight : QPalette::Base));
        Painter->setPen(
            Option.palette.color(Selected ? QPalette::HighlightedText : QPalette::Text));
        Painter->setFont(Option.font);
        PaintDriveRow(Painter, Option.rect, Index.data(Qt::DecorationRole).value<QPixmap>(),
                      Index.data(Qt::DisplayRole).toString());
        Painter->restore();
    }
};

} // namespace

TDriveComboBox::TDriveComboBox(QWidget* Parent) : QComboBox(Parent) {
    try {
        TVolumeSnapshot Snapshot;
        FDrive = SystemVolumes().VolumeOf(GetCurrentDir()).MountPoint;
    } catch (const EInOutError&) {
        // With no readable volume nothing is held, so the first ChooseDrive selects no row.
        FDrive.clear();
    }
    setItemDelegate(new TDriveRowDelegate(this));
    // Only user choices raise activated; setCurrentIndex called from code does not re-enter
    // Activated.
    connect(this, qOverload<int>(&QComboBox::activated), this, &TDriveComboBox::Activated);
}

TDriveComboBox::~TDriveComboBox() = default;

std::string TDriveComboBox::RowDrive(int Row) const {
    // The stored bytes are returned, not the row's text, so the mount point comes back exactly as
    // the volume table gave it.
    return itemData(Row, DriveRole).toByteArray().toStdString();
}

void TDriveComboBox::BuildRowsOnce() {
    if (FRowsBuilt)
        return;
    FRowsBuilt = true;
    // The rows and the switch to the held volume share one reading.
    TVolumeSnapshot Snapshot;
    const TVolumeTable Volumes = SystemVolumes();
    for (const TVolume& Volume : Volumes.Volumes()) {
        addItem(FileNameToDisplay(VolumeRowText(Volume)),
                QByteArray::fromStdString(Volume.MountPoint));
        // count() - 1 is the row just added.
        setItemData(count() - 1, LoadPicture(VolumePicture(Volume.Type)), Qt::DecorationRole);
    }
    // Clearing the selection defeats ChooseDrive's early return, so the held volume is still
    // looked up, selected and passed to the folder list even though FDrive already equals it.
    setCurrentIndex(-1);
    ChooseDrive(FDrive);
}

void TDriveComboBox::ChooseDrive(const std::string& MountPoint) {
    if (currentIndex() >= 0 && MountPoint == FDrive)
        return;
    TVolumeSnapshot Snapshot;
    // FDrive is held before the switch, so when DriveSwitch raises, the new volume stays held and
    // selected.
    FDrive = MountPoint;
    int Row = -1;
    // The search stops at the first matching row; an empty or unknown mount point leaves Row at
    // -1, which clears the selection.
    for (int I = 0; I < count() && Row < 0 && !FDrive.empty(); ++I)
        if (RowDrive(I) == FDrive)
            Row = I;
    setCurrentIndex(Row);
    if (FDirList)
        FDirList->DriveSwitch(FDrive);
}

void TDriveComboBox::Activated(int Row) {
    try {
        ChooseDrive(RowDrive(Row));
    } catch (...) {
        // Reporting here keeps an exception from leaving the signal handler; the held volume stays
        // as ChooseDrive left it.
        ReportCurrentException();
    }
}

void TDriveComboBox::showEvent(QShowEvent* Event) {
    QComboBox::showEvent(Event);
    if (FRowsBuilt)
        return;
    try {
        // The folder list builds its rows first, from the folder it holds;
        // both read the volumes once.
        TVolumeSnapshot Snapshot;
        // Building the list first means the DriveSwitch reached from BuildRowsOnce finds the open
        // folder already on the held volume and does nothing.
        if (FDirList)
            FDirList->BuildRowsOnce();
        BuildRowsOnce();
    } catch (...) {
        ReportCurrentException();
    }
}

void TDriveComboBox::paintEvent(QPaintEvent*) {
    QStylePainter Painter(this);
    Painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox Option;
    initStyleOption(&Option);
    // The style draws only the frame and arrow; its own text and icon are cleared so the row can
    // be drawn as in the list.
    Option.currentText.clear();
    Option.currentIcon = QIcon();
    Painter.drawComplexControl(QStyle::CC_ComboBox, Option);
    // With no row selected the field stays empty.
    if (currentIndex() < 0)
        return;
    QRect Field =
        style()->subControlRect(QStyle::CC_ComboBox, &Option, QStyle::SC_ComboBoxEditField, this);
    // Clipping keeps a long row text out of the arrow's area.
    Painter.setClipRect(Field);
    PaintDriveRow(&Painter, Field, itemData(currentIndex(), Qt::DecorationRole).value<QPixmap>(),
                  itemText(currentIndex()));
}
