#include "Installer/TDirectoryListBox.h"

#include "Installer/FileNameText.h"
#include "Installer/Pictures.h"
#include "Installer/TMessageBox.h"
#include "Platform/Directory.h"
#include "Platform/IOError.h"
#include "Platform/PathText.h"
#include "Platform/SystemFolders.h"
#include "Platform/SystemVolumes.h"
#include "Platform/TSavedCurrentDir.h"
#include "Platform/TVolumeSnapshot.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

QPixmap RowPicture(TFolderRowKind Kind) {
    switch (Kind) {
    case TFolderRowKind::Path:
        return LoadPicture("OPENFOLDER");
    case TFolderRowKind::Open:
        return LoadPicture("CURRENTFOLDER");
    case TFolderRowKind::Subfolder:
        break;
    }
    return LoadPicture("CLOSEDFOLDER");
}

// Draws a row: its background, its picture indented by level and centred
// vertically, and its text 4 pixels after the picture from the row's top,
// cut off at the list's right edge.
class TFolderRowDelegate : public QStyledItemDelegate {
public:
    explicit TFolderRowDelegate(TDirectoryListBox* List) : QStyledItemDelegate(List), FList(List) {}

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override {
        const TFolderRow& Row = FList->Rows()[static_cast<size_t>(Index.row())];
        bool Selected = Option.state & QStyle::State_Selected;
        Painter->save();
        Painter->setClipRect(Option.rect);
        Painter->fillRect(Option.rect,
                          Option.palette.brush(Selected ? QPalette::Highlight : QPalette::Base));
        QPixmap Picture = RowPicture(Row.Kind);
        int X = Option.rect.left() + TDirectoryListBox::PictureIndent(Row.Level);
        Painter->drawPixmap(X, Option.rect.top() + (Option.rect.height() - Picture.height()) / 2,
                            Picture);
        QRect TextRect(X + Picture.width() + 4, Option.rect.top(), Option.rect.width(),
                       Option.rect.height());
        Painter->setFont(Option.font);
        Painter->setPen(
            Option.palette.color(Selected ? QPalette::HighlightedText : QPalette::Text));
        Painter->drawText(TextRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          Index.data(Qt::DisplayRole).toString());
        Painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(0, FList->ItemHeight());
    }

private:
    TDirectoryListBox* FList;
};

// A current directory that was removed cannot be read; the list then starts
// at the root.
std::string CurrentDirOrRoot() {
    try {
        return GetCurrentDir();
    } catch (const EInOutError&) {
        return SystemRoot();
    }
}

} // namespace

// Shows the rows of a TFolderRows to the view; texts and pictures are made
// only for the rows that are drawn, so a folder with tens of thousands of
// subfolders costs no more than one with ten.
class TFolderRowsModel : public QAbstractListModel {
public:
    explicit TFolderRowsModel(TDirectoryListBox* List) : QAbstractListModel(List), FList(List) {}

    int rowCount(const QModelIndex& Parent) const override {
        return Parent.isValid() ? 0 : static_cast<int>(FList->Rows().Count());
    }

    QVariant data(const QModelIndex& Index, int Role) const override {
        if (!Index.isValid() || static_cast<size_t>(Index.row()) >= FList->Rows().Count())
            return {};
        auto Row = static_cast<size_t>(Index.row());
        if (Role == Qt::DisplayRole)
            return FileNameToDisplay(FList->Rows().DisplayText(Row));
        if (Role == Qt::DecorationRole)
            return RowPicture(FList->Rows()[Row].Kind);
        return {};
    }

    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }

private:
    TDirectoryListBox* FList;
};

TDirectoryListBox::TDirectoryListBox(QWidget* Parent)
    : QListView(Parent), FModel(new TFolderRowsModel(this)), FOpenFolder(CurrentDirOrRoot()) {
    setModel(FModel);
    setItemDelegate(new TFolderRowDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
}

TDirectoryListBox::~TDirectoryListBox() = default;

int TDirectoryListBox::HighlightedRow() const {
    QModelIndex Current = currentIndex();
    return Current.isValid() && selectionModel()->isSelected(Current) ? Current.row() : -1;
}

void TDirectoryListBox::SetHighlightedRow(int Row) {
    QModelIndex Index = FModel->index(Row);
    setCurrentIndex(Index);
    if (Index.isValid())
        scrollTo(Index);
}

void TDirectoryListBox::SetItemHeight(int Value) {
    FItemHeight = Value;
    doItemsLayout();
}

void TDirectoryListBox::BuildRowsOnce() {
    if (FRowsBuilt)
        return;
    TVolumeSnapshot Snapshot;
    Rebuild(FOpenFolder);
}

void TDirectoryListBox::Rebuild(const std::string& OpenFolder) {
    // The list is drawn once, with all rows in, not row by row.
    setUpdatesEnabled(false);
    FModel->BeginReset();
    FOpenFolder = OpenFolder;
    FRows.Build(FOpenFolder);
    FRowsBuilt = true;
    FModel->EndReset();
    SetHighlightedRow(static_cast<int>(FRows.OpenRow()));
    setUpdatesEnabled(true);
}

void TDirectoryListBox::OpenRow() {
    int Row = HighlightedRow();
    if (Row < 0)
        return;
    std::string Target = FRows.PathOf(static_cast<size_t>(Row));
    if (Target.empty() || FRows.SameFolder(Target, FOpenFolder))
        return;
    ChangeFolder(Target);
}

void TDirectoryListBox::ChangeFolder(const std::string& Target) {
    // Each step below looks up volumes; the mount table is read once for all.
    TVolumeSnapshot Snapshot;
    {
        // Try the way in first, so that a folder that vanished or cannot be
        // entered fails before anything changes.
        TSavedCurrentDir Saved;
        try {
            SetCurrentVolume(SystemVolumes().VolumeOf(Target).MountPoint);
            SetCurrentDir(ParentFolder(Target));
            SetCurrentDir(Target);
        } catch (const EInOutError&) {
            Saved.Restore();
            throw;
        }
        Saved.Restore();
    }
    try {
        SetCurrentDir(FOpenFolder);
    } catch (const EInOutError&) {
        // Only a base for the move below; the move itself reports failures.
    }
    SetCurrentDir(Target);
    Rebuild(GetCurrentDir());
}

void TDirectoryListBox::DriveSwitch(const std::string& MountPoint) {
    TVolumeSnapshot Snapshot;
    if (!MountPoint.empty()) {
        if (SystemVolumes().VolumeOf(FOpenFolder).MountPoint == MountPoint)
            return;
        SetCurrentVolume(MountPoint);
        FOpenFolder = GetCurrentDir();
    }
    Rebuild(FOpenFolder);
}

void TDirectoryListBox::Refresh() {
    TVolumeSnapshot Snapshot;
    Rebuild(FOpenFolder);
}

template <typename TCommand> void TDirectoryListBox::RunCommand(TCommand Command) {
    try {
        Command();
    } catch (...) {
        ReportCurrentException();
    }
}

void TDirectoryListBox::showEvent(QShowEvent* Event) {
    QListView::showEvent(Event);
    BuildRowsOnce();
}

void TDirectoryListBox::mouseDoubleClickEvent(QMouseEvent* Event) {
    QListView::mouseDoubleClickEvent(Event);
    if (Event->button() == Qt::LeftButton)
        RunCommand([this] { OpenRow(); });
}

void TDirectoryListBox::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
        RunCommand([this] { OpenRow(); });
        Event->accept();
        return;
    }
    QListView::keyPressEvent(Event);
}
