/*
 * Maps anti-aliasing levels to samples per pixel and lists the counts window creation tries; any
 * level outside 0..6 is clamped into it.
 */
#include "kit/app/RendererGl.h"

#include <algorithm>

namespace cinder::app {

RendererGl::RendererGl(int antiAliasing) : antiAliasing_(std::clamp(antiAliasing, 0, 6)) {}

int RendererGl::samplesForLevel(int level) {
    static const int samples[] = {0, 2, 4, 6, 8, 16, 32};
    return samples[std::clamp(level, 0, 6)];
}

std::vector<int> RendererGl::sampleLadder() const {
    std::vector<int> ladder;
    // From level 3 the ladder is 6, 4, 2, 0.
    for (int level = antiAliasing_; level >= 0; --level) ladder.push_back(samplesForLevel(level));
    return ladder;
}

}  // namespace cinder::app
