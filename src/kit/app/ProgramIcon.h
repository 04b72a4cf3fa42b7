// The program's icon on its window, as the platform's window shows its program's icon: the title
// bar, the task bar and the window switcher show it whether or not the program was installed.
// The icon is every resource of type "CI_ICON" embedded in the executable (resources.table), one
// PNG for each size, in the table's order.
//
// Under SDL's X11 driver every size goes into the window's _NET_WM_ICON (the desktop's convention
// for a window's icon, which managers and task bars read: for each size its width, its height and
// its pixels), written through SDL's own connection. Under any other video driver the largest size
// goes to SDL_SetWindowIcon, which takes one.
//
// An icon that is missing or does not decode, or that the X server refuses, stops nothing: one
// line on the kit's console says so and the window goes without an icon. Main thread only.
#pragma once

#include <cstddef>
#include <ostream>
#include <vector>

#include "kit/Surface.h"
#include "kit/app/Resources.h"

struct SDL_Window;

namespace cinder::app {

// Every CI_ICON resource among `resources`, decoded, in their order. When there is none, or one
// does not decode, the result is empty and one line on `console` says why.
std::vector<Surface> loadProgramIcon(const EmbeddedResource* resources, std::size_t count, std::ostream& console);

// Gives the window the icon of the executable's own resources; a failure is the one line on the
// kit's console.
void giveWindowProgramIcon(SDL_Window* window);

}  // namespace cinder::app
