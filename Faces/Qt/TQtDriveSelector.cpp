/*
 * A combo box for a drive control, whose items hold each row's text and, under the decoration
 * role, its picture. The popup rows, through the delegate, and the closed field, through
 * paintEvent, both draw with PaintDriveRow, so the two look alike. SetRows rebuilds every item. A
 * row the user picks goes to the control's Activated, and showing the box calls its Shown.
 */
#include "Faces/Qt/TQtDriveSelector.h"

#include "Controls/DesignMetrics.h"
#include "Controls/TDriveComboBox.h"
#include "Faces/Qt/Pictures.h"

#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

// Draws a row: its background, the picture and the text after it as
// designed; "&" is drawn as itself.
void PaintDriveRow(QPainter* Painter, const QRect& Rect, const QPixmap& Picture,
                   const QString& Text) {
    // The picture starts DrivePictureLeft pixels in and is centred vertically: in a row 20 pixels
    // high, a 16-pixel picture starts 2 pixels below the top.
    Painter->drawPixmap(Rect.left() + DrivePictureLeft,
                        Rect.top() + (Rect.height() - Picture.height()) / 2, Picture);
    // Only the left edge moves, past the picture and the gap, so the text keeps the row's full
    // height for vertical centring.
    QRect TextRect = Rect.adjusted(DrivePictureLeft + Picture.width() + DriveTextGap, 0, 0, 0);
    Painter->drawText(TextRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Text);
}

class TDriveRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override {
        bool Selected = Option.state & QStyle::State_Selected;
        // The pen and font set below are undone by restore, so they do not carry over to whatever
        // the painter draws next.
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

TQtDriveSelector::TQtDriveSelector(QWidget* Window, TDriveComboBox& Control)
    : TQtWinControl(Window), FControl(Control) {
    // Parented to the box, so Qt deletes the delegate along with it.
    setItemDelegate(new TDriveRowDelegate(this));
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so SetSelected does
    // not echo back into the control.
    connect(this, qOverload<int>(&QComboBox::activated), this,
            [this](int Row) { FControl.Activated(Row); });
}

void TQtDriveSelector::SetRows(const std::vector<TDriveRow>& Rows) {
    clear();
    for (const TDriveRow& Row : Rows) {
        addItem(QString::fromStdString(Row.Text));
        // The item just added is the last one, at count() - 1.
        setItemData(count() - 1, LoadPicture(Row.Picture), Qt::DecorationRole);
    }
}

void TQtDriveSelector::showEvent(QShowEvent* Event) {
    QComboBox::showEvent(Event);
    FControl.Shown();
}

void TQtDriveSelector::paintEvent(QPaintEvent*) {
    QStylePainter Painter(this);
    Painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox Option;
    initStyleOption(&Option);
    // The style draws only the frame and the arrow; the field's picture and text are drawn below,
    // the same way as in the popup.
    Option.currentText.clear();
    Option.currentIcon = QIcon();
    Painter.drawComplexControl(QStyle::CC_ComboBox, Option);
    // A current index of -1, as with no rows, leaves the field empty.
    if (currentIndex() < 0)
        return;
    QRect Field =
        style()->subControlRect(QStyle::CC_ComboBox, &Option, QStyle::SC_ComboBoxEditField, this);
    // The clip stops long text at the edit field, before the arrow button.
    Painter.setClipRect(Field);
    PaintDriveRow(&Painter, Field, itemData(currentIndex(), Qt::DecorationRole).value<QPixmap>(),
                  itemText(currentIndex()));
}
