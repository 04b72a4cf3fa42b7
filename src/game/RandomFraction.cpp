/*
 * Scales a 15-bit draw of std::rand onto [0, 1].
 */
#include "game/RandomFraction.h"

#include <cstdlib>

namespace orv {

float randomFraction() { return static_cast<float>(std::rand() & 0x7fff) / 32767.0f; }

}  // namespace orv
