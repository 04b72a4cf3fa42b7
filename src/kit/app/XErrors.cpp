#include "kit/app/XErrors.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include "kit/app/App.h"

namespace cinder::app {

namespace {

// Core requests have numbers below 128 and names in Xlib's error database; an extension's
// requests share its major number and are told apart by the minor one.
std::string requestName(Display* display, const XErrorEvent& error) {
    const std::string number = std::to_string(error.request_code);
    if (error.request_code >= 128) return number + "." + std::to_string(error.minor_code);
    char name[128] = "";
    XGetErrorDatabaseText(display, "XRequest", number.c_str(), "", name, sizeof name);
    return name[0] ? number + " (" + name + ")" : number;
}

std::string errorText(Display* display, const XErrorEvent& error) {
    char text[256] = "";
    XGetErrorText(display, error.error_code, text, sizeof text);
    return text[0] ? text : "error " + std::to_string(error.error_code);
}

// Why the application can go on after an X error of `errorCode` on the core request `requestCode`:
// the text that ends its console line; null when it cannot go on.
const char* whyAnXErrorLeavesTheApplicationRunning(int errorCode, int requestCode) {
    switch (errorCode) {
        case BadWindow:
        case BadPixmap:
        case BadCursor:
        case BadFont:
        case BadDrawable:
        case BadColor:
        case BadGC:
            return "it names a resource that no longer exists";
        case BadMatch:
            // The focus goes to the window when the window manager gives it, or with the next click.
            return requestCode == X_SetInputFocus ? "the window to be focused is not viewable" : nullptr;
        default:
            return nullptr;
    }
}

int onProtocolError(Display* display, XErrorEvent* error) {
    std::ostream& out = App::console();
    const std::string what = errorText(display, *error) + " on request " + requestName(display, *error);
    const char* why = whyAnXErrorLeavesTheApplicationRunning(error->error_code, error->request_code);
    if (!why) {
        out << program_invocation_short_name << ": X error " << what << ": cannot go on" << std::endl;
        std::_Exit(1);
    }
    // One line for each error and request, however often the pair comes: a window manager that
    // withdraws and maps the window in a loop can bring thousands.
    static std::set<std::tuple<int, int, int>> reported;
    if (reported.emplace(error->error_code, error->request_code, error->minor_code).second)
        out << program_invocation_short_name << ": ignoring X error " << what << ": " << why
            << "; later ones of this kind are not reported" << std::endl;
    return 0;
}

// Xlib calls it when the connection breaks: the X server has ended or cannot be reached. It must
// not return.
int onDisplayLost(Display* display) {
    App::console() << program_invocation_short_name << ": lost the connection to the X server at "
                   << DisplayString(display) << ": cannot go on" << std::endl;
    std::_Exit(1);
}

int trappedErrors = 0;
XErrorHandler handlerBeforeTrap = nullptr;

int countTrappedError(Display*, XErrorEvent*) {
    ++trappedErrors;
    return 0;
}

}  // namespace

void installXErrorHandlers() {
    XSetErrorHandler(onProtocolError);
    XSetIOErrorHandler(onDisplayLost);
}

XErrorTrap::XErrorTrap(Display* display) : display_(display) {
    XSync(display_, False);  // what came before goes to the handler it was meant for
    trappedErrors = 0;
    handlerBeforeTrap = XSetErrorHandler(countTrappedError);
}

XErrorTrap::~XErrorTrap() {
    XSync(display_, False);
    XSetErrorHandler(handlerBeforeTrap);
}

bool XErrorTrap::caught() {
    XSync(display_, False);
    return trappedErrors != 0;
}

}  // namespace cinder::app
