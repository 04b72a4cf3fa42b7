// What start-up and the per-frame hot paths cost: mesh and screen-image decoding (start-up), one
// fixed step of play as the game runs it, and the final-time layout that every game-over frame
// redoes. The benchmarks run inside the game itself, started as the kit starts it (window, GL
// context, setup), so the fixed step meets the real Game, arena, physics world and joystick layer.
// Needs a display; ALSOFT_CONF should name OpenAL Soft's null driver where there is no sound card.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "game/App.h"
#include "game/FrameLayout.h"
#include "game/FrameLoop.h"
#include "game/Game.h"
#include "game/Input.h"
#include "game/Resource.h"
#include "game/ResourceTable.h"
#include "joystick/Joystick.h"
#include "kit/Font.h"
#include "kit/ImageIo.h"
#include "kit/ObjLoader.h"
#include "kit/Text.h"
#include "kit/TriMesh.h"

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

void BM_LoadShipMesh(benchmark::State& state) {
    for (auto _ : state) {
        cinder::TriMesh mesh;
        cinder::ObjLoader(orv::loadResource(orv::resources::shipMesh)).load(&mesh);
        benchmark::DoNotOptimize(mesh.getNumTriangles());
    }
}
BENCHMARK(BM_LoadShipMesh);

void BM_DecodeScreenImage(benchmark::State& state) {
    for (auto _ : state) {
        auto image = cinder::loadImage(orv::loadResource(orv::resources::titleImage));
        benchmark::DoNotOptimize(image->getWidth());
    }
}
BENCHMARK(BM_DecodeScreenImage);

// Two SDL virtual pads of two axes and four buttons, found by the joystick layer's scan as a
// fresh start finds them (no controller bound before): the first steers the player, the second is
// listed and polled but drives nothing.
class VirtualPads {
public:
    VirtualPads() {
        SDL_InitSubSystem(SDL_INIT_JOYSTICK);
        orv::inputByJoystick.clear();
        for (SDL_Joystick*& pad : pads_) {
            SDL_VirtualJoystickDesc desc{};
            desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
            desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
            desc.naxes = 2;
            desc.nbuttons = 4;
            desc.name = "QUARVO Bench Pad";
            pad = SDL_JoystickOpen(SDL_JoystickAttachVirtualEx(&desc));
        }
        scanJoysticks();
    }
    ~VirtualPads() {
        for (SDL_Joystick* pad : pads_) {
            const SDL_JoystickID instance = SDL_JoystickInstanceID(pad);
            for (int device = 0; device < SDL_NumJoysticks(); ++device)
                if (SDL_JoystickGetDeviceInstanceID(device) == instance) SDL_JoystickDetachVirtual(device);
            SDL_JoystickClose(pad);
        }
        for (int pass = 0; pass < 4; ++pass) pollJoysticks();  // each poll reports one unplug
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    VirtualPads(const VirtualPads&) = delete;
    VirtualPads& operator=(const VirtualPads&) = delete;

    // What a player does with the first pad, by fixed step: charge and fire every 0.4 s, try a
    // capture every 0.5 s, swing the stick from side to side every second.
    void play(long step) {
        SDL_Joystick* pad = pads_[0];
        if (step % 400 == 0) SDL_JoystickSetVirtualButton(pad, orv::fireButton, 1);
        if (step % 400 == 250) SDL_JoystickSetVirtualButton(pad, orv::fireButton, 0);
        if (step % 500 == 100) SDL_JoystickSetVirtualButton(pad, orv::captureButton, 1);
        if (step % 500 == 150) SDL_JoystickSetVirtualButton(pad, orv::captureButton, 0);
        if (step % 1000 == 0)
            SDL_JoystickSetVirtualAxis(pad, orv::steeringAxis,
                                       step % 2000 == 0 ? SDL_JOYSTICK_AXIS_MIN : SDL_JOYSTICK_AXIS_MAX);
    }

private:
    SDL_Joystick* pads_[2] = {};
};

// The game's own frame work, with each fixed step timed from the Game's step to the end of the
// physics step (the step-rate sample after it is a few additions), and the controller scan and
// poll inside it timed on their own.
class TimedFixedSteps : public orv::FrameWork {
public:
    explicit TimedFixedSteps(orv::FrameWork& game) : game_(game) {}

    void sampleFrameRate(float frames, float msPerFrame) override {
        game_.sampleFrameRate(frames, msPerFrame);
    }
    void frameUpdate(float dt) override { game_.frameUpdate(dt); }
    void fixedStep(float dt) override {
        stepStart_ = Clock::now();
        controllers_ = Clock::duration::zero();
        game_.fixedStep(dt);
    }
    bool controllersActive() override { return game_.controllersActive(); }
    void scanControllers() override { timeControllers([this] { game_.scanControllers(); }); }
    void pollControllers() override { timeControllers([this] { game_.pollControllers(); }); }
    void stepPhysics() override {
        game_.stepPhysics();
        step_ = Clock::now() - stepStart_;
    }
    void sampleStepRate(float steps) override { game_.sampleStepRate(steps); }

    Clock::duration lastStep() const { return step_; }
    Clock::duration lastStepControllers() const { return controllers_; }

private:
    template <class Work>
    void timeControllers(Work work) {
        const auto start = Clock::now();
        work();
        controllers_ += Clock::now() - start;
    }

    orv::FrameWork& game_;
    Clock::time_point stepStart_;
    Clock::duration step_{}, controllers_{};
};

// One fixed step of play: the Game's step (camera, arena with its targets, player and shots,
// timers), the controller scan (every tenth step) and poll with two pads, the physics step.
// Each iteration is one pass of the frame loop 1 ms after the last, so it runs one fixed step;
// the per-frame work of the pass is not counted. A round that ends is restarted between steps.
void BM_FixedStepOfPlay(benchmark::State& state) {
    VirtualPads pads;
    TimedFixedSteps work(orv::gameFrameWork());
    long step = 0;
    orv::startFrameClock(0.0005);  // half-way through a millisecond: whole milliseconds never round down
    newRound();
    std::vector<double> stepSeconds, controllerSeconds;
    for (auto _ : state) {
        if (theGame->state != PLAYING) newRound();
        pads.play(step++);
        orv::runFrame((static_cast<double>(step) + 0.5) / 1000.0, work);
        stepSeconds.push_back(Seconds(work.lastStep()).count());
        controllerSeconds.push_back(Seconds(work.lastStepControllers()).count());
        state.SetIterationTime(stepSeconds.back());
    }
    const auto meanMicros = [](const std::vector<double>& seconds) {
        double sum = 0;
        for (double s : seconds) sum += s;
        return sum / static_cast<double>(seconds.size()) * 1e6;
    };
    state.counters["mean_us"] = meanMicros(stepSeconds);
    state.counters["controllers_us"] = meanMicros(controllerSeconds);
    const auto p99 = stepSeconds.begin() + static_cast<long>(stepSeconds.size() * 99 / 100);
    std::nth_element(stepSeconds.begin(), p99, stepSeconds.end());
    state.counters["p99_us"] = *p99 * 1e6;
    theGame->state = TITLE;
}
BENCHMARK(BM_FixedStepOfPlay)->UseManualTime()->MinTime(2.0);

void BM_FinalTimeLayout(benchmark::State& state) {
    cinder::TextBox box;
    box.setFont(cinder::Font(orv::loadResource(orv::resources::finalTimeFont), 80));
    box.setColor(cinder::ColorA(0, 0, 0, 1));
    box.setAlignment(cinder::TextBox::CENTER);
    box.setSize(cinder::Vec2i(1280, 0));
    float t = 0;
    for (auto _ : state) {
        box.setText(orv::finalTimeText(t += 0.016f));
        benchmark::DoNotOptimize(box.render().getHeight());
    }
}
BENCHMARK(BM_FinalTimeLayout);

// The game as the kit starts it, running the benchmarks in place of its frame loop.
class BenchmarkApp : public orv::App {
public:
    void setup() override {
        orv::App::setup();
        benchmark::RunSpecifiedBenchmarks();
        quit();
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    auto renderer = std::make_shared<cinder::app::RendererGl>(cinder::app::RendererGl::AA_MSAA_16);
    cinder::app::AppBasic::executeLaunch(new BenchmarkApp(), renderer, "orv::App");
    benchmark::Shutdown();
    return 0;
}
