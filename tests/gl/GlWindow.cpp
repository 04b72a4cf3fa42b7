/*
 * Runs a test's drawing code inside the first frame of a real kit window and hands back that
 * frame. drawFrame launches a OneFrameApp, whose draw runs the body, reads the back buffer, turns
 * it top row first and quits, so the launch returns with the surface filled.
 */
#include "GlWindow.h"

#include <cstdlib>
#include <cstring>

#include <epoxy/gl.h>

#include "kit/app/App.h"

namespace gltest {

namespace {

class OneFrameApp : public cinder::app::AppBasic {
public:
    OneFrameApp(const std::function<void()>& body, int width, int height, cinder::Surface* frame)
        : body_(body), width_(width), height_(height), frame_(frame) {}

    void prepareSettings(Settings* settings) override { settings->setWindowSize(width_, height_); }

    void draw() override {
        body_();
        // Waits for all the body's drawing to finish before the pixels are read.
        glFinish();
        cinder::Surface bottomUp(width_, height_);
        // The back buffer, because the frame is read before any swap.
        glReadBuffer(GL_BACK);
        // With four bytes a pixel every row is a multiple of 4 bytes, so this alignment puts no
        // padding between rows.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.getData());
        *frame_ = cinder::Surface(width_, height_);
        const int rowBytes = bottomUp.getRowBytes();
        // GL returns rows bottom first: frame row y takes read row height-1-y, so at 120 rows the
        // top row comes from read row 119.
        for (int y = 0; y < height_; ++y)
            std::memcpy(frame_->getData() + y * rowBytes, bottomUp.getData() + (height_ - 1 - y) * rowBytes,
                        rowBytes);
        // Ends the app after this one frame, so that executeLaunch returns.
        quit();
    }

private:
    // Held by reference: the body passed to drawFrame must outlive the launch, as it does.
    const std::function<void()>& body_;
    int width_, height_;      // window size, pixels
    cinder::Surface* frame_;  // receives the read-back frame
};

}  // namespace

cinder::Surface drawFrame(const std::function<void()>& body, int width, int height,
                          cinder::app::RendererRef renderer) {
    cinder::Surface frame;
    cinder::app::AppBasic::executeLaunch(new OneFrameApp(body, width, height, &frame), renderer, "gl test");
    return frame;
}

bool nearRgb(const std::array<std::uint8_t, 4>& actual, const std::array<std::uint8_t, 3>& expected,
             int tolerance) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(actual[i] - expected[i]) > tolerance) return false;
    return true;
}

}  // namespace gltest
