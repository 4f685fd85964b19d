/*
 * A list view over a directory list control. The model reads each row's text and picture from the
 * control only when asked, and the delegate draws each row at the control's indent, at the height
 * the list holds. The control's row changes reach the view as a model reset, and the highlighted
 * row is read and set through the view's current index. A left double-click opens the highlighted
 * row, and showing the list calls the control's Shown.
 */
#include "Faces/Qt/TQtFolderList.h"

#include "Controls/DesignMetrics.h"
#include "Controls/TDirectoryListBox.h"
#include "Faces/Qt/Pictures.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Draws a row: its background, its picture indented by level and centred
// vertically, and its text 4 pixels after the picture from the row's top,
// cut off at the list's right edge.
class TFolderRowDelegate : public QStyledItemDelegate {
public:
    // The delegate keeps the list to reach its control and its row height on every paint.
    explicit TFolderRowDelegate(TQtFolderList* List) : QStyledItemDelegate(List), FList(List) {}

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override {
        const auto Row = static_cast<size_t>(Index.row());
        bool Selected = Option.state & QStyle::State_Selected;
        Painter->save();
        // TextRect is as wide as the whole row but starts further right, so this clip is what cuts
        // the text at the row's right edge.
        Painter->setClipRect(Option.rect);
        Painter->fillRect(Option.rect,
                          Option.palette.brush(Selected ? QPalette::Highlight : QPalette::Base));
        QPixmap Picture = LoadPicture(FList->Control().RowPicture(Row));
        // The indent, taken from the control per row, places the picture. With left 0, indent 20
        // and a 16-pixel picture, the text starts at 36 plus FolderTextGap.
        int X = Option.rect.left() + FList->Control().RowIndent(Row);
        Painter->drawPixmap(X, Option.rect.top() + (Option.rect.height() - Picture.height()) / 2,
                            Picture);
        QRect TextRect(X + Picture.width() + FolderTextGap, Option.rect.top(), Option.rect.width(),
                       Option.rect.height());
        Painter->setFont(Option.font);
        Painter->setPen(
            Option.palette.color(Selected ? QPalette::HighlightedText : QPalette::Text));
        Painter->drawText(TextRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          Index.data(Qt::DisplayRole).toString());
        Painter->restore();
    }

    // Every row asks for the same height, which matches the uniform item sizes the list sets.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(0, FList->ItemHeight());
    }

private:
    TQtFolderList* FList;
};

} // namespace

// Shows the control's rows to the view; texts and pictures are made only for
// the rows that are drawn, so a folder with tens of thousands of subfolders
// costs no more than one with ten.
class TFolderRowsModel : public QAbstractListModel {
public:
    TFolderRowsModel(QObject* Parent, TDirectoryListBox& Control)
        : QAbstractListModel(Parent), FControl(Control) {}

    int rowCount(const QModelIndex& Parent) const override {
        // A flat list: only the invisible root has children.
        return Parent.isValid() ? 0 : static_cast<int>(FControl.RowCount());
    }

    QVariant data(const QModelIndex& Index, int Role) const override {
        // A row past the control's current count gets an empty value, not a read out of range.
        if (!Index.isValid() || static_cast<size_t>(Index.row()) >= FControl.RowCount())
            return {};
        const auto Row = static_cast<size_t>(Index.row());
        if (Role == Qt::DisplayRole)
            return QString::fromStdString(FControl.RowText(Row));
        if (Role == Qt::DecorationRole)
            return LoadPicture(FControl.RowPicture(Row));
        return {};
    }

    // Nothing changes between begin and end, because the control has already changed its rows. The
    // reset makes the view drop its cached rows and ask for the count and data again.
    void Reset() {
        beginResetModel();
        endResetModel();
    }

private:
    TDirectoryListBox& FControl;
};

TQtFolderList::TQtFolderList(QWidget* Window, TDirectoryListBox& Control)
    : TQtWinControl(Window), FControl(Control), FModel(new TFolderRowsModel(this, Control)) {
    setModel(FModel);
    setItemDelegate(new TFolderRowDelegate(this));
    // The view measures one row and uses that size for all of them, which keeps large lists quick
    // to lay out.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Text wider than the list is cut off: there is no horizontal scrolling and no ellipsis.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
}

TQtFolderList::~TQtFolderList() = default;

void TQtFolderList::RowsChanged() {
    // The list is drawn once, with all rows in, not row by row.
    setUpdatesEnabled(false);
    FModel->Reset();
    setUpdatesEnabled(true);
}

int TQtFolderList::HighlightedRow() const {
    QModelIndex Current = currentIndex();
    // A current row that is not selected counts as no highlight, giving -1.
    return Current.isValid() && selectionModel()->isSelected(Current) ? Current.row() : -1;
}

void TQtFolderList::SetHighlightedRow(int Row) {
    // A negative or out-of-range Row gives an invalid index, so nothing is scrolled to.
    QModelIndex Index = FModel->index(Row);
    setCurrentIndex(Index);
    if (Index.isValid())
        scrollTo(Index);
}

void TQtFolderList::SetItemHeight(int Height) {
    FItemHeight = Height;
    // The items are laid out again, so the new height replaces the row size the view has cached.
    doItemsLayout();
}

void TQtFolderList::showEvent(QShowEvent* Event) {
    QListView::showEvent(Event);
    FControl.Shown();
}

void TQtFolderList::mouseDoubleClickEvent(QMouseEvent* Event) {
    // The base handling runs first; only a left double-click opens the highlighted row.
    QListView::mouseDoubleClickEvent(Event);
    if (Event->button() == Qt::LeftButton)
        FControl.OpenHighlighted();
}
