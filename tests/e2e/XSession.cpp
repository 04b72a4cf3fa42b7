/*
 * An X client for the end-to-end tests that plays both the user and the window manager. It finds
 * windows by walking the tree, reads and decodes their properties, fakes key presses through
 * XTest, sends window-manager messages, and copies a window's pixels into a Frame. X errors never
 * end the program: one process-wide handler counts them. Each request that can fail is wrapped in
 * syncOk calls. The first call clears errors left over from earlier requests, and the second waits
 * for the server and reports whether this request failed. A failure then becomes an exception, a
 * false result or an empty value.
 */
#include "XSession.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace e2e {

namespace {

// Requests that failed since the last XSession::syncOk. Xlib reports errors through one
// process-wide handler, so the count is process-wide too; the tests use one session at a time.
// Others may be open meanwhile (a private desktop opens one of its own to see its window manager
// start): the handler stays until the last of them closes.
int failedRequests = 0;
// The number of live XSessions. The first one to open installs the counting handler, and the last
// one to close puts back the handler that was there before.
int openSessions = 0;
XErrorHandler handlerBeforeSessions = nullptr;

// Returning normally, rather than through Xlib's default handler, which ends the program, lets the
// tests go on and ask syncOk afterwards.
int countFailedRequest(Display*, XErrorEvent*) {
    ++failedRequests;
    return 0;
}

// Scales the bits of `pixel` under `mask` to 0..255.
std::uint8_t channel(unsigned long pixel, unsigned long mask) {
    // A visual without that channel yields 0 for it.
    if (mask == 0) return 0;
    // Worked example for a 5-bit mask 0xF800: shift 11, bits 5, so value is 0..31. Then 31 gives
    // 255 and 16 gives 16*255/31 = 131. An 8-bit mask 0xFF0000 gives its value unchanged.
    const int shift = __builtin_ctzl(mask);
    const int bits = __builtin_popcountl(mask);
    const unsigned long value = (pixel & mask) >> shift;
    // A channel of 8 bits or more keeps its top 8, so a 10-bit value loses its two low bits.
    if (bits >= 8) return static_cast<std::uint8_t>(value >> (bits - 8));
    return static_cast<std::uint8_t>(value * 255 / ((1ul << bits) - 1));
}

}  // namespace

namespace {

std::string displayFromEnvironment() {
    const char* name = std::getenv("DISPLAY");
    // An empty DISPLAY is refused just as an unset one is.
    if (!name || !*name)
        throw std::runtime_error("DISPLAY is not set: the end-to-end tests need an X server "
                                 "(tools/run-tests.sh starts Xvfb when there is none)");
    return name;
}

}  // namespace

XSession::XSession() : XSession(displayFromEnvironment()) {}

XSession::XSession(const std::string& display) : displayName_(display) {
    display_ = XOpenDisplay(displayName_.c_str());
    if (!display_) throw std::runtime_error("cannot open X display " + displayName_);
    int eventBase, errorBase, major, minor;
    // XTest is needed to fake keys. The constructor closes the connection itself because no
    // destructor runs for an object whose constructor throws.
    if (!XTestQueryExtension(display_, &eventBase, &errorBase, &major, &minor)) {
        XCloseDisplay(display_);
        throw std::runtime_error("X display " + displayName_ + " has no XTest extension");
    }
    // Only the first session installs the handler; the post-increment tests the count before this
    // session is added.
    if (openSessions++ == 0) handlerBeforeSessions = XSetErrorHandler(countFailedRequest);
}

XSession::~XSession() {
    if (--openSessions == 0) XSetErrorHandler(handlerBeforeSessions);
    XCloseDisplay(display_);
}

// XSync returns only after the server has handled every request sent so far, so any error has
// reached the handler by then. The count is reset, so each call covers only what happened since
// the last one.
bool XSession::syncOk() {
    XSync(display_, False);
    const bool ok = failedRequests == 0;
    failedRequests = 0;
    return ok;
}

unsigned long XSession::atom(const char* name) { return XInternAtom(display_, name, False); }

std::string XSession::textProperty(WindowId window, const char* property, const char* type) {
    Atom actualType = 0;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    const Atom wanted = type ? atom(type) : AnyPropertyType;
    // The length is counted in 32-bit units, up to 16384 bytes. Only 8-bit data becomes text, and
    // for that format items is the byte count. Any other result yields an empty string.
    const int status = XGetWindowProperty(display_, window, atom(property), 0, 4096, False, wanted,
                                          &actualType, &format, &items, &remaining, &data);
    std::string text;
    if (status == Success && data && format == 8) text.assign(reinterpret_cast<char*>(data), items);
    if (data) XFree(data);
    return text;
}

WindowTitles XSession::titles(WindowId window) {
    return {textProperty(window, "WM_NAME", nullptr), textProperty(window, "_NET_WM_NAME", "UTF8_STRING")};
}

WindowClass XSession::windowClass(WindowId window) {
    // Two texts, each ended by a NUL: the instance's name, then the class.
    const std::string both = textProperty(window, "WM_CLASS", "STRING");
    // With no NUL, find returns npos, so the whole text becomes the instance and the class stays
    // empty. For "quarvo\0Quarvo\0", end is 6 and the class is "Quarvo".
    const std::size_t end = std::min(both.find('\0'), both.size());
    const std::string rest = end < both.size() ? both.substr(end + 1) : "";
    return {both.substr(0, end), rest.substr(0, rest.find('\0'))};
}

std::vector<IconImage> XSession::icon(WindowId window) {
    // Lengths count 4-byte units; no icon comes near 2^24 of them.
    const std::vector<unsigned long> items = propertyItems(window, "_NET_WM_ICON", XA_CARDINAL, 1L << 24);
    std::vector<IconImage> images;
    // Each image is laid out as its width, its height, then width*height pixels, and the next
    // image follows directly.
    for (std::size_t at = 0; at < items.size();) {
        const std::size_t left = items.size() - at;
        if (left < 2) throw std::runtime_error("_NET_WM_ICON ends inside an image's size");
        const unsigned long width = items[at], height = items[at + 1];
        // Dividing rather than multiplying keeps width*height from overflowing. For example, with
        // 10 items left and width 2, (10-2)/2 = 4, so a height of 4 fits exactly and a height of 5
        // throws. A width of 0 skips the check and takes just its two size items.
        if (width != 0 && height > (left - 2) / width)
            throw std::runtime_error("_NET_WM_ICON ends inside its " + std::to_string(width) + "x" +
                                     std::to_string(height) + " image");
        const auto first = items.begin() + static_cast<std::ptrdiff_t>(at + 2);
        const auto end = first + static_cast<std::ptrdiff_t>(width * height);
        // Each unsigned long is narrowed to 32 bits, the ARGB value the protocol stores in it.
        images.push_back({static_cast<int>(width), static_cast<int>(height), std::vector<std::uint32_t>(first, end)});
        at += 2 + width * height;
    }
    return images;
}

std::vector<unsigned long> XSession::propertyItems(WindowId window, const char* property, unsigned long type,
                                                   long most) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // The status is not checked: a failed read leaves data null, and the result is then empty.
    XGetWindowProperty(display_, window, atom(property), 0, most, False, type, &actualType, &format, &count,
                       &remaining, &data);
    // Format-32 properties come back as an array of C longs.
    std::vector<unsigned long> items;
    if (data && format == 32) {
        const auto* first = reinterpret_cast<unsigned long*>(data);
        // count is the number of longs, whatever the size of long on this platform.
        items.assign(first, first + count);
    }
    if (data) XFree(data);
    return items;
}

std::optional<unsigned long> XSession::oneItemProperty(WindowId window, const char* property, unsigned long type) {
    const std::vector<unsigned long> items = propertyItems(window, property, type, 1);
    // With most set to 1, a longer property still yields its first item; only an unset or
    // non-32-bit property gives nullopt.
    if (items.size() != 1) return std::nullopt;
    return items[0];
}

bool XSession::ownedByOther(WindowId window, pid_t owner) {
    const std::optional<unsigned long> pid = oneItemProperty(window, "_NET_WM_PID", XA_CARDINAL);
    // A window that names no process is not treated as another's, so findWindow accepts it.
    return pid && static_cast<pid_t>(*pid) != owner;
}

WindowId XSession::findWindowUnder(WindowId parent, const std::string& title, pid_t owner) {
    Window root = 0, grandparent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // A parent that has vanished ends this branch with 0; the error it caused is cleared by
    // findWindow.
    if (!XQueryTree(display_, parent, &root, &grandparent, &children, &count)) return 0;
    // The children are copied so the Xlib list can be freed before the recursion, which makes
    // queries of its own.
    std::vector<Window> candidates(children, children + count);
    if (children) XFree(children);

    for (Window candidate : candidates) {
        XWindowAttributes attributes;
        // Unviewable windows are skipped together with their subtrees, since nothing inside them
        // is viewable either.
        if (!XGetWindowAttributes(display_, candidate, &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        const WindowTitles named = titles(candidate);
        if ((named.wmName == title || named.netWmName == title) && !ownedByOther(candidate, owner))
            return candidate;
        // The search goes depth first, so a window the manager has put inside a frame is still
        // found.
        if (WindowId found = findWindowUnder(candidate, title, owner)) return found;
    }
    return 0;
}

WindowId XSession::findWindow(const std::string& title, pid_t owner) {
    const WindowId found = findWindowUnder(DefaultRootWindow(display_), title, owner);
    // Without this call, errors from windows that vanished during the walk would make the next
    // request's syncOk fail.
    syncOk();  // windows may vanish while the tree is walked
    return found;
}

bool XSession::serverAnswers(const std::string& display) {
    Display* connection = XOpenDisplay(display.c_str());
    // The connection is closed at once; only whether it opened matters.
    if (connection) XCloseDisplay(connection);
    return connection != nullptr;
}

WindowGeometry XSession::geometry(WindowId window) {
    syncOk();
    XWindowAttributes attributes;
    Window child = 0;
    WindowGeometry result;
    // Under a manager, attributes.x is relative to the frame. Translating the window's point (0,
    // 0) to the root gives its corner on the screen.
    if (!XGetWindowAttributes(display_, window, &attributes) ||
        !XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &result.x,
                               &result.y, &child) ||
        !syncOk())
        throw std::runtime_error("cannot read the geometry of window " + std::to_string(window));
    result.width = attributes.width;
    result.height = attributes.height;
    return result;
}

int XSession::screenWidth() const { return DisplayWidth(display_, DefaultScreen(display_)); }

int XSession::screenHeight() const { return DisplayHeight(display_, DefaultScreen(display_)); }

void XSession::sendKey(WindowId window, const std::string& keyName, bool press) {
    const KeySym symbol = XStringToKeysym(keyName.c_str());
    // A name X does not know and a keysym no key produces both end as code 0.
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display_, symbol);
    if (code == 0) throw std::runtime_error("the X server has no key for \"" + keyName + "\"");
    sendKeyCode(window, code, press, "\"" + keyName + "\"");
}

void XSession::sendKeyCode(WindowId window, unsigned keyCode, bool press, const std::string& what) {
    syncOk();
    // XTest events go to the focused window, so the focus is set first. Without a window manager,
    // nobody else would set it.
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    // CurrentTime makes the fake event happen now, with no delay.
    XTestFakeKeyEvent(display_, keyCode, press ? True : False, CurrentTime);
    if (!syncOk()) throw std::runtime_error("cannot type " + what + " into window " + std::to_string(window));
}

void XSession::tapKey(WindowId window, const std::string& keyName) {
    pressKey(window, keyName);
    releaseKey(window, keyName);
}

void XSession::tapKeyAt(WindowId window, unsigned keyCode) {
    const std::string what = "key code " + std::to_string(keyCode);
    sendKeyCode(window, keyCode, true, what);
    sendKeyCode(window, keyCode, false, what);
}

// For Alt+Shift (64 held, 50 tapped), the order is: press 64, press 50, release 50, release 64.
void XSession::tapKeyAt(WindowId window, unsigned keyCode, unsigned heldKeyCode) {
    const std::string what = "key code " + std::to_string(heldKeyCode);
    sendKeyCode(window, heldKeyCode, true, what);
    tapKeyAt(window, keyCode);
    sendKeyCode(window, heldKeyCode, false, what);
}

bool XSession::awaitPingAnswer(WindowId window, long serial, std::chrono::steady_clock::time_point deadline) {
    const Window root = DefaultRootWindow(display_);
    XEvent ping{};
    ping.xclient.type = ClientMessage;
    ping.xclient.window = window;
    ping.xclient.message_type = atom("WM_PROTOCOLS");
    ping.xclient.format = 32;
    ping.xclient.data.l[0] = static_cast<long>(atom("_NET_WM_PING"));
    ping.xclient.data.l[1] = serial;  // the protocol's time stamp, handed back unchanged
    ping.xclient.data.l[2] = static_cast<long>(window);
    // With an empty event mask and no propagation, the server delivers the event to the client
    // that created the window, which here is the game.
    XSendEvent(display_, window, False, NoEventMask, &ping);
    // A window that is already gone ends the wait at once.
    if (!syncOk()) return false;
    // The answer is the same message, sent to the root window.
    for (;;) {
        XEvent event;
        // Only messages to the root window are read. An answer carrying an older serial, from a
        // ping that timed out, is consumed here and ignored.
        while (XCheckTypedWindowEvent(display_, root, ClientMessage, &event))
            if (event.xclient.message_type == ping.xclient.message_type &&
                event.xclient.data.l[0] == ping.xclient.data.l[0] && event.xclient.data.l[1] == serial)
                return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // Polling every 2 ms keeps this thread from spinning until the deadline.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        XSync(display_, False);  // takes in what has come meanwhile
    }
}

bool XSession::awaitEventsHandled(WindowId window, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const Window root = DefaultRootWindow(display_);
    // Without this selection, the server would deliver the client's answer, sent to the root with
    // SubstructureNotify, to no client at all.
    XSelectInput(display_, root, SubstructureNotifyMask);  // the answers go to the root window
    // The counter is static, so serials stay unique across calls and sessions in this process.
    static long pings = 0;
    // The second ping is sent only after the first is answered; both must arrive before the same
    // deadline.
    const bool answered = awaitPingAnswer(window, ++pings, deadline) && awaitPingAnswer(window, ++pings, deadline);
    XSelectInput(display_, root, NoEventMask);
    // Passing True throws away every queued event, so none is left over for the next call.
    XSync(display_, True);  // the other windows' notifications that came meanwhile, unread
    return answered;
}

bool XSession::keysRepeat() {
    XKeyboardState state;
    XGetKeyboardControl(display_, &state);
    return state.global_auto_repeat == AutoRepeatModeOn;
}

void XSession::unmapWindow(WindowId window) {
    syncOk();
    XUnmapWindow(display_, window);
    if (!syncOk()) throw std::runtime_error("cannot unmap window " + std::to_string(window));
}

void XSession::mapWindow(WindowId window) {
    syncOk();
    XMapWindow(display_, window);
    if (!syncOk()) throw std::runtime_error("cannot map window " + std::to_string(window));
}

void XSession::resizeWindow(WindowId window, int width, int height) {
    syncOk();
    XResizeWindow(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!syncOk()) throw std::runtime_error("cannot resize window " + std::to_string(window));
}

void XSession::moveWindow(WindowId window, int x, int y) {
    syncOk();
    XMoveWindow(display_, window, x, y);
    if (!syncOk()) throw std::runtime_error("cannot move window " + std::to_string(window));
}

void XSession::changeWindowManagerStates(WindowId window, bool add, const char* first, const char* second) {
    // These are the _NET_WM_STATE action values, 0 remove and 1 add, and source indication 2,
    // meaning a pager or similar tool.
    constexpr long kRemove = 0, kAdd = 1, kFromAPager = 2;
    syncOk();
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = atom("_NET_WM_STATE");
    message.xclient.format = 32;
    message.xclient.data.l[0] = add ? kAdd : kRemove;
    message.xclient.data.l[1] = static_cast<long>(atom(first));
    // 0 means no second state, as for full screen.
    message.xclient.data.l[2] = second ? static_cast<long>(atom(second)) : 0;
    message.xclient.data.l[3] = kFromAPager;
    // A manager selects SubstructureRedirect on the root window and so receives this. Without a
    // manager, no client acts on it.
    XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &message);
    if (!syncOk()) throw std::runtime_error("cannot ask to change " + std::string(first) + " of window " + std::to_string(window));
}

void XSession::maximise(WindowId window) {
    changeWindowManagerStates(window, true, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
}

void XSession::requestFullScreen(WindowId window) {
    changeWindowManagerStates(window, true, "_NET_WM_STATE_FULLSCREEN", nullptr);
}

void XSession::requestLeaveFullScreen(WindowId window) {
    changeWindowManagerStates(window, false, "_NET_WM_STATE_FULLSCREEN", nullptr);
}

bool XSession::inFullScreenState(WindowId window) {
    // Up to 64 state atoms are read; a window with more is judged by its first 64.
    const std::vector<unsigned long> states = propertyItems(window, "_NET_WM_STATE", XA_ATOM, 64);
    syncOk();
    // The read may fail for a window that is gone; clearing its error here keeps it from failing
    // later requests.
    return std::find(states.begin(), states.end(), atom("_NET_WM_STATE_FULLSCREEN")) != states.end();
}

bool XSession::framed(WindowId window) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    const bool known = XQueryTree(display_, window, &root, &parent, &children, &count);
    if (children) XFree(children);
    // A window that cannot be queried counts as unframed, just as one whose parent is the root
    // does.
    return syncOk() && known && parent != root;
}

FrameExtents XSession::frameExtents(WindowId window) {
    const std::vector<unsigned long> sides = propertyItems(window, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);
    syncOk();
    // A property that is unset, or has other than four items, gives all zeros.
    if (sides.size() != 4) return {};
    return {static_cast<int>(sides[0]), static_cast<int>(sides[1]), static_cast<int>(sides[2]),
            static_cast<int>(sides[3])};
}

WindowId XSession::windowProperty(WindowId window, const char* property) {
    const std::optional<unsigned long> named = oneItemProperty(window, property, XA_WINDOW);
    return syncOk() && named ? *named : 0;
}

bool XSession::windowManagerRuns() {
    const WindowId announced = windowProperty(DefaultRootWindow(display_), "_NET_SUPPORTING_WM_CHECK");
    // A manager that has died may leave the root's property behind. The window it names is then
    // gone, or no longer names itself, so this gives false.
    return announced != 0 && windowProperty(announced, "_NET_SUPPORTING_WM_CHECK") == announced;
}

Frame XSession::grab(WindowId window) {
    syncOk();
    XWindowAttributes attributes;
    // The image is read only from a viewable window, with all planes of each pixel together.
    if (!XGetWindowAttributes(display_, window, &attributes) || attributes.map_state != IsViewable)
        throw std::runtime_error("window " + std::to_string(window) + " is gone or not viewable");
    // GLX often picks a DirectColor visual; its pixels hold the channels under the same masks as
    // TrueColor ones, and the values are the ones GL wrote (the colormap only maps them for display).
    const int visualClass = attributes.visual->c_class;
    if (visualClass != TrueColor && visualClass != DirectColor)
        throw std::runtime_error("window " + std::to_string(window) + " has no TrueColor or DirectColor visual");
    XImage* image = XGetImage(display_, window, 0, 0, attributes.width, attributes.height,
                              AllPlanes, ZPixmap);
    if (!image || !syncOk()) {
        if (image) XDestroyImage(image);
        throw std::runtime_error("cannot read the pixels of window " + std::to_string(window));
    }
    const Visual& visual = *attributes.visual;
    std::vector<Rgb> pixels;
    // Pixels are stored row by row from the top, each row left to right, the order the loops below
    // follow.
    pixels.reserve(static_cast<std::size_t>(attributes.width) * attributes.height);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) {
            // Each pixel is read through Xlib's per-pixel accessor, so the image's byte order and
            // depth need no handling here.
            const unsigned long pixel = XGetPixel(image, x, y);
            pixels.push_back({channel(pixel, visual.red_mask), channel(pixel, visual.green_mask),
                              channel(pixel, visual.blue_mask)});
        }
    XDestroyImage(image);
    return Frame(attributes.width, attributes.height, std::move(pixels));
}

void XSession::requestClose(WindowId window) {
    syncOk();
    const Atom deleteWindow = atom("WM_DELETE_WINDOW");
    Atom* protocols = nullptr;
    int count = 0;
    bool takesPart = false;
    if (XGetWMProtocols(display_, window, &protocols, &count)) {
        // The window must list WM_DELETE_WINDOW among its protocols, as a manager checks before
        // sending the message.
        for (int i = 0; i < count; ++i) takesPart = takesPart || protocols[i] == deleteWindow;
        XFree(protocols);
    }
    if (!takesPart)
        throw std::runtime_error("window " + std::to_string(window) +
                                 " does not list WM_DELETE_WINDOW in WM_PROTOCOLS");
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = atom("WM_PROTOCOLS");
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(deleteWindow);
    // The protocol's time stamp is left as CurrentTime.
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &message);
    if (!syncOk()) throw std::runtime_error("cannot send WM_DELETE_WINDOW to window " + std::to_string(window));
}

}  // namespace e2e
