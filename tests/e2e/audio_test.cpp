// What the game plays, heard through OpenAL Soft's wave driver, which writes the mix to a file in
// real time from the moment the game opens its audio device until it closes it at the end.
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "CapturedAudio.h"
#include "GameTest.h"

namespace e2e {
namespace {

// RMS levels of the mix: the game's music and effects sound at about 0.1; with nothing playing
// the mix is exactly 0.
constexpr double kAudible = 0.01;
constexpr double kSilent = 1e-4;
constexpr float kFirstSoundLevel = 1e-3f;  // a sample above it is the first one heard
// Seconds, generously: from a key to its effect on the mix (the next frame, then the mixer's next
// period), and from a sound's start to its first samples in the file (the mixer's period).
constexpr double kKeyToSound = 0.5;
constexpr double kMixDelay = 0.1;
constexpr double kMusicWindow = 0.25;  // the music must sound in every window this long

void sleepFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// Where a moment of the test lies in the capture. The driver writes from the moment the device
// opens, after the process started and before its first frame, on which the title music starts.
// So a moment t seconds after the start lies at most t seconds into the capture, and at least
// t minus the moment the first frame had been seen plus the start of the music in the capture,
// less the mixer's delay.
struct CaptureTimes {
    double musicStart;      // seconds into the capture
    double firstFrameSeen;  // seconds after the process started

    double earliest(double sinceStart) const {
        return sinceStart - firstFrameSeen + musicStart - kMixDelay;
    }
    double latest(double sinceStart) const { return sinceStart; }
};

class GameAudio : public GameTest {
protected:
    std::string openAlConfig() const override {
        return "[general]\ndrivers=wave\n[wave]\nfile=" + capturePath() + "\n";
    }

    // Does `act` and returns when it began, in seconds after the process started.
    template <class Act>
    double timed(Act act) {
        const double at = secondsSinceStart();
        act();
        return at;
    }

    // Escape, then the end of the program once the credits are over: the device is closed and
    // the capture complete. A game that did not end is killed; its capture is read all the same.
    CapturedAudio escapeAndHear() {
        tapKey("Escape");
        const ProcessEnd end = game().waitForEnd(kGameTimeTimeout);
        EXPECT_TRUE(end.exitedWith(0)) << "the game " << end.describe();
        return CapturedAudio::fromFile(capturePath());
    }

    // The times of this run in `audio`, found by the start of the title music; none in silence.
    std::optional<CaptureTimes> timesIn(const CapturedAudio& audio) const {
        const std::optional<double> musicStart = audio.firstSampleAbove(kFirstSoundLevel);
        if (!musicStart) return std::nullopt;
        return CaptureTimes{*musicStart, firstFrameSeenAt()};
    }

private:
    std::string capturePath() const { return scratch().path() + "/capture.wav"; }
};

// The title music starts on the first frame. Escape starts no track, so the title track plays on
// through the credits, which last at least 2 s, until the program ends.
TEST_F(GameAudio, TitleMusicPlaysFromTheFirstFrameThroughTheCredits) {
    sleepFor(1.5);
    const double escape = timed([&] { tapKey("Escape"); });
    const CapturedAudio audio = escapeAndHear();

    const std::optional<CaptureTimes> times = timesIn(audio);
    ASSERT_TRUE(times) << "the capture of " << audio.seconds() << " s is silent";
    EXPECT_LE(times->musicStart, firstFrameSeenAt() + kMixDelay)
        << "the music starts " << times->musicStart << " s into the capture, but the first frame "
        << "had been seen " << firstFrameSeenAt() << " s after the start";
    const double creditsOver = times->earliest(escape) + 2.0;
    ASSERT_GE(audio.seconds(), creditsOver) << "the capture ends before the credits could be over";
    EXPECT_GT(audio.quietestRms(times->musicStart, creditsOver, kMusicWindow), kAudible)
        << "the music stops before the credits are over, " << creditsOver << " s into the capture";
}

// M stops the newest source of each music pool: the title music falls silent, and with the music
// off no track starts again, neither on the title screen nor on the credits.
TEST_F(GameAudio, MSilencesTheTitleMusic) {
    sleepFor(1.0);
    const double musicOff = timed([&] { tapKey("m"); });
    sleepFor(1.5);
    const CapturedAudio audio = escapeAndHear();

    const std::optional<CaptureTimes> times = timesIn(audio);
    ASSERT_TRUE(times) << "the capture of " << audio.seconds() << " s is silent";
    EXPECT_GT(audio.quietestRms(times->musicStart, times->earliest(musicOff), kMusicWindow), kAudible)
        << "the music was not playing before M";
    const double silentFrom = times->latest(musicOff) + kKeyToSound;
    ASSERT_GT(audio.seconds(), silentFrom + 1.0) << "the capture ends too soon after M";
    EXPECT_LT(audio.rms(silentFrom, audio.seconds()), kSilent)
        << "something sounds after M, from " << silentFrom << " s into the capture on";
}

// Releasing Space fires a shot, and the shot sound plays then. Space released without charge (on
// the title and rules screens) fires nothing, and a hold of 0.3 s charges too little for the charge
// tick, which first sounds after about 0.46 s; so with the music off nothing sounds before the
// release.
TEST_F(GameAudio, ReleasingSpaceAfterAShortHoldPlaysOnlyTheShootSound) {
    const double musicOff = timed([&] { tapKey("m"); });
    ASSERT_TRUE(startRound()) << "no round started: the rules or the striped floor never showed";
    // Play on in silence long enough that even the earliest capture time of the release lies
    // well after the music has surely stopped.
    sleepFor(musicOff + firstFrameSeenAt() + kKeyToSound + 1.0 - secondsSinceStart());
    pressKey("space");
    sleepFor(0.3);
    const double release = timed([&] { releaseKey("space"); });
    sleepFor(1.0);
    const CapturedAudio audio = escapeAndHear();

    const std::optional<CaptureTimes> times = timesIn(audio);
    ASSERT_TRUE(times) << "the capture of " << audio.seconds() << " s is silent";
    const double quietFrom = times->latest(musicOff) + kKeyToSound, quietTo = times->earliest(release);
    ASSERT_GT(quietTo - quietFrom, 0.5) << "no quiet stretch to compare with";
    EXPECT_LT(audio.rms(quietFrom, quietTo), kSilent)
        << "something sounds between " << quietFrom << " s and the release at " << quietTo
        << " s into the capture at the earliest";
    const double shotHeardBy = times->latest(release) + kKeyToSound + 0.35;  // the sound lasts 0.35 s
    EXPECT_GT(audio.rms(quietTo, shotHeardBy), kAudible)
        << "no sound from the release, " << quietTo << " s into the capture at the earliest, to "
        << shotHeardBy << " s";
}

}  // namespace
}  // namespace e2e
