// What start-up and the per-frame hot paths cost: mesh and screen-image decoding (start-up),
// the frame loop's stepping, and the final-time layout that every game-over frame redoes.
#include <benchmark/benchmark.h>

#include "game/FrameLayout.h"
#include "game/FrameLoop.h"
#include "game/ResourceTable.h"
#include "kit/Font.h"
#include "kit/ImageIo.h"
#include "kit/ObjLoader.h"
#include "kit/Text.h"
#include "kit/TriMesh.h"

namespace {

// Each iteration parses the ship mesh from its resource into a fresh TriMesh; reading the triangle
// count keeps the parse from being optimised away.
void BM_LoadShipMesh(benchmark::State& state) {
    for (auto _ : state) {
        cinder::TriMesh mesh;
        cinder::ObjLoader(orv::loadResource(orv::resources::shipMesh)).load(&mesh);
        benchmark::DoNotOptimize(mesh.getNumTriangles());
    }
}
BENCHMARK(BM_LoadShipMesh);

// Each iteration decodes the title image from its resource; reading its width keeps the decode
// from being optimised away.
void BM_DecodeScreenImage(benchmark::State& state) {
    for (auto _ : state) {
        auto image = cinder::loadImage(orv::loadResource(orv::resources::titleImage));
        benchmark::DoNotOptimize(image->getWidth());
    }
}
BENCHMARK(BM_DecodeScreenImage);

// A FrameWork whose hooks do no work, so only runFrame's own bookkeeping is timed; fixedStep
// clobbers memory so each call stays observable.
class IdleWork : public orv::FrameWork {
public:
    void sampleFrameRate(float, float) override {}
    void frameUpdate(float) override {}
    void fixedStep(float) override { benchmark::ClobberMemory(); }
    bool controllersActive() override { return true; }
    void scanControllers() override {}
    void pollControllers() override {}
    void stepPhysics() override {}
    void sampleStepRate(float) override {}
};

// The frame clock starts at 0 and each iteration advances it by 0.016 s before one runFrame.
void BM_FrameOfSixteenSteps(benchmark::State& state) {
    IdleWork work;
    double clock = 0;
    orv::startFrameClock(clock);
    for (auto _ : state) {
        clock += 0.016;
        orv::runFrame(clock, work);
    }
}
BENCHMARK(BM_FrameOfSixteenSteps);

// The box is set up once; only the text changes per iteration.
void BM_FinalTimeLayout(benchmark::State& state) {
    cinder::TextBox box;
    box.setFont(cinder::Font(orv::loadResource(orv::resources::finalTimeFont), 80));
    box.setColor(cinder::ColorA(0, 0, 0, 1));
    box.setAlignment(cinder::TextBox::CENTER);
    box.setSize(cinder::Vec2i(1280, 0));
    float t = 0;
    for (auto _ : state) {
        // Adding 0.016 s each time makes every iteration lay out a different time.
        box.setText(orv::finalTimeText(t += 0.016f));
        benchmark::DoNotOptimize(box.render().getHeight());
    }
}
BENCHMARK(BM_FinalTimeLayout);

}  // namespace
