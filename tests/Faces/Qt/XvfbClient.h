#pragma once

// A connection of the tests' own to the X server named by DISPLAY: sends
// what a window manager sends and reads the properties a window manager and
// a taskbar read, so the real program is checked from outside as a desktop
// sees it.

#include <QPoint>
#include <QProcess>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct xcb_connection_t;

// The real program, built beside the tests.
std::string InstallPrPath();
// Waits up to Milliseconds for Process to end by itself; kills it when it does
// not, so no test leaves it behind. True when it ended by itself.
bool EndsByItself(QProcess& Process, int Milliseconds);
// Polls Condition until it holds, for at most Milliseconds of wall time; true
// when it held.
bool WaitUntil(const std::function<bool()>& Condition, int Milliseconds);
// Runs a command to its end (at most 20 s); true when it exited with 0. Its
// standard output goes to Output when one is given.
bool RunTool(const QString& Program, const QStringList& Arguments, QString* Output = nullptr);

class TXClient;

// The first mapped window whose WM_NAME begins with Prefix, once one is shown;
// 0 when none is within Milliseconds.
uint32_t ShownWindow(TXClient& X, const std::string& Prefix, int Milliseconds);
// Moves the pointer to a place on the screen with xdotool, as a user's mouse
// moves it, and waits until the server has it there; true when it got there.
bool MovePointer(TXClient& X, int ScreenX, int ScreenY);
// Gives Window the keyboard with xdotool and waits until it has it; true when
// it got it.
bool FocusWindow(TXClient& X, uint32_t Window);

struct TXGeometry {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

class TXClient {
public:
    TXClient();
    ~TXClient();
    TXClient(const TXClient&) = delete;
    TXClient& operator=(const TXClient&) = delete;

    bool Connected() const;
    uint32_t Atom(const std::string& Name);
    std::string AtomName(uint32_t Atom);

    // A close request as a window manager sends it for its close button or
    // Alt+F4: a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW.
    void SendDeleteWindow(uint32_t Window);

    // The 32-bit items of a property (atoms, windows, cardinals); empty when
    // the window has no such property.
    std::vector<uint32_t> Property32(uint32_t Window, const std::string& Name);
    bool HasProperty(uint32_t Window, const std::string& Name);
    bool Mapped(uint32_t Window);
    // The window that has the keyboard.
    uint32_t InputFocus();
    // The parent of a window (a window manager's frame), 0 when none.
    uint32_t Parent(uint32_t Window);
    uint32_t Root();
    // The window's place relative to the screen's root, and its size.
    TXGeometry Geometry(uint32_t Window);
    // Where the pointer is on the screen.
    QPoint Pointer();
    // The mapped windows, at any depth, whose WM_NAME begins with Prefix.
    std::vector<uint32_t> FindByName(const std::string& Prefix);

private:
    void Collect(uint32_t Window, const std::string& Prefix, std::vector<uint32_t>& Found);

    xcb_connection_t* FConnection = nullptr;
    uint32_t FRoot = 0;
};
