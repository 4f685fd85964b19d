/*
 * Lets tests start the real program and watch it on an X server from outside. QProcess helpers run
 * and stop child processes, and WaitUntil polls a condition against a wall-clock deadline.
 * TXClient opens one xcb connection in its constructor and keeps the root of the first screen, and
 * its queries each make a blocking round trip. Pointer and focus moves go through xdotool, then
 * wait on TXClient queries until the server reports the new state.
 */
#include "tests/Faces/Qt/XvfbClient.h"

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

// xcb reply structs are allocated with malloc and belong to the caller, so they are released with
// std::free; an error gives a null reply, which every caller tests before use.
template <typename T> using TReply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> TReply<T> Reply(T* Pointer) {
    return TReply<T>(Pointer, &std::free);
}

} // namespace

// /proc/self/exe links to the running test binary, so two parent_path steps lead from, say,
// /b/tests/T to /b, giving /b/app/InstallPr; this needs Linux's /proc.
std::string InstallPrPath() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" /
            "InstallPr")
        .string();
}

// A process that already stopped counts as ended by itself; after a kill, the second wait reaps it
// so no zombie outlives the test.
bool EndsByItself(QProcess& Process, int Milliseconds) {
    if (Process.state() == QProcess::NotRunning || Process.waitForFinished(Milliseconds))
        return true;
    Process.kill();
    Process.waitForFinished();
    return false;
}

bool WaitUntil(const std::function<bool()>& Condition, int Milliseconds) {
    // The deadline is on the clock, not a count of polls: a condition that
    // asks the X server takes its own time on a busy machine.
    const auto Deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(Milliseconds);
    while (std::chrono::steady_clock::now() < Deadline) {
        if (Condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last check after the deadline, so a condition that came true during the final 5 ms sleep
    // still counts; with Milliseconds of zero or less only this check decides.
    return Condition();
}

bool RunTool(const QString& Program, const QStringList& Arguments, QString* Output) {
    QProcess Process;
    Process.start(Program, Arguments);
    // On timeout the tool is killed and reaped, and ADD_FAILURE records a nonfatal gtest failure
    // without stopping the test.
    if (!Process.waitForFinished(20000)) {
        Process.kill();
        Process.waitForFinished();
        ADD_FAILURE() << Program.toStdString() << " did not finish";
        return false;
    }
    if (Output)
        *Output = QString::fromUtf8(Process.readAllStandardOutput());
    // A crash counts as failure even when its exit code reads 0; standard error is never read.
    return Process.exitStatus() == QProcess::NormalExit && Process.exitCode() == 0;
}

uint32_t ShownWindow(TXClient& X, const std::string& Prefix, int Milliseconds) {
    uint32_t Found = 0;
    // Found is overwritten on every poll, so it holds the first window of FindByName's depth-first
    // order at the last poll, or 0.
    WaitUntil(
        [&] {
            const std::vector<uint32_t> Windows = X.FindByName(Prefix);
            Found = Windows.empty() ? 0 : Windows.front();
            return Found != 0;
        },
        Milliseconds);
    return Found;
}

bool MovePointer(TXClient& X, int ScreenX, int ScreenY) {
    const QPoint Target(ScreenX, ScreenY);
    // Short-circuits: no wait when xdotool fails; a failed pointer query gives (-1, -1), which a
    // target on the screen never equals.
    return RunTool("xdotool", {"mousemove", QString::number(ScreenX), QString::number(ScreenY)}) &&
           WaitUntil([&] { return X.Pointer() == Target; }, 10000);
}

bool FocusWindow(TXClient& X, uint32_t Window) {
    return RunTool("xdotool", {"windowfocus", QString::number(Window)}) &&
           WaitUntil([&] { return X.InputFocus() == Window; }, 10000);
}

TXClient::TXClient() {
    // With null arguments xcb uses DISPLAY; on error FRoot stays 0, which Connected reports, and
    // the destructor still disconnects.
    FConnection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(FConnection))
        return;
    FRoot = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data->root;
}

TXClient::~TXClient() {
    xcb_disconnect(FConnection);
}

bool TXClient::Connected() const {
    return FRoot != 0;
}

uint32_t TXClient::Root() {
    return FRoot;
}

uint32_t TXClient::Atom(const std::string& Name) {
    // only_if_exists is 0, so an unknown name is created rather than failing; 0 comes back only on
    // error.
    auto Answer = Reply(xcb_intern_atom_reply(
        FConnection, xcb_intern_atom(FConnection, 0, uint16_t(Name.size()), Name.c_str()),
        nullptr));
    return Answer ? Answer->atom : 0;
}

std::string TXClient::AtomName(uint32_t Atom) {
    auto Answer =
        Reply(xcb_get_atom_name_reply(FConnection, xcb_get_atom_name(FConnection, Atom), nullptr));
    if (!Answer)
        return {};
    // The reply's name is not null-terminated, so its length is passed explicitly.
    return std::string(xcb_get_atom_name_name(Answer.get()),
                       size_t(xcb_get_atom_name_name_length(Answer.get())));
}

void TXClient::SendDeleteWindow(uint32_t Window) {
    xcb_client_message_event_t Message;
    // Zeroing clears the unused data words and padding, so only the two words set below carry
    // meaning.
    std::memset(&Message, 0, sizeof(Message));
    Message.response_type = XCB_CLIENT_MESSAGE;
    Message.format = 32;
    Message.window = Window;
    Message.type = Atom("WM_PROTOCOLS");
    Message.data.data32[0] = Atom("WM_DELETE_WINDOW");
    Message.data.data32[1] = XCB_CURRENT_TIME;
    // With no event mask the server hands the message to the window's owner.
    // The check waits until the server has taken the request. A client that
    // sends and hangs up at once loses messages: on a busy machine 69 of 100
    // such messages never reached even a plain window of a bare X client.
    free(xcb_request_check(FConnection,
                           xcb_send_event_checked(FConnection, 0, Window, XCB_EVENT_MASK_NO_EVENT,
                                                  reinterpret_cast<const char*>(&Message))));
}

std::vector<uint32_t> TXClient::Property32(uint32_t Window, const std::string& Name) {
    auto Answer = Reply(xcb_get_property_reply(
        FConnection,
        xcb_get_property(FConnection, 0, Window, Atom(Name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr));
    if (!Answer || Answer->format != 32)
        return {};
    const auto* Items = static_cast<const uint32_t*>(xcb_get_property_value(Answer.get()));
    // value_length here counts bytes, hence the division by 4 to get items.
    return std::vector<uint32_t>(Items, Items + xcb_get_property_value_length(Answer.get()) / 4);
}

bool TXClient::HasProperty(uint32_t Window, const std::string& Name) {
    auto Answer = Reply(xcb_get_property_reply(
        FConnection,
        xcb_get_property(FConnection, 0, Window, Atom(Name), XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
        nullptr));
    return Answer && Answer->type != XCB_NONE;
}

bool TXClient::Mapped(uint32_t Window) {
    auto Answer = Reply(xcb_get_window_attributes_reply(
        FConnection, xcb_get_window_attributes(FConnection, Window), nullptr));
    // Viewable means mapped with every ancestor mapped, so a mapped child of an unmapped frame
    // counts as not mapped.
    return Answer && Answer->map_state == XCB_MAP_STATE_VIEWABLE;
}

uint32_t TXClient::InputFocus() {
    auto Answer =
        Reply(xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
    return Answer ? Answer->focus : 0;
}

QPoint TXClient::Pointer() {
    auto Answer =
        Reply(xcb_query_pointer_reply(FConnection, xcb_query_pointer(FConnection, FRoot), nullptr));
    return Answer ? QPoint(Answer->root_x, Answer->root_y) : QPoint(-1, -1);
}

uint32_t TXClient::Parent(uint32_t Window) {
    auto Answer =
        Reply(xcb_query_tree_reply(FConnection, xcb_query_tree(FConnection, Window), nullptr));
    return Answer ? Answer->parent : 0;
}

TXGeometry TXClient::Geometry(uint32_t Window) {
    TXGeometry Result;
    auto Size =
        Reply(xcb_get_geometry_reply(FConnection, xcb_get_geometry(FConnection, Window), nullptr));
    // get_geometry's position is relative to the parent (often a frame), so the origin is
    // translated to root coordinates instead; either failure leaves all zeros.
    auto Place = Reply(xcb_translate_coordinates_reply(
        FConnection, xcb_translate_coordinates(FConnection, Window, FRoot, 0, 0), nullptr));
    if (!Size || !Place)
        return Result;
    return {Place->dst_x, Place->dst_y, Size->width, Size->height};
}

std::vector<uint32_t> TXClient::FindByName(const std::string& Prefix) {
    std::vector<uint32_t> Found;
    // Depth-first from the root: a window comes before its children, and siblings come in
    // query_tree's stacking order, bottom first.
    Collect(FRoot, Prefix, Found);
    return Found;
}

void TXClient::Collect(uint32_t Window, const std::string& Prefix, std::vector<uint32_t>& Found) {
    auto Tree =
        Reply(xcb_query_tree_reply(FConnection, xcb_query_tree(FConnection, Window), nullptr));
    if (!Tree)
        return;
    const xcb_window_t* Children = xcb_query_tree_children(Tree.get());
    // A window whose tree query fails, for example one destroyed meanwhile, is skipped along with
    // its subtree.
    for (int Index = 0; Index < xcb_query_tree_children_length(Tree.get()); ++Index) {
        const xcb_window_t Child = Children[Index];
        auto Name =
            Reply(xcb_get_property_reply(FConnection,
                                         xcb_get_property(FConnection, 0, Child, XCB_ATOM_WM_NAME,
                                                          XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                                         nullptr));
        const std::string Text =
            Name ? std::string(static_cast<const char*>(xcb_get_property_value(Name.get())),
                               size_t(xcb_get_property_value_length(Name.get())))
                 : std::string();
        // rfind at position 0 is a starts-with test; the children of a match are still searched.
        if (!Text.empty() && Text.rfind(Prefix, 0) == 0 && Mapped(Child))
            Found.push_back(Child);
        Collect(Child, Prefix, Found);
    }
}
