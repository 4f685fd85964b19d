#include "Installer/TForm1.h"

void TForm1::But1Click(QObject*) {}

void TForm1::but6Click(QObject*) {}

void TForm1::RARExtracting(TRAR*, const RARHeaderData&) {}

int TForm1::RARProcessData(TRAR*, unsigned char*, int, int) {
    return 1;
}

int TForm1::VolumeChange(TRAR*, char*, int Mode) {
    return Mode == 0 ? 0 : 1;
}

void TForm1::RARComment(TRAR*, const TComment&) {}

void TForm1::RARError(TRAR*, int) {}

void TForm1::RARReqPassword(TRAR*, const RARHeaderData&, std::string&) {}

void TForm1::RARExtract(TRAR*, const RARHeaderData&, bool) {}

void TForm1::RARTested(TRAR*, const RARHeaderData&, bool) {}

void TForm1::RARListFile(TRAR*, const RARHeaderData&) {}

void TForm1::Button2Click(QObject*) {}

void TForm1::label1MouseMove(QObject*, Qt::KeyboardModifiers, int, int) {}

void TForm1::label1MouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TForm1::label1MouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
