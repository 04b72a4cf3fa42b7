/*
 * Gathers every embedded resource of type CI_ICON and decodes each one as PNG into a Surface.
 * Under X11 it writes all the sizes to the window's _NET_WM_ICON property; under other drivers it
 * gives SDL only the largest. Each failure is reported on the console, nothing is thrown, and the
 * window is left without the icon.
 */
#include "kit/app/ProgramIcon.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "kit/ImageIo.h"
#include "kit/app/App.h"
#include "kit/app/XDesktop.h"
#include "kit/app/XErrors.h"

namespace cinder::app {

namespace {

constexpr const char* kIconType = "CI_ICON";

void reportNoIcon(std::ostream& console, const std::string& why) {
    // program_invocation_short_name is the GNU C library's short program name, declared through
    // errno.h.
    console << program_invocation_short_name << ": the window goes without the program's icon: " << why << std::endl;
}

// _NET_WM_ICON's items: for each size its width, its height, then its pixels row by row from the
// top, each as ARGB (alpha in the high byte, blue in the low). Xlib takes format-32 data as C
// longs, whatever their width.
std::vector<unsigned long> netWmIconItems(const std::vector<Surface>& sizes) {
    std::vector<unsigned long> items;
    for (const Surface& icon : sizes) {
        items.push_back(static_cast<unsigned long>(icon.getWidth()));
        items.push_back(static_cast<unsigned long>(icon.getHeight()));
        const std::uint8_t* rgba = icon.getData();
        for (int i = 0; i < icon.getWidth() * icon.getHeight(); ++i, rgba += 4)
            items.push_back(static_cast<unsigned long>(rgba[3]) << 24 | static_cast<unsigned long>(rgba[0]) << 16 |
                            static_cast<unsigned long>(rgba[1]) << 8 | rgba[2]);
    }
    return items;
}

// False when the server refused it (an X server without big requests cannot take the larger sizes
// in one property).
bool writeNetWmIcon(Display* display, XWindowId window, const std::vector<Surface>& sizes) {
    const std::vector<unsigned long> items = netWmIconItems(sizes);
    // The trap is set before the request, so a server error for it reaches caught instead of the
    // process-wide handler that XErrors.h installs.
    XErrorTrap trap(display);
    // The count is in 32-bit items, not bytes, and PropModeReplace overwrites any icon set
    // earlier.
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(items.data()), static_cast<int>(items.size()));
    return !trap.caught();
}

const Surface& largest(const std::vector<Surface>& sizes) {
    // front() needs a non-empty list; giveWindowProgramIcon returns before this when loading found
    // nothing.
    const Surface* found = &sizes.front();
    for (const Surface& icon : sizes)
        if (icon.getWidth() * icon.getHeight() > found->getWidth() * found->getHeight()) found = &icon;
    return *found;
}

// SDL copies the pixels into the window's icon.
bool setSdlWindowIcon(SDL_Window* window, const Surface& icon) {
    // The surface borrows the icon's pixels without copying them; const_cast only satisfies SDL's
    // non-const parameter.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.getData()),
                                                              icon.getWidth(), icon.getHeight(), 32,
                                                              icon.getRowBytes(), SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
    return true;
}

}  // namespace

std::vector<Surface> loadProgramIcon(const EmbeddedResource* resources, std::size_t count, std::ostream& console) {
    std::vector<Surface> sizes;
    for (std::size_t i = 0; i < count; ++i) {
        const EmbeddedResource& resource = resources[i];
        if (std::strcmp(resource.type, kIconType) != 0) continue;
        // Gives the data source a label such as "CI_ICON #3" for the decoder to use.
        const std::string name = std::string(kIconType) + " #" + std::to_string(resource.number);
        const Buffer bytes(resource.begin, static_cast<std::size_t>(resource.end - resource.begin));
        try {
            sizes.push_back(loadImage(DataSourceBuffer::create(bytes, name), ImageSource::Options(), "png")->getSurface());
        } catch (const ImageIoException& failure) {
            reportNoIcon(console, failure.what());
            // Any one undecodable resource drops every size, so the window never gets a partial
            // set.
            return {};
        }
    }
    if (sizes.empty()) reportNoIcon(console, std::string("the executable holds no resource of type ") + kIconType);
    return sizes;
}

void giveWindowProgramIcon(SDL_Window* window) {
    const std::vector<Surface> sizes = loadProgramIcon(embeddedResources, embeddedResourceCount, App::console());
    // loadProgramIcon has already reported why there is no icon.
    if (sizes.empty()) return;
    Display* display = nullptr;
    XWindowId xWindow = 0;
    if (x11WindowOf(window, &display, &xWindow)) {
        if (!writeNetWmIcon(display, xWindow, sizes)) reportNoIcon(App::console(), "the X server refused _NET_WM_ICON");
    } else if (!setSdlWindowIcon(window, largest(sizes))) {
        reportNoIcon(App::console(), SDL_GetError());
    }
}

}  // namespace cinder::app
