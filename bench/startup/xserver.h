#pragma once

// What the benchmarks that start the real programs share: a client of the X
// server of $DISPLAY that sees top-level windows mapped and can press keys as
// a keyboard would, and the start of a program in a folder of its own.
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace benchx {

using Clock = std::chrono::steady_clock;

struct FreeEvent {
    void operator()(void* p) const { std::free(p); }
};
using Event = std::unique_ptr<xcb_generic_event_t, FreeEvent>;

class Watcher {
public:
    Watcher()
    {
        mConnection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(mConnection)) {
            std::fprintf(stderr, "no X server at DISPLAY\n");
            std::exit(1);
        }
        mRoot = xcb_setup_roots_iterator(xcb_get_setup(mConnection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(mConnection, mRoot, XCB_CW_EVENT_MASK, &mask);
        sync();
    }
    ~Watcher() { xcb_disconnect(mConnection); }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    // A round trip, then every event that came before it is dropped.
    void sync()
    {
        free(xcb_get_input_focus_reply(mConnection, xcb_get_input_focus(mConnection), nullptr));
        while (Event e{xcb_poll_for_event(mConnection)}) {
        }
    }

    // Waits until a top-level window of that size is mapped or `deadline`
    // passes; nothing as well when `child` ends first.
    std::optional<Clock::time_point> waitForWindow(Clock::time_point deadline, pid_t child, int width,
                                                   int height)
    {
        for (;;) {
            while (Event e{xcb_poll_for_event(mConnection)}) {
                if ((e->response_type & 0x7f) != XCB_MAP_NOTIFY)
                    continue;
                const auto now = Clock::now();
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(e.get());
                if (hasSize(map->window, width, height))
                    return now;
            }
            if (xcb_connection_has_error(mConnection))
                return std::nullopt;
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) {
                std::fprintf(stderr, "the program ended before its window showed\n");
                return std::nullopt;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return std::nullopt;
            pollfd fd{xcb_get_file_descriptor(mConnection), POLLIN, 0};
            poll(&fd, 1, int(std::min<long>(left.count(), 50)));
        }
    }

    // Presses or releases the key of `keysym` through the XTEST extension,
    // as the keyboard would: it goes to the window holding the focus.
    bool key(uint32_t keysym, bool press)
    {
        const xcb_keycode_t code = keycode(keysym);
        if (!code)
            return false;
        // FakeInput: type, detail, time, root, then the pointer's place and
        // the device, unused for a key.
        struct {
            uint8_t major, minor;
            uint16_t length;
            uint8_t type, detail;
            uint16_t pad0;
            uint32_t time, root;
            uint32_t pad1[2];
            int16_t x, y;
            uint8_t pad2[7];
            uint8_t device;
        } request{};
        static_assert(sizeof(request) == 36);
        request.type = press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
        request.detail = code;
        request.root = XCB_NONE;
        static xcb_extension_t xtest = {"XTEST", 0};
        const xcb_protocol_request_t header = {1, &xtest, 2 /* FakeInput */, 1};
        iovec parts[3];
        parts[2].iov_base = &request;
        parts[2].iov_len = sizeof(request);
        const unsigned sequence = xcb_send_request(mConnection, XCB_REQUEST_CHECKED, parts + 2, &header);
        std::unique_ptr<xcb_generic_error_t, FreeEvent> error(
            xcb_request_check(mConnection, xcb_void_cookie_t{sequence}));
        return !error;
    }

private:
    bool hasSize(xcb_window_t w, int width, int height)
    {
        auto* g = xcb_get_geometry_reply(mConnection, xcb_get_geometry(mConnection, w), nullptr);
        if (!g)
            return false;
        const bool ok = g->width == width && g->height == height;
        free(g);
        return ok;
    }

    xcb_keycode_t keycode(uint32_t keysym)
    {
        const xcb_setup_t* setup = xcb_get_setup(mConnection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        auto* map = xcb_get_keyboard_mapping_reply(
            mConnection, xcb_get_keyboard_mapping(mConnection, setup->min_keycode, uint8_t(count)),
            nullptr);
        if (!map)
            return 0;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        xcb_keycode_t found = 0;
        for (int i = 0; i < count * map->keysyms_per_keycode && !found; ++i)
            if (syms[i] == keysym)
                found = xcb_keycode_t(setup->min_keycode + i / map->keysyms_per_keycode);
        free(map);
        return found;
    }

    xcb_connection_t* mConnection = nullptr;
    xcb_window_t mRoot = 0;
};

// Starts `path` in `folder`, in a process group of its own, its output
// thrown away (the sound back end's complaints would bury the figures).
inline pid_t start(const std::string& path, const std::string& folder)
{
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        std::exit(1);
    }
    if (child == 0) {
        setpgid(0, 0);
        if (const int quiet = open("/dev/null", O_WRONLY); quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    setpgid(child, child);
    return child;
}

// Ends what `start` began, the whole group: GStreamer's plugin scanner may
// run beside the program.
inline void stop(pid_t child)
{
    kill(-child, SIGKILL);
    kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace benchx
