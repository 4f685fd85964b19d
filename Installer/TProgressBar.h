#pragma once

#include <QProgressBar>

// The installing page's progress bar over the full signed 32-bit range:
// values above 65535 are used as they are. Ranges beyond that range (entries
// of 2^31 bytes or more) are shifted right by the smallest number of bits
// that makes them fit, range and position alike, so the bar still runs from
// empty to full. Min, Max and Position keep the values as they were set.
class TProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit TProgressBar(QWidget* Parent = nullptr);

    qint64 Min() const { return FMin; }
    qint64 Max() const { return FMax; }
    qint64 Position() const { return FPosition; }
    // Bits by which the shown range and position are shifted right.
    int Shift() const { return FShift; }

    // Like a Windows progress bar, the position stays within the range: a
    // new range pulls it in, and a position outside is taken at the nearer end.
    void SetMin(qint64 Value);
    void SetMax(qint64 Value);
    void SetPosition(qint64 Value);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    void Apply();

    qint64 FMin = 0;
    qint64 FMax = 100;
    qint64 FPosition = 0;
    int FShift = 0;
};
