#pragma once

#include "Controls/Faces.h"

#include <QList>

class QMessageBox;

// Message boxes as Qt message boxes, modal to the whole application.
class TQtMessageBoxes : public TMessageBoxFace {
public:
    bool Show(const TMessageBoxRequest& Request) override;
    void CloseAll() override;

private:
    // The boxes now shown, innermost last.
    QList<QMessageBox*> FOpen;
};
