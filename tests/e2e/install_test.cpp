// The game installed as a desktop program, staged as a packager stages it: exactly its files
// under the prefix, a desktop entry that validates and names the installed binary, its icons and
// the window's class, an installed binary that runs and ends, and an uninstall that takes those
// files away and no other.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <stb_image.h>

#include <gtest/gtest.h>

#include "GameProcess.h"
#include "GameTest.h"
#include "ScratchDir.h"
#include "ScratchInstall.h"
#include "XSession.h"

namespace e2e {
namespace {

constexpr const char* kDesktopEntry = "usr/share/applications/quarvo.desktop";
constexpr std::array<int, 4> kIconSizes{16, 32, 48, 256};

std::string iconPath(int size, const std::string& name) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    return "usr/share/icons/hicolor/" + folder + "/apps/" + name + ".png";
}

// The keys of a desktop entry's [Desktop Entry] group, by name.
std::map<std::string, std::string> desktopEntryKeys(const std::string& path) {
    std::ifstream in(path);
    std::map<std::string, std::string> keys;
    bool inGroup = false;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            inGroup = line == "[Desktop Entry]";
            continue;
        }
        const auto equals = line.find('=');
        if (inGroup && equals != std::string::npos) keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return keys;
}

// An image file's width and height; 0 by 0 when it is no image.
std::array<int, 2> imageSize(const std::string& path) {
    int width = 0, height = 0, channels = 0;
    if (!stbi_info(path.c_str(), &width, &height, &channels)) return {0, 0};
    return {width, height};
}

// What the install puts under the prefix /usr, sorted as ScratchInstall::files sorts.
std::vector<std::string> gamesFiles() {
    std::vector<std::string> files{"usr/bin/quarvo", kDesktopEntry, "usr/share/man/man6/quarvo.6"};
    for (int size : kIconSizes) files.push_back(iconPath(size, "quarvo"));
    std::sort(files.begin(), files.end());
    return files;
}

// Whether a directory of $PATH holds `program`, where the install looks for it.
bool onPath(const std::string& program) {
    std::istringstream directories(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string directory; std::getline(directories, directory, ':');)
        if (!directory.empty() && access((directory + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

TEST(StagedInstall, PutsExactlyTheGamesFilesUnderThePrefix) {
    ScratchInstall staged(ScratchInstall::Kind::Staged);
    staged.install();

    EXPECT_EQ(staged.files(), gamesFiles());
    EXPECT_EQ(access(staged.path("usr/bin/quarvo").c_str(), X_OK), 0) << "the installed binary is not executable";
    for (int size : kIconSizes) {
        EXPECT_EQ(imageSize(staged.path(iconPath(size, "quarvo"))), (std::array<int, 2>{size, size}))
            << "the icon in the folder for " << size;
    }
}

TEST(StagedInstall, DesktopEntryValidatesAndNamesTheInstalledBinaryAndIcons) {
    ScratchInstall staged(ScratchInstall::Kind::Staged);
    staged.install();

    ScratchDir output;
    GameProcess validator("desktop-file-validate", {}, output.path(), {staged.path(kDesktopEntry)});
    const ProcessEnd end = validator.waitForEnd(kEndTimeout);
    EXPECT_TRUE(end.exitedWith(0)) << "desktop-file-validate " << end.describe();
    EXPECT_EQ(validator.standardOutput() + validator.standardError(), "");

    std::map<std::string, std::string> keys = desktopEntryKeys(staged.path(kDesktopEntry));
    // The menu runs Exec's program as found on PATH, which holds the prefix's bin.
    const std::string program = keys["Exec"].substr(0, keys["Exec"].find(' '));
    EXPECT_EQ(access(staged.path("usr/bin/" + program).c_str(), X_OK), 0)
        << "Exec=" << keys["Exec"] << " names no installed program";
    for (int size : kIconSizes)
        EXPECT_TRUE(std::filesystem::is_regular_file(staged.path(iconPath(size, keys["Icon"]))))
            << "Icon=" << keys["Icon"] << " names no installed icon of " << size << " pixels";
}

// Another program's files in the folders the game installs into stay, and so do the folders. What
// is removed is what the build installs, not what the last install wrote (CMake's manifest): that
// was the install under /opt, which stays too.
TEST(StagedInstall, UninstallTakesAwayTheGamesFilesAndNoOther) {
    ScratchInstall staged(ScratchInstall::Kind::Staged);
    std::vector<std::string> kept{"usr/bin/another", "usr/share/applications/another.desktop",
                                  iconPath(48, "another"), "usr/share/man/man6/another.6"};
    for (const std::string& file : kept) staged.writeFile(file, "another program's file\n");
    staged.install();
    staged.install("/opt/quarvo");
    for (const std::string& file : staged.files())
        if (file.rfind("opt/", 0) == 0) kept.push_back(file);
    ASSERT_GT(kept.size(), 4u) << "nothing was installed under /opt";

    staged.uninstall();
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(staged.files(), kept);
}

// A real install, as a user runs it, refreshes the icon theme's cache where gtk-update-icon-cache is
// installed (and fails for nothing where it is not); the uninstall refreshes it again, and the tool
// then deletes the cache of a theme that holds no icon any more.
TEST(RealInstall, RefreshesTheIconCacheAndUninstallLeavesNoFile) {
    ScratchInstall real(ScratchInstall::Kind::Real);
    real.install();
    std::vector<std::string> expected = gamesFiles();
    if (onPath("gtk-update-icon-cache")) expected.push_back("usr/share/icons/hicolor/icon-theme.cache");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(real.files(), expected);

    real.uninstall();
    EXPECT_EQ(real.files(), std::vector<std::string>{});
}

// The installed binary, started from the staged bin as a desktop session starts it, carries the
// window class that the desktop entry tells the task bar and the dock to look for.
class InstalledGame : public GameTest {
protected:
    void SetUp() override {
        staged_.install();
        GameTest::SetUp();
    }
    std::string binary() const override { return staged_.path("usr/bin/quarvo"); }

    ScratchInstall staged_{ScratchInstall::Kind::Staged};
};

TEST_F(InstalledGame, CarriesTheEntrysWindowClassAndEscapeEndsIt) {
    EXPECT_EQ(std::filesystem::read_symlink("/proc/" + std::to_string(game().pid()) + "/exe"),
              std::filesystem::canonical(staged_.path("usr/bin/quarvo")))
        << "the game that runs is not the installed one";
    std::map<std::string, std::string> keys = desktopEntryKeys(staged_.path(kDesktopEntry));
    const WindowClass windowClass = x().windowClass(window());
    EXPECT_EQ(windowClass.className, keys["StartupWMClass"]);
    EXPECT_EQ(windowClass.instance, keys["StartupWMClass"]);

    tapKey("Escape");
    const ProcessEnd end = game().waitForEnd(kGameTimeTimeout);
    EXPECT_TRUE(end.exitedWith(0)) << "the game " << end.describe();
}

}  // namespace
}  // namespace e2e
