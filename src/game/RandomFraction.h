// A random fraction in [0, 1], both ends included, from the C library's generator: a draw reduced
// to 15 bits (0..32767) divided by 32767 in single precision. The game's fractions are scaled for
// a generator whose largest value is 32767; taking the low 15 bits keeps them in range where the
// library's generator reaches further (glibc's goes up to 2^31 - 1) and changes nothing where not.
#pragma once

namespace orv {

float randomFraction();

}  // namespace orv
