#include "Installer/TForm1.h"

#include "Platform/Directory.h"

void TForm1::FormCreate(QObject*) {
    InstallDir = "/tmp";
    StartDir = GetCurrentDir();
}

void TForm1::View(const std::string&) {}

void TForm1::But2Click(QObject*) {}

void TForm1::But3Click(QObject*) {}

void TForm1::But8Click(QObject*) {}
