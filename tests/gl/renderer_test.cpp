#include <vector>

#include <gtest/gtest.h>
#include <epoxy/gl.h>

#include "GlWindow.h"

namespace {

using cinder::app::RendererGl;

// The window is opened with the most samples the display offers: the attempts walk down the
// ladder from 16 and stop at the first that works, and the context really has that many.
TEST(RendererGl, FallsBackToTheMostSamplesTheDisplayOffers) {
    const auto renderer = std::make_shared<RendererGl>(RendererGl::AA_MSAA_16);
    GLint contextSamples = -1;
    gltest::drawFrame([&] { glGetIntegerv(GL_SAMPLES, &contextSamples); }, 160, 120, renderer);

    const std::vector<int> ladder{16, 8, 6, 4, 2, 0};
    const std::vector<int>& tried = renderer->getSamplesTried();
    ASSERT_FALSE(tried.empty());
    ASSERT_LE(tried.size(), ladder.size());
    EXPECT_EQ(tried, std::vector<int>(ladder.begin(), ladder.begin() + tried.size()));
    EXPECT_EQ(renderer->getSamples(), tried.back());
    EXPECT_EQ(contextSamples, renderer->getSamples());
}

}  // namespace
