#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>

// Font style set of a caption, as bits.
enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

using TNotifyEvent = std::function<void(QObject* Sender)>;
using TMouseMoveEvent =
    std::function<void(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y)>;
using TMouseEvent = std::function<void(QObject* Sender, Qt::MouseButton Button,
                                       Qt::KeyboardModifiers Shift, int X, int Y)>;

// A transparent one-line text caption drawn over the window's picture, used as
// a button: OnClick runs on a left press and a release inside the caption.
// It never takes the keyboard focus. Auto-sized captions keep their left edge
// and take the size of their text; fixed-size ones centre their text.
class TTextCaption : public QWidget {
    Q_OBJECT
public:
    explicit TTextCaption(QWidget* Parent = nullptr);
    ~TTextCaption() override;

    QString Caption() const { return FCaption; }
    // Sets the text; an auto-sized caption resizes to it.
    void SetCaption(const QString& Value);

    bool AutoSize() const { return FAutoSize; }
    // True: the caption sizes itself to its text, left-aligned. False: fixed
    // size with the text centred.
    void SetAutoSize(bool Value);

    // The designed font: face, character height in pixels (the substitute's
    // pixel size for the designed size), style and colour. Replaces all four.
    void SetDesignFont(const QFont& Font, int SizePoints, const QColor& Color);

    QColor FontColor() const { return FColor; }
    int FontSize() const { return FSize; }
    TFontStyles FontStyle() const { return FStyle; }
    // The three font writes change nothing and repaint nothing when the value
    // is the one the caption already has.
    void SetFontColor(const QColor& Value);
    void SetFontSize(int Points);
    void SetFontStyle(TFontStyles Value);

    // Releases the mouse capture a caption holds from a press, so the release
    // that follows runs no command.
    static void ReleaseCapture();

    TNotifyEvent OnClick;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;

private:
    void ApplyFont();
    void AdjustSize();

    QString FCaption;
    bool FAutoSize = true;
    QFont FBaseFont;
    int FDesignSize = 8;
    int FDesignPixels = 11;
    QColor FColor = Qt::black;
    int FSize = 8;
    TFontStyles FStyle = fsBold;

    // The caption that holds the mouse from a left press until its release.
    static TTextCaption* FPressed;
};
