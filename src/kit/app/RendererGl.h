// The OpenGL renderer: a double-buffered compatibility-profile context with a 24-bit depth
// buffer and multisampling. Anti-aliasing levels 0..6 stand for none, 2, 4, 6, 8, 16 and 32
// samples per pixel; when the display offers fewer samples than asked, window creation falls
// back through every smaller level down to none.
#pragma once

#include <memory>
#include <vector>

namespace cinder::app {

class RendererGl {
public:
    enum AntiAliasing { AA_NONE = 0, AA_MSAA_2, AA_MSAA_4, AA_MSAA_6, AA_MSAA_8, AA_MSAA_16, AA_MSAA_32 };

    explicit RendererGl(int antiAliasing = AA_MSAA_16);

    // Samples per pixel for each level, from the one asked for down to none.
    std::vector<int> sampleLadder() const;
    static int samplesForLevel(int level);

    // What window creation settled on, and every sample count it tried on the way (in order).
    int getSamples() const { return samples_; }
    const std::vector<int>& getSamplesTried() const { return samplesTried_; }
    void recordAttempt(int samples) { samplesTried_.push_back(samples); }
    void setSamples(int samples) { samples_ = samples; }

private:
    int antiAliasing_;
    int samples_ = 0;
    std::vector<int> samplesTried_;
};

using RendererRef = std::shared_ptr<RendererGl>;

}  // namespace cinder::app
