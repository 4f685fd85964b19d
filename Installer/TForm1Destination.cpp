#include "Installer/TForm1.h"

void TForm1::But4Click(QObject*) {}

void TForm1::But7Click(QObject*) {}

void TForm1::but5Click(QObject*) {}
