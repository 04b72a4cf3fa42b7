/*
 * Renders five fixed 1024 by 512 text screens and writes each as a PNG. writeScreens loads the
 * three fonts once and calls each screen function from a table; each function draws its lines into
 * a coverage map through one of two centring helpers, and the map is encoded by encodeScreenImage
 * and written. A runtime_error while making or writing a screen is rethrown with the file name in
 * front.
 */
#include "Screens.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "CoverageMap.h"
#include "Font.h"
#include "OutputFile.h"
#include "ScreenImage.h"

namespace assets {

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 512;
const std::filesystem::path kFontDirectory = "/usr/share/fonts/truetype/manrope";

struct Fonts {
    Font display{kFontDirectory / "Manrope-ExtraBold.ttf"};  // headings and titles
    Font heading{kFontDirectory / "Manrope-Bold.ttf"};
    Font text{kFontDirectory / "Manrope-Medium.ttf"};
};

// Centres the line's ink horizontally on the image and vertically on centreY; for lines in
// capitals, whose ink is the same height whatever the letters.
void drawInkCentred(CoverageMap& map, Font& font, const std::string& line, int pixelSize, int centreY) {
    const InkBox ink = font.measure(line, pixelSize);
    // Subtracting ink.left and ink.top moves the draw point so the measured ink box, not the pen
    // point, lands centred; ink 600 wide with left 10 is drawn at x 202, so its ink starts at 212.
    font.draw(map, line, pixelSize, (kWidth - ink.width()) / 2 - ink.left, centreY - ink.height() / 2 - ink.top);
}

// Centres the line's ink horizontally with its baseline at baselineY, so lines of mixed case keep
// an even pitch.
void drawOnBaseline(CoverageMap& map, Font& font, const std::string& line, int pixelSize, int baselineY) {
    const InkBox ink = font.measure(line, pixelSize);
    // Only x is adjusted for the ink; y goes to draw unchanged as the baseline.
    font.draw(map, line, pixelSize, (kWidth - ink.width()) / 2 - ink.left, baselineY);
}

CoverageMap titleScreen(Fonts& fonts) {
    CoverageMap map(kWidth, kHeight);
    // The two halves are centred at a quarter and three quarters of the 512-pixel height.
    drawInkCentred(map, fonts.display, "QUAR", 300, 128);
    drawInkCentred(map, fonts.display, "VO", 300, 384);
    return map;
}

struct TextBlock {
    const char* heading;
    std::vector<const char*> lines;
};

CoverageMap rulesScreen(Fonts& fonts) {
    constexpr int kHeadingSize = 28, kTextSize = 23;
    constexpr int kHeadingPitch = 38, kLinePitch = 31, kBlockGap = 20;  // pixels between baselines
    const TextBlock blocks[] = {
        {"THE AIM",
         {"A shot reveals the enemy cubes.", "Capturing cubes raises the time limit.",
          "Stay alive as long as possible!"}},
        {"GAME CONTROLLER",
         {"Turn with the left stick.", "Hold the A button to charge a shot and release it to fire.",
          "Press the X button to capture when a shot is over a cube."}},
        {"KEYBOARD",
         {"Turn with the arrow keys.", "Hold Space to charge a shot and release it to fire.",
          "Press S to capture when a shot is over a cube."}},
    };
    CoverageMap map(kWidth, kHeight);
    int baseline = 60;
    for (const TextBlock& block : blocks) {
        drawOnBaseline(map, fonts.heading, block.heading, kHeadingSize, baseline);
        baseline += kHeadingPitch;
        for (const char* line : block.lines) {
            drawOnBaseline(map, fonts.text, line, kTextSize, baseline);
            baseline += kLinePitch;
        }
        baseline += kBlockGap;
    }
    return map;
}

CoverageMap creditsScreen(Fonts& fonts) {
    CoverageMap map(kWidth, kHeight);
    drawInkCentred(map, fonts.display, "QUARVO", 200, 140);
    const char* lines[] = {"A game by the QUARVO team", "Made with SDL2, OpenAL Soft, Bullet and FreeType",
                           "Thanks for playing!"};
    // The three lines sit at baselines 392, 432 and 472, below the title centred at 140.
    int baseline = 392;
    for (const char* line : lines) {
        drawOnBaseline(map, fonts.text, line, 26, baseline);
        baseline += 40;
    }
    return map;
}

// The game-over heading, which the continue screen repeats in the same place.
void drawGameOver(CoverageMap& map, Fonts& fonts) { drawInkCentred(map, fonts.display, "GAME OVER", 150, 170); }

CoverageMap gameOverScreen(Fonts& fonts) {
    CoverageMap map(kWidth, kHeight);
    drawGameOver(map, fonts);
    return map;
}

CoverageMap continueScreen(Fonts& fonts) {
    CoverageMap map(kWidth, kHeight);
    // Sharing drawGameOver keeps the heading in exactly the same place as on the game-over screen.
    drawGameOver(map, fonts);
    drawInkCentred(map, fonts.heading, "NEVER STOP SHOOTING", 56, 360);
    return map;
}

struct ScreenFile {
    const char* fileName;
    // Each screen function takes the shared fonts and returns a fresh map.
    CoverageMap (*make)(Fonts&);
};

}  // namespace

void writeScreens(const std::filesystem::path& directory) {
    // Built once and passed by non-const reference to every screen function, because measure and
    // draw are called on non-const Fonts.
    Fonts fonts;
    const ScreenFile files[] = {
        {"title.png", titleScreen},       {"rules.png", rulesScreen},       {"credits.png", creditsScreen},
        {"gameover.png", gameOverScreen}, {"continue.png", continueScreen},
    };
    for (const ScreenFile& file : files) {
        try {
            // Only runtime_error is caught and renamed, so a failure reads like "rules.png: failed
            // to write ..."; other exceptions pass through unchanged, and screens before the
            // failing one are already on disk.
            writeFile(directory / file.fileName, encodeScreenImage(file.make(fonts)));
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(std::string(file.fileName) + ": " + e.what());
        }
    }
}

}  // namespace assets
