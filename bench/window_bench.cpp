// The game's program against bare Qt programs on a real X server, with real
// input:
//   start-up: process start -> its window mapped, the game against a bare
//             506 x 286 window;
//   memory:   peak resident set of those same runs, read when each has shown
//             its window and settled;
//   both also for a reference that is not a floor: the bare window with one
//             line of the game's text, what any text costs;
//   box:      a real click on Start -> the result box mapped, the game (a lane
//             backed first) against a bare window whose button opens a
//             QMessageBox.
// Game and floor runs alternate, so the machine's load falls on both alike.
// The bench starts its own Xvfb (no window manager: every top-level window is
// a child of the root, so its MapNotify is the moment it is mapped) and its
// own session bus, as a desktop session has one, and stops both at the end,
// as it stops every program it started, also when it fails.
//
// usage: window_bench GAME BARE_WINDOW BARE_BOX BARE_TEXT [RUNS [start]]
// ("start" times start-up and memory only)
#include "stats.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <stdlib.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// What ends the bench early. It is caught in main, so that on the way there
// every program the bench started is stopped and its files are removed.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& message) { throw Failure(message); }

// A program the bench started: stopped and waited for when this goes, unless
// it has been already.
class Process {
public:
    Process() = default;
    explicit Process(pid_t pid) : pid_(pid) {}
    Process(Process&& other) noexcept : pid_(std::exchange(other.pid_, 0)) {}
    Process& operator=(Process&& other) noexcept
    {
        std::swap(pid_, other.pid_);
        return *this;
    }
    ~Process() { end(); }

    // Stops the program and waits for it; its resource use, or nothing if it
    // was already stopped or could not be waited for.
    std::optional<rusage> end() noexcept
    {
        if (pid_ == 0)
            return std::nullopt;
        kill(pid_, SIGTERM);
        rusage usage{};
        int status = 0;
        const pid_t waited = wait4(pid_, &status, 0, &usage);
        if (waited != std::exchange(pid_, 0))
            return std::nullopt;
        return usage;
    }

private:
    pid_t pid_ = 0;
};

// A scratch directory, removed with everything in it when this goes.
class ScratchDirectory {
public:
    explicit ScratchDirectory(std::string pattern) : path_(std::move(pattern))
    {
        if (!mkdtemp(path_.data()))
            fail("cannot make a directory like " + path_);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    ~ScratchDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

Process spawn(const std::vector<std::string>& command, const std::vector<std::string>& extraEnvironment)
{
    std::vector<std::string> environment(extraEnvironment);
    for (char** entry = environ; *entry; ++entry) {
        const std::string line(*entry);
        const std::string name = line.substr(0, line.find('='));
        bool overridden = name == "WAYLAND_DISPLAY";
        for (const std::string& extra : extraEnvironment)
            overridden = overridden || extra.substr(0, extra.find('=')) == name;
        if (!overridden)
            environment.push_back(line);
    }
    std::vector<char*> argv;
    for (const std::string& arg : command)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        fail("cannot start " + command[0]);
    return Process(pid);
}

// A helper process that reports where to reach it as one line on file
// descriptor 3 (Xvfb's display number, dbus-daemon's address); stopped when
// this goes.
class Helper {
public:
    explicit Helper(std::vector<std::string> command)
    {
        int fds[2];
        if (pipe(fds) != 0)
            fail("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        // Their chatter is not the bench's output; a failure shows as no line.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv;
        for (std::string& arg : command)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            close(fds[0]);
            fail("cannot start " + command[0]);
        }
        process_ = Process(pid);
        char text[512] = {};
        std::size_t got = 0;
        while (got < sizeof text - 1 && !std::strchr(text, '\n')) {
            const ssize_t n = read(fds[0], text + got, sizeof text - 1 - got);
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        close(fds[0]);
        if (got == 0)
            fail(command[0] + " did not start: it never said where to reach it");
        line_ = std::string(text, std::strcspn(text, "\n"));
    }

    const std::string& line() const { return line_; }

private:
    Process process_;
    std::string line_;
};

// The bench's own connection: it watches the root for top-level windows being
// mapped and sends input through XTEST.
class Display {
public:
    explicit Display(const std::string& name)
    {
        connection_ = xcb_connect(name.c_str(), nullptr);
        if (xcb_connection_has_error(connection_)) {
            xcb_disconnect(connection_);
            fail("cannot connect to " + name);
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display() { xcb_disconnect(connection_); }

    // Waits for the next top-level window to be mapped; returns it and when the
    // bench learnt of it, or 0 after `timeout`.
    xcb_window_t nextMapped(Clock::time_point& when, Clock::duration timeout)
    {
        const Clock::time_point deadline = Clock::now() + timeout;
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
                std::free(event);
                if (mapped) {
                    when = Clock::now();
                    return window;
                }
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left <= 0ms)
                return 0;
            pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(left.count()) + 1);
            if (xcb_connection_has_error(connection_))
                fail("lost the X connection");
        }
    }

    // Lets the program settle, dropping what the bench hears meanwhile.
    void idle(Clock::duration span)
    {
        Clock::time_point when;
        while (nextMapped(when, span) != 0) {
        }
    }

    // A real left click at (x, y) of `window`; returns when it was sent.
    Clock::time_point click(xcb_window_t window, int x, int y)
    {
        xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, window, root_, static_cast<std::int16_t>(x),
                                                   static_cast<std::int16_t>(y)),
            nullptr);
        if (!at)
            fail("the window went away");
        xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, at->dst_x, at->dst_y, 0);
        std::free(at);
        xcb_flush(connection_);
        idle(20ms); // the program sees the pointer arrive before the press
        xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        const Clock::time_point sent = Clock::now();
        xcb_flush(connection_);
        return sent;
    }

private:
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
};

struct Program {
    std::string path;
    bool isGame = false; // the game needs a lane backed before Start takes a click
};

struct Run {
    double startMs = 0;
    double peakMiB = 0;
    double boxMs = 0;
};

constexpr Clock::duration kTimeout = 10s;
// The untimed first start may do work done once only (Wine sets up its
// display in a fresh prefix).
constexpr Clock::duration kFirstStartTimeout = 60s;

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Starts the program, times its window's mapping, then (when `click`) backs a
// lane if it is the game and times a click on Start to the box; ends it and
// reads its peak resident set.
Run runOnce(Display& display, const std::vector<std::string>& environment, const Program& program, bool click,
            Clock::duration timeout = kTimeout)
{
    Run run;
    display.idle(0ms);
    const Clock::time_point started = Clock::now();
    Process process = spawn({program.path}, environment);
    Clock::time_point mapped;
    const xcb_window_t window = display.nextMapped(mapped, timeout);
    if (window == 0)
        fail(program.path + " mapped no window");
    run.startMs = msBetween(started, mapped);
    display.idle(300ms); // painted and ready for input

    if (click) {
        // Lane 1's bet button and Start, in the window's logical pixels.
        if (program.isGame) {
            display.click(window, 16, 24);
            display.idle(100ms);
        }
        const Clock::time_point clicked = display.click(window, 340, 204);
        Clock::time_point boxMapped;
        if (display.nextMapped(boxMapped, kTimeout) == 0)
            fail(program.path + " showed no box");
        run.boxMs = msBetween(clicked, boxMapped);
        display.idle(200ms);
    }

    const std::optional<rusage> usage = process.end();
    if (!usage)
        fail("lost " + program.path);
    run.peakMiB = static_cast<double>(usage->ru_maxrss) / 1024.0;
    return run;
}

// The whole bench: its X server and bus, the runs, the figures printed.
void measure(int argc, char** argv)
{
    const Program game{argv[1], true};
    const Program bareWindow{argv[2], false};
    const Program bareBox{argv[3], false};
    const Program bareText{argv[4], false};
    const int runs = argc > 5 ? std::atoi(argv[5]) : 20;
    const bool boxes = !(argc > 6 && std::string(argv[6]) == "start");

    const Helper server({"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    const std::string displayName = ":" + server.line();
    Display display(displayName);
    // A desktop session has a session bus; without one, a program that touches
    // it (Qt's accessibility bridge does) would launch a bus of its own through
    // the X server at every start.
    const Helper bus({"/usr/bin/dbus-daemon", "--session", "--nofork", "--print-address=3"});
    const ScratchDirectory runtimeDirectory("/tmp/window-bench-XXXXXX");
    const std::vector<std::string> environment{"DISPLAY=" + displayName, "QT_QPA_PLATFORM=xcb",
                                               "DBUS_SESSION_BUS_ADDRESS=" + bus.line(),
                                               "XDG_RUNTIME_DIR=" + runtimeDirectory.path()};
    std::printf("window_bench: Xvfb %s, no window manager, a private session bus, %d runs each\n",
                displayName.c_str(), runs);

    // One untimed run of each first, so every timed run finds the same files in
    // the page cache.
    for (const Program* program : {&game, &bareWindow, &bareBox, &bareText})
        runOnce(display, environment, *program, boxes && program == &bareBox, kFirstStartTimeout);

    std::vector<double> startGame, startFloor, startText, memoryGame, memoryFloor, memoryText, boxGame, boxFloor;
    for (int n = 0; n < runs; ++n) {
        const Run g = runOnce(display, environment, game, false);
        const Run f = runOnce(display, environment, bareWindow, false);
        const Run t = runOnce(display, environment, bareText, false);
        startGame.push_back(g.startMs);
        startFloor.push_back(f.startMs);
        startText.push_back(t.startMs);
        memoryGame.push_back(g.peakMiB);
        memoryFloor.push_back(f.peakMiB);
        memoryText.push_back(t.peakMiB);
    }
    for (int n = 0; boxes && n < runs; ++n) {
        boxGame.push_back(runOnce(display, environment, game, true).boxMs);
        boxFloor.push_back(runOnce(display, environment, bareBox, true).boxMs);
    }
    bench::printRatio("start-up to window mapped", "ms", startGame, startFloor);
    bench::printRatio("peak resident memory", "MiB", memoryGame, memoryFloor);
    bench::printReference("start-up, one line of text", "ms", startText, startFloor);
    bench::printReference("memory, one line of text", "MiB", memoryText, memoryFloor);
    if (boxes)
        bench::printRatio("click on Start to box mapped", "ms", boxGame, boxFloor);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: window_bench GAME BARE_WINDOW BARE_BOX BARE_TEXT [RUNS [start]]\n");
        return 2;
    }
    try {
        measure(argc, argv);
    } catch (const Failure& failure) {
        std::fprintf(stderr, "window_bench: %s\n", failure.what());
        return 1;
    }
    return 0;
}
