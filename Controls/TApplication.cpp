/*
 * Holds the one application object, which passes message serving on to the face's application
 * part. Terminate becomes a queued action, so termination is taken in queue order. Exceptions that
 * escape are shown as error reports. FTerminated and FRunning together decide whether Run starts
 * at all and whether taking termination must also quit a running loop.
 */
#include "Controls/TApplication.h"

#include "Controls/Faces.h"
#include "Controls/TMessageBox.h"
#include "Platform/LocaleText.h"
#include "Platform/PathText.h"
#include "Platform/SystemFolders.h"
#include "Platform/Utf8.h"

#include <exception>

#include <algorithm>

TApplication::TApplication() : FTitle(TitleFromPath(ExecutablePath())) {}

TApplication& Application() {
    static TApplication Instance;
    return Instance;
}

std::string TApplication::TitleFromPath(const std::string& ExecutablePath) {
    std::string Name = FileNameOf(ExecutablePath);
    Name = Name.substr(0, Name.find('.'));
    if (Name.empty())
        return Name;
    // The first character keeps its case whole.
    char32_t Code;
    // A first byte that does not decode still keeps one byte whole; "SETUP" keeps "S" and the rest
    // is lower-cased, giving "Setup".
    const size_t First = std::max<size_t>(1, DecodeUtf8(Name, 0, Code));
    return Name.substr(0, First) + LowerCase(Name.substr(First));
}

void TApplication::ProcessMessages() {
    Faces().Application().ProcessMessages();
}

void TApplication::ProcessMessagesButInput() {
    Faces().Application().ProcessMessagesButInput();
}

void TApplication::Run() {
    if (FTerminated)
        return;
    FRunning = true;
    Faces().Application().Run();
    FRunning = false;
}

void TApplication::Terminate() {
    // Posting rather than acting at once lets everything already waiting in the queue run first.
    Faces().Application().Post([this] { TerminationTaken(); });
}

void TApplication::TerminationTaken() {
    FTerminated = true;
    RefuseMessageBoxes(true);
    CloseMessageBoxes();
    // Outside Run there is no loop to quit; the flag alone makes a later Run return at once.
    if (FRunning)
        Faces().Application().QuitLoop();
}

void TApplication::ClearTermination() {
    FTerminated = false;
    RefuseMessageBoxes(false);
}

std::string TApplication::ErrorReportText(const std::string& Message) {
    // The last byte of a character beyond ASCII is above "." too.
    if (!Message.empty() && static_cast<unsigned char>(Message.back()) > '.')
        return Message + '.';
    return Message;
}

void TApplication::ShowException(const std::string& Message) {
    ++FExceptionCount;
    Faces().Application().ReleaseMouse();
    TMessageBoxRequest Request{ErrorReportText(Message), FTitle, TMessageKind::Error, true};
    ShowMessageBox(Request);
}

void TApplication::HandleException() {
    try {
        throw;
    } catch (const std::exception& Error) {
        ShowException(Error.what());
    } catch (...) {
        ShowException("Unknown exception");
    }
}

void ReportCurrentException() {
    Application().HandleException();
}
