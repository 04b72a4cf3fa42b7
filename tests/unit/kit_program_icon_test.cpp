// The program's icon as the kit finds it among the embedded resources: every CI_ICON resource
// decoded in order, and a damaged or missing one leaving the window without an icon after one
// line on the console.
#include "kit/app/ProgramIcon.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ResourceTable.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using cinder::app::EmbeddedResource;
using cinder::app::loadProgramIcon;

Bytes resourceBytes(const orv::Resource& resource) {
    const cinder::Buffer& buffer = orv::loadResource(resource)->getBuffer();
    return Bytes(buffer.getData(), buffer.getData() + buffer.getDataSize());
}

EmbeddedResource embedded(const char* type, int number, const Bytes& bytes) {
    return {type, number, bytes.data(), bytes.data() + bytes.size()};
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(ProgramIcon, IsEveryIconResourceInOrderAndNothingElse) {
    const Bytes small = resourceBytes(orv::resources::programIcon16);
    const Bytes large = resourceBytes(orv::resources::programIcon48);
    const Bytes screen = resourceBytes(orv::resources::titleImage);
    const EmbeddedResource resources[] = {embedded("CI_ICON", 7, large), embedded("CI_TEX", 8, screen),
                                          embedded("CI_ICON", 9, small)};
    std::ostringstream console;
    const std::vector<cinder::Surface> sizes = loadProgramIcon(resources, 3, console);
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0].getWidth(), 48);
    EXPECT_EQ(sizes[1].getWidth(), 16);
    EXPECT_EQ(console.str(), "");
}

TEST(ProgramIcon, TheExecutableCarriesItIn16_32_48And256Pixels) {
    std::ostringstream console;
    const std::vector<cinder::Surface> sizes =
        loadProgramIcon(cinder::app::embeddedResources, cinder::app::embeddedResourceCount, console);
    ASSERT_EQ(sizes.size(), 4u) << console.str();
    const int expected[] = {16, 32, 48, 256};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(sizes[i].getWidth(), expected[i]);
        EXPECT_EQ(sizes[i].getHeight(), expected[i]);
    }
}

struct DamagedCase {
    const char* name;
    Bytes (*damage)(Bytes png);
};

class DamagedProgramIcon : public ::testing::TestWithParam<DamagedCase> {};

// One bad size among good ones: no icon at all rather than an icon that lacks a size, and one
// line naming the resource that failed.
TEST_P(DamagedProgramIcon, LeavesTheWindowWithoutAnIconAfterOneLine) {
    const Bytes good = resourceBytes(orv::resources::programIcon32);
    const Bytes bad = GetParam().damage(good);
    const EmbeddedResource resources[] = {embedded("CI_ICON", 210, good), embedded("CI_ICON", 211, bad),
                                          embedded("CI_ICON", 212, good)};
    std::ostringstream console;
    EXPECT_TRUE(loadProgramIcon(resources, 3, console).empty());
    const std::vector<std::string> lines = linesOf(console.str());
    ASSERT_EQ(lines.size(), 1u) << console.str();
    EXPECT_NE(lines[0].find("without the program's icon"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("CI_ICON #211"), std::string::npos) << lines[0];
}

// The zlib stream of the first image data chunk begins right after its length, its type and the
// chunks before it: the signature (8 bytes) and the header chunk (25).
constexpr std::size_t kFirstImageDataByte = 8 + 25 + 8;

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedProgramIcon,
    ::testing::Values(
        DamagedCase{"empty", [](Bytes) { return Bytes{}; }},
        DamagedCase{"notAPng", [](Bytes) { return Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}; }},
        DamagedCase{"cutShort",
                    [](Bytes png) {
                        png.resize(png.size() / 2);
                        return png;
                    }},
        DamagedCase{"badImageData",
                    [](Bytes png) {
                        png[kFirstImageDataByte] ^= 0xFF;  // the zlib header's method byte
                        return png;
                    }}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

TEST(ProgramIcon, NoneEmbeddedLeavesTheWindowWithoutAnIconAfterOneLine) {
    const Bytes screen = resourceBytes(orv::resources::titleImage);
    const EmbeddedResource resources[] = {embedded("CI_TEX", 150, screen)};
    std::ostringstream console;
    EXPECT_TRUE(loadProgramIcon(resources, 1, console).empty());
    const std::vector<std::string> lines = linesOf(console.str());
    ASSERT_EQ(lines.size(), 1u) << console.str();
    EXPECT_NE(lines[0].find("no resource of type CI_ICON"), std::string::npos) << lines[0];
}

}  // namespace
