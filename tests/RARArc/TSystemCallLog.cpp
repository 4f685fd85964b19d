/*
 * Runs Body in a forked child whose file calls a seccomp filter hands to a thread of that same
 * child, which records each call and lets it run unchanged. The thread starts before the filter is
 * installed, so the filter, which binds the installing thread and threads created later, leaves it
 * free. The listener descriptor reaches the thread through a pipe. The child then writes Body's
 * result and the calls as text to a pipe and exits, and the parent reads to end of file, checks
 * the exit status and parses the text back.
 */
#include "TSystemCallLog.h"

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <mutex>
#include <sstream>
#include <thread>

namespace {

#if defined(__x86_64__)
// The filter compares this with seccomp_data.arch as its first step; 0 on other processors makes
// RunChild report recording as unavailable.
constexpr uint32_t ThisArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr uint32_t ThisArch = AUDIT_ARCH_AARCH64;
#else
constexpr uint32_t ThisArch = 0;
#endif

// The calls recorded, with the argument that holds a path or a descriptor.
struct TWatched {
    long Number;
    const char* Kind;
    // These are indexes into the call's arguments of its path pointer and its descriptor, or -1
    // where it has none; openat's path is argument 1 because argument 0 is a directory descriptor.
    int PathArg;
    int FdArg;
};

// Several numbers share one Kind, so each stat or access variant logs under one name; the filter
// stores jump offsets in a byte, so the table must stay under 256 entries.
const TWatched Watched[] = {
    {__NR_read, "read", -1, 0},         {__NR_lseek, "lseek", -1, 0},
    {__NR_ioctl, "ioctl", -1, 0},       {__NR_openat, "openat", 1, -1},
    {__NR_newfstatat, "stat", 1, -1},   {__NR_statx, "stat", 1, -1},
    {__NR_faccessat, "access", 1, -1},
#ifdef __NR_faccessat2
    {__NR_faccessat2, "access", 1, -1},
#endif
#ifdef __NR_access
    {__NR_access, "access", 0, -1},
#endif
#ifdef __NR_stat
    {__NR_stat, "stat", 0, -1},
#endif
#ifdef __NR_lstat
    {__NR_lstat, "stat", 0, -1},
#endif
};

// Loops over partial writes and retries on EINTR; a failed or zero-byte write returns false.
bool WriteAll(int Fd, const std::string& Text) {
    size_t Done = 0;
    while (Done < Text.size()) {
        const ssize_t Written = write(Fd, Text.data() + Done, Text.size() - Done);
        if (Written < 0 && errno == EINTR)
            continue;
        if (Written <= 0)
            return false;
        Done += static_cast<size_t>(Written);
    }
    return true;
}

// Answers the filter's notifications on Listener: writes each call down and
// lets it run as it was asked. Ends when the listener fails, that is when
// the process goes.
void Supervise(int Listener, std::mutex& Lock, std::vector<TSystemCall>& Calls) {
    // The kernel's notification structures may be larger than the headers' ones, so each buffer
    // takes the larger of the two sizes.
    seccomp_notif_sizes Sizes{};
    if (syscall(SYS_seccomp, SECCOMP_GET_NOTIF_SIZES, 0, &Sizes) != 0)
        return;
    std::vector<char> RequestBuffer(std::max<size_t>(Sizes.seccomp_notif, sizeof(seccomp_notif)));
    std::vector<char> ResponseBuffer(
        std::max<size_t>(Sizes.seccomp_notif_resp, sizeof(seccomp_notif_resp)));
    auto* Request = reinterpret_cast<seccomp_notif*>(RequestBuffer.data());
    auto* Response = reinterpret_cast<seccomp_notif_resp*>(ResponseBuffer.data());
    for (;;) {
        // The kernel expects a zeroed request buffer on each receive.
        std::memset(RequestBuffer.data(), 0, RequestBuffer.size());
        if (ioctl(Listener, SECCOMP_IOCTL_NOTIF_RECV, Request) != 0) {
            // EINTR and ENOENT are retried; any other failure, as when the listener is gone, ends
            // the thread.
            if (errno == EINTR || errno == ENOENT)
                continue;
            return;
        }
        TSystemCall Call;
        for (const TWatched& Entry : Watched)
            if (Entry.Number == Request->data.nr) {
                Call.Kind = Entry.Kind;
                if (Entry.FdArg >= 0)
                    Call.Fd = static_cast<long>(Request->data.args[Entry.FdArg]);
                if (Entry.PathArg >= 0 && Request->data.args[Entry.PathArg] != 0) {
                    // The caller waits in the call, in this same process, so
                    // its path is readable here as it stands.
                    const char* Path = reinterpret_cast<const char*>(
                        static_cast<uintptr_t>(Request->data.args[Entry.PathArg]));
                    Call.Path.assign(Path, strnlen(Path, 4096));
                }
                if (Call.Kind == "ioctl")
                    Call.Request = static_cast<unsigned long>(Request->data.args[1]);
            }
        {
            // Lock guards Calls against the main thread's copy after Body.
            std::lock_guard<std::mutex> Guard(Lock);
            Calls.push_back(Call);
        }
        std::memset(ResponseBuffer.data(), 0, ResponseBuffer.size());
        // The id ties the answer to its request, and the continue flag lets the kernel run the
        // call with its own arguments; the outcome of sending is not checked.
        Response->id = Request->id;
        Response->flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
        ioctl(Listener, SECCOMP_IOCTL_NOTIF_SEND, Response);
    }
}

// The child: installs the filter on its main thread only, after the thread
// that answers it has started (and so stays outside it), runs Body and
// writes the outcome to Out.
[[noreturn]] void RunChild(const std::function<std::string()>& Body, int Out) {
    // The listener exists only once the filter is installed, which must come after the thread
    // starts, so its descriptor is passed to the thread through this pipe.
    int Handover[2];
    if (ThisArch == 0 || pipe(Handover) != 0) {
        WriteAll(Out, "U no filter for this processor\n");
        _exit(0);
    }
    std::mutex Lock;
    std::vector<TSystemCall> Calls;
    // Lock and Calls live in this frame, which never returns because the child ends by _exit, so
    // the detached thread's references stay valid.
    std::thread Supervisor([&] {
        int Listener = -1;
        if (read(Handover[0], &Listener, sizeof(Listener)) == sizeof(Listener))
            Supervise(Listener, Lock, Calls);
    });
    Supervisor.detach();

    std::vector<sock_filter> Filter;
    // Loads the architecture; on ThisArch the jump skips the allow, and any other architecture's
    // calls run unrecorded; then it loads the call number.
    Filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)));
    Filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, ThisArch, 1, 0));
    Filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    Filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
    const size_t Count = std::size(Watched);
    for (size_t I = 0; I < Count; ++I)
        Filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K,
                                  static_cast<uint32_t>(Watched[I].Number),
                                  static_cast<uint8_t>(Count - I), 0));
    Filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    Filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF));
    sock_fprog Program{static_cast<unsigned short>(Filter.size()), Filter.data()};

    // Without no_new_privs, installing a filter needs CAP_SYS_ADMIN.
    prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
    const long Listener =
        syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &Program);
    // Exiting with 0 lets the parent read the "U " line as unavailable rather than as a failed
    // child.
    if (Listener < 0) {
        WriteAll(Out, std::string("U seccomp: ") + std::strerror(errno) + "\n");
        _exit(0);
    }
    const int ListenerFd = static_cast<int>(Listener);
    if (write(Handover[1], &ListenerFd, sizeof(ListenerFd)) != sizeof(ListenerFd))
        _exit(3);

    const std::string Result = Body();
    std::vector<TSystemCall> Made;
    {
        std::lock_guard<std::mutex> Guard(Lock);
        // Calls made after this copy, such as those of the writing below, are left out.
        Made = Calls;
    }
    std::ostringstream Text;
    // The result goes with its byte count, so it may hold newlines and tabs; each call then takes
    // one tab-separated line.
    Text << "A\n" << Result.size() << "\n" << Result;
    for (const TSystemCall& Call : Made)
        Text << Call.Kind << '\t' << Call.Fd << '\t' << Call.Request << '\t' << Call.Path << '\n';
    _exit(WriteAll(Out, Text.str()) ? 0 : 4);
}

} // namespace

TSystemCallLog RecordSystemCalls(const std::function<std::string()>& Body) {
    TSystemCallLog Log;
    int Pipe[2];
    if (pipe(Pipe) != 0) {
        Log.Why = "no pipe";
        return Log;
    }
    const pid_t Child = fork();
    if (Child == 0) {
        close(Pipe[0]);
        RunChild(Body, Pipe[1]);
    }
    // With its write end closed here, the parent's read loop sees end of file once the child
    // exits.
    close(Pipe[1]);
    std::string Text;
    char Buffer[65536];
    ssize_t Got;
    while ((Got = read(Pipe[0], Buffer, sizeof(Buffer))) != 0) {
        if (Got < 0 && errno == EINTR)
            continue;
        if (Got < 0)
            break;
        Text.append(Buffer, static_cast<size_t>(Got));
    }
    close(Pipe[0]);
    int Status = 0;
    // A failed fork, a signal or a nonzero status, including 3 and 4 from RunChild, sets Available
    // with Result "child failed" and lists no calls.
    if (Child < 0 || waitpid(Child, &Status, 0) != Child || !WIFEXITED(Status) ||
        WEXITSTATUS(Status) != 0) {
        Log.Why = "the recording child process failed";
        Log.Available = true;
        Log.Result = "child failed";
        return Log;
    }
    std::istringstream In(Text);
    std::string Line;
    std::getline(In, Line);
    // On a "U " line, Why takes the rest of the line and Available stays false.
    if (Line.rfind("U ", 0) == 0) {
        Log.Why = Line.substr(2);
        return Log;
    }
    Log.Available = true;
    size_t Size = 0;
    In >> Size;
    // get skips the newline after the count, and then exactly Size bytes form Result.
    In.get();
    Log.Result.resize(Size);
    In.read(Log.Result.data(), static_cast<std::streamsize>(Size));
    while (std::getline(In, Line)) {
        std::istringstream Fields(Line);
        TSystemCall Call;
        std::string Fd, Request;
        // Kind, descriptor and request end at tabs and the path takes the rest of the line; stol
        // and stoul throw on a field that is not a number.
        std::getline(Fields, Call.Kind, '\t');
        std::getline(Fields, Fd, '\t');
        std::getline(Fields, Request, '\t');
        std::getline(Fields, Call.Path);
        Call.Fd = std::stol(Fd);
        Call.Request = std::stoul(Request);
        Log.Calls.push_back(Call);
    }
    return Log;
}
