// Placeholder until the component lands.
#include "RARArc/RARArc.h"

const TUnRARLibrary LibUnRAR = {RAROpenArchive, RARCloseArchive,      RARReadHeader,
                                RARProcessFile, RARSetChangeVolProc,   RARSetProcessDataProc,
                                RARSetPassword};
TRAR* CurrentRAR = nullptr;
TRAR::TRAR() : FFilesToExtract(new TNameList), FFilesToTest(new TNameList) {}
TRAR::~TRAR() {
    delete FFilesToTest;
    delete FFilesToExtract;
}
bool TRAR::Extract() { return false; }
bool TRAR::Test() { return false; }
void TRAR::List() {}
std::string TRAR::GetErrorText(int) { return "Unknown error"; }
int ChangeVolCallback(char*, int) { return 0; }
int ProcessDataCallback(unsigned char*, int) { return 0; }
