// The embedded assets as the game relies on them: mesh counts, extents and winding, sound formats
// and lengths, music layout, and screen image format, ground and lettering.
#include "game/ResourceTable.h"
#include "kit/Font.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numeric>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace {

namespace resources = orv::resources;


// Copies every byte of the loaded resource into a string, which the OBJ, WAV and PNG checks then
// read by line or by offset.
std::string resourceBytes(const orv::Resource& resource) {
    const cinder::DataSourceRef source = orv::loadResource(resource);
    const cinder::Buffer& buffer = source->getBuffer();
    return std::string(reinterpret_cast<const char*>(buffer.getData()), buffer.getDataSize());
}

// The file name of the resource's path text without its extension, for test names and messages.
std::string baseName(const orv::Resource& resource) {
    const std::string path = resource.path;
    // With no slash, rfind returns npos, and npos + 1 wraps to 0, so a bare file name starts at
    // its first character.
    const std::size_t start = path.rfind('/') + 1;
    // The length runs up to the last dot: for meshes/cube.obj, start is 7 and the dot is at 11,
    // giving cube.
    return path.substr(start, path.rfind('.') - start);
}

// ---------------------------------------------------------------------------------------------
// Meshes

struct ObjFile {
    // Keeps only what the checks need: positions and normals as values, texture coordinates as a
    // count, and each face as its position indices.
    std::vector<glm::dvec3> positions;
    std::vector<glm::dvec3> normals;
    int texCoords = 0;
    std::vector<std::vector<int>> faces;  // 0-based position indices, in winding order
    // Summed over all faces, so HasTheTabledCounts can tell whether every corner names a normal or
    // none does.
    int cornersWithNormal = 0;
};

// Reads the v, vt, vn and f lines; every index must name an existing entry.
ObjFile parseObj(const std::string& text) {
    ObjFile obj;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string kind;
        // A blank line leaves kind empty, and comment lines and other keywords match no branch, so
        // all of them are skipped.
        fields >> kind;
        glm::dvec3 value(0.0);
        if (kind == "v" || kind == "vn") {
            fields >> value.x >> value.y >> value.z;
            EXPECT_FALSE(fields.fail()) << line;
            (kind == "v" ? obj.positions : obj.normals).push_back(value);
        } else if (kind == "vt") {
            ++obj.texCoords;
        } else if (kind == "f") {
            std::vector<int> face;
            // A corner may read i, i/t, i//n or i/t/n. Splitting on '/' fills indices in order,
            // and an empty part, as in i//n, leaves 0.
            for (std::string corner; fields >> corner;) {
                int indices[3] = {0, 0, 0};  // 1-based position, texture coordinate, normal; 0: none
                std::istringstream parts(corner);
                std::string part;
                for (int k = 0; k < 3 && std::getline(parts, part, '/'); ++k)
                    indices[k] = part.empty() ? 0 : std::stoi(part);
                // Each index is checked against the entries read so far, so a face naming a v line
                // that comes after it fails.
                EXPECT_GE(indices[0], 1) << line;
                EXPECT_LE(indices[0], static_cast<int>(obj.positions.size())) << line;
                EXPECT_LE(indices[1], obj.texCoords) << line;
                EXPECT_LE(indices[2], static_cast<int>(obj.normals.size())) << line;
                if (indices[2] != 0) ++obj.cornersWithNormal;
                // Stored 0-based so faces index positions directly.
                face.push_back(indices[0] - 1);
            }
            obj.faces.push_back(face);
        }
    }
    return obj;
}

// Twice the face's vector area by Newell's method; points to the side the winding shows.
glm::dvec3 windingNormal(const ObjFile& obj, const std::vector<int>& face) {
    // Each edge adds the cross product of its two ends. For the unit square at z = 0 listed
    // counter-clockwise, each edge adds a z term of 0.5, giving (0, 0, 2), twice its area of 1.
    glm::dvec3 sum(0.0);
    for (std::size_t i = 0; i < face.size(); ++i)
        sum += glm::cross(obj.positions[face[i]], obj.positions[face[(i + 1) % face.size()]]);
    return sum;
}

// A plain average of the corners; the winding test uses only which side of the piece centroid it
// lies on.
glm::dvec3 faceCentre(const ObjFile& obj, const std::vector<int>& face) {
    glm::dvec3 sum(0.0);
    for (int index : face) sum += obj.positions[index];
    return sum / static_cast<double>(face.size());
}

// For every position, the centroid of the connected piece of surface it belongs to: a closed
// mesh may hold several separate bodies, each to be wound outward from its own middle.
std::vector<glm::dvec3> pieceCentroids(const ObjFile& obj) {
    // A union-find over positions. Each face joins the set of every corner to the set of its first
    // corner, so positions linked by any chain of faces end up with one root.
    std::vector<int> parent(obj.positions.size());
    std::iota(parent.begin(), parent.end(), 0);
    // Follows parent links to the root without shortening them.
    const auto root = [&](int i) {
        while (parent[i] != i) i = parent[i];
        return i;
    };
    for (const std::vector<int>& face : obj.faces)
        for (int index : face) parent[root(index)] = root(face[0]);
    // A position used by no face stays its own root, forming a piece whose centroid is itself.
    std::map<int, std::pair<glm::dvec3, int>> sums;
    for (std::size_t i = 0; i < obj.positions.size(); ++i) {
        // operator[] creates a zero sum and count the first time a root is seen.
        auto& [sum, count] = sums[root(static_cast<int>(i))];
        sum += obj.positions[i];
        ++count;
    }
    std::vector<glm::dvec3> centroids;
    for (std::size_t i = 0; i < obj.positions.size(); ++i) {
        const auto& [sum, count] = sums[root(static_cast<int>(i))];
        centroids.push_back(sum / static_cast<double>(count));
    }
    return centroids;
}

struct MeshCase {
    orv::Resource mesh;
    // Counted from the file: v lines, three-corner faces and four-corner faces.
    int vertices, triangles, quads;
    bool texCoords;
    int normals;               // vn lines
    bool cornersHaveNormals;   // whether face corners reference the normals
    bool flat;                 // in z = 0, wound counter-clockwise seen from +z; else closed
    glm::dvec3 min, max;       // bounding box
    // Slack allowed on each bound, loosened only where the geometry falls short of the tabled box.
    double extentTolerance;
};

// Each mesh may hold only triangles and quads, since HasTheTabledCounts requires their two counts
// to add up to the number of faces.
const MeshCase kMeshes[] = {
    {resources::cubeMesh, 8, 12, 0, false, 6, true, false, {-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}, 1e-6},
    {resources::squareMesh, 4, 0, 1, true, 1, false, true, {-0.5, -0.5, 0}, {0.5, 0.5, 0}, 1e-6},
    {resources::circleMesh, 81, 80, 0, true, 81, true, true, {-0.5, -0.5, 0}, {0.5, 0.5, 0}, 1e-6},
    // A sphere of 13 bands has no ring on its equator, so it falls just short of 0.5 there.
    {resources::shipMesh, 434, 72, 396, true, 434, true, false, {-0.5, -0.5, -0.5}, {0.5, 1.2896, 0.5}, 0.005},
    {resources::shipSpinMesh, 84, 80, 40, true, 84, true, false, {-0.9, -0.675, -0.15}, {0.9, 0.075, 0.15}, 1e-6},
    {resources::ringMesh, 160, 0, 80, false, 160, true, true, {-0.5, -0.5, 0}, {0.5, 0.5, 0}, 1e-6},
    {resources::ringDashMesh, 160, 0, 60, false, 160, true, true, {-0.5, -0.5, 0}, {0.5, 0.5, 0}, 1e-6},
    {resources::ringPointMesh, 160, 0, 80, false, 160, true, true, {-0.5, -0.5, 0}, {0.5, 0.6113, 0}, 1e-6},
    // The sectors end at 12 degrees either side of +y and -y, so x reaches 0.5 cos(12 degrees).
    {resources::circleDashMesh, 43, 36, 0, true, 43, true, true, {-0.48907, -0.5, 0}, {0.48907, 0.5, 0}, 1e-5},
};

// Lets gtest print a case by its resource path instead of dumping its bytes.
void PrintTo(const MeshCase& c, std::ostream* os) { *os << c.mesh.path; }

class EmbeddedMesh : public ::testing::TestWithParam<MeshCase> {
protected:
    // Built in the fixture for every test of a mesh, so a bad index or number in parseObj fails
    // every test of that mesh.
    ObjFile obj = parseObj(resourceBytes(GetParam().mesh));
};

TEST_P(EmbeddedMesh, HasTheTabledCounts) {
    const MeshCase& c = GetParam();
    EXPECT_EQ(static_cast<int>(obj.positions.size()), c.vertices);
    EXPECT_EQ(std::count_if(obj.faces.begin(), obj.faces.end(), [](auto& f) { return f.size() == 3; }), c.triangles);
    EXPECT_EQ(std::count_if(obj.faces.begin(), obj.faces.end(), [](auto& f) { return f.size() == 4; }), c.quads);
    EXPECT_EQ(static_cast<int>(obj.faces.size()), c.triangles + c.quads);
    EXPECT_EQ(obj.texCoords > 0, c.texCoords);
    EXPECT_EQ(static_cast<int>(obj.normals.size()), c.normals);
    // The cube's 12 triangles give 36 corners and the square's one quad gives 4; either every
    // corner names a normal or none does.
    const int corners = 3 * c.triangles + 4 * c.quads;
    EXPECT_EQ(obj.cornersWithNormal, c.cornersHaveNormals ? corners : 0);
}

TEST_P(EmbeddedMesh, SpansTheTabledBox) {
    const MeshCase& c = GetParam();
    ASSERT_FALSE(obj.positions.empty());
    // Starting from the first position rather than zero gives the true bounds even for a box that
    // does not contain the origin.
    glm::dvec3 low = obj.positions[0], high = obj.positions[0];
    for (const glm::dvec3& p : obj.positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(low[axis], c.min[axis], c.extentTolerance) << "axis " << axis;
        EXPECT_NEAR(high[axis], c.max[axis], c.extentTolerance) << "axis " << axis;
    }
}

// Flat meshes must wind toward +z. For a closed mesh, each face's winding normal must point away
// from the centroid of its own connected piece.
TEST_P(EmbeddedMesh, EveryFaceWindsCounterClockwiseTowardItsViewer) {
    const MeshCase& c = GetParam();
    const std::vector<glm::dvec3> centroids = pieceCentroids(obj);
    for (std::size_t i = 0; i < obj.faces.size(); ++i) {
        const std::vector<int>& face = obj.faces[i];
        const glm::dvec3 normal = windingNormal(obj, face);
        if (c.flat) {
            EXPECT_GT(normal.z, 0.0) << "face " << i << " is wound clockwise seen from +z";
        } else {
            // The piece of the first corner is the piece of the whole face, since the union-find
            // joined all its corners.
            const glm::dvec3 outward = faceCentre(obj, face) - centroids[face[0]];
            EXPECT_GT(glm::dot(normal, outward), 0.0) << "face " << i << " is wound inward";
        }
    }
    if (!c.flat) return;
    // Compared exactly, since a flat mesh must give z as exactly 0.
    for (const glm::dvec3& p : obj.positions) EXPECT_EQ(p.z, 0.0) << "a flat mesh lies in z = 0";
    for (const glm::dvec3& n : obj.normals) EXPECT_EQ(n, glm::dvec3(0.0, 0.0, 1.0)) << "a flat mesh faces +z";
}

// Names each instance after its resource's base name instead of an index.
INSTANTIATE_TEST_SUITE_P(Table, EmbeddedMesh, ::testing::ValuesIn(kMeshes),
                         [](const auto& info) { return baseName(info.param.mesh); });

// Reads the square with its own parser, because parseObj keeps no texture values. Each corner's u
// must be x + 0.5 and v must be 0.5 - y, so the corner at (-0.5, 0.5) maps to (0, 0).
TEST(EmbeddedSquare, MapsTextureOriginToTheTopLeftCorner) {
    std::istringstream lines(resourceBytes(resources::squareMesh));
    std::vector<glm::dvec3> positions;
    std::vector<std::pair<double, double>> texCoords;
    std::vector<std::pair<int, int>> corners;  // 1-based position, texture coordinate
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "v") {
            glm::dvec3 p;
            fields >> p.x >> p.y >> p.z;
            positions.push_back(p);
        } else if (kind == "vt") {
            double u, v;
            fields >> u >> v;
            texCoords.emplace_back(u, v);
        } else if (kind == "f") {
            for (std::string corner; fields >> corner;) {
                const std::size_t slash = corner.find('/');
                ASSERT_NE(slash, std::string::npos) << "corner without texture coordinate";
                // stoi on the whole corner stops at the slash and gives the position index; the
                // part after the slash begins with the texture index.
                corners.emplace_back(std::stoi(corner), std::stoi(corner.substr(slash + 1)));
            }
        }
    }
    // The square is a single quad, so it has exactly four corners.
    ASSERT_EQ(corners.size(), 4u);
    for (const auto& [position, texCoord] : corners) {
        const glm::dvec3& p = positions.at(position - 1);
        const auto& [u, v] = texCoords.at(texCoord - 1);
        EXPECT_DOUBLE_EQ(u, p.x + 0.5) << "corner at " << p.x << ", " << p.y;
        EXPECT_DOUBLE_EQ(v, 0.5 - p.y) << "corner at " << p.x << ", " << p.y;
    }
}

// ---------------------------------------------------------------------------------------------
// Sounds

constexpr int kWavHeaderSize = 44;
// Every sound is checked at this rate, so t seconds is frame t * 44100; 12 s is frame 529200.
constexpr double kSampleRate = 44100.0;

// Builds the value from its highest byte down, so bytes 2c 01 read as 0x012c, 300. at() throws
// past the end, so a short header throws instead of being read outside the string.
std::uint32_t littleEndian(const std::string& bytes, std::size_t offset, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes.at(offset + i));
    return value;
}

// PNG stores its IHDR fields with the most significant byte first.
std::uint32_t bigEndian32(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes.at(offset + i));
    return value;
}

struct Wav {
    int channels;
    std::vector<std::int16_t> samples;  // interleaved
    std::size_t frames() const { return samples.size() / channels; }
    // The largest magnitude over frames [from, to), in seconds.
    int peak(double from, double to) const {
        // Seconds become frames by truncation. For a stereo track, peak(12.0, 13.5) scans samples
        // 2 * 529200 up to 2 * 595350, and the min keeps a late end inside a shorter sound.
        const std::size_t first = static_cast<std::size_t>(from * kSampleRate);
        const std::size_t last = std::min(frames(), static_cast<std::size_t>(to * kSampleRate));
        int largest = 0;
        for (std::size_t i = first * channels; i < last * channels; ++i)
            largest = std::max(largest, std::abs(static_cast<int>(samples[i])));
        return largest;
    }
};

Wav decodeWav(const std::string& bytes) {
    // Takes the channel count from offset 22 and treats everything after the fixed 44-byte header
    // as 16-bit samples, the layout IsCanonicalPcmWave checks.
    Wav wav{static_cast<int>(littleEndian(bytes, 22, 2)), {}};
    // An odd trailing byte is dropped by the division.
    wav.samples.resize((bytes.size() - kWavHeaderSize) / 2);
    std::memcpy(wav.samples.data(), bytes.data() + kWavHeaderSize, wav.samples.size() * 2);
    return wav;
}

struct SoundCase {
    orv::Resource sound;
    int channels;
    std::uint32_t frames;
};

// 595350 frames at 44100 per second is exactly 13.5 s, the end that the music tests probe up to.
const SoundCase kTitleMusic{resources::titleMusic, 2, 595350};
const SoundCase kRulesMusic{resources::rulesMusic, 2, 595350};
const SoundCase kPlayMusic{resources::playMusic, 2, 595350};

const SoundCase kSounds[] = {
    {resources::chargeSound, 1, 5072}, {resources::shootSound, 1, 15283}, {resources::hitSound, 1, 25517},
    {resources::missSound, 1, 21116}, kTitleMusic, kRulesMusic, kPlayMusic,
};

Wav loadWav(const SoundCase& c) { return decodeWav(resourceBytes(c.sound)); }

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.sound.path; }

class EmbeddedSound : public ::testing::TestWithParam<SoundCase> {
protected:
    std::string bytes = resourceBytes(GetParam().sound);
};

// Every field of the 44-byte header is fixed: PCM format 1, 44100 Hz, 16 bits, a byte rate and
// block align of channels times 2 bytes, and a data chunk that runs to the end of the file.
TEST_P(EmbeddedSound, IsCanonicalPcmWave) {
    const SoundCase& c = GetParam();
    ASSERT_GE(bytes.size(), static_cast<std::size_t>(kWavHeaderSize));
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The RIFF size counts everything after the tag and the size field, the first 8 bytes.
    EXPECT_EQ(littleEndian(bytes, 4, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 4), "WAVE");
    EXPECT_EQ(bytes.substr(12, 4), "fmt ");
    EXPECT_EQ(littleEndian(bytes, 16, 4), 16u);
    EXPECT_EQ(littleEndian(bytes, 20, 2), 1u) << "PCM";
    EXPECT_EQ(littleEndian(bytes, 22, 2), static_cast<std::uint32_t>(c.channels));
    EXPECT_EQ(littleEndian(bytes, 24, 4), 44100u);
    // For stereo, 44100 * 2 * 2 = 176400 bytes per second.
    EXPECT_EQ(littleEndian(bytes, 28, 4), 44100u * c.channels * 2) << "bytes per second";
    EXPECT_EQ(littleEndian(bytes, 32, 2), static_cast<std::uint32_t>(c.channels * 2)) << "block align";
    EXPECT_EQ(littleEndian(bytes, 34, 2), 16u);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(littleEndian(bytes, 40, 4), bytes.size() - kWavHeaderSize) << "data must end the file";
    // A stereo track of 595350 frames holds 2381400 data bytes.
    EXPECT_EQ(littleEndian(bytes, 40, 4), c.frames * c.channels * 2);
}

TEST_P(EmbeddedSound, IsAudibleAndNeverClips) {
    const Wav wav = decodeWav(bytes);
    const int peak = wav.peak(0.0, wav.frames() / kSampleRate);
    // The peak over the whole length must pass 3000 and stay below 32767, so no sample reaches
    // full scale.
    EXPECT_GT(peak, 3000);
    EXPECT_LT(peak, 32767);
}

INSTANTIATE_TEST_SUITE_P(Table, EmbeddedSound, ::testing::ValuesIn(kSounds),
                         [](const auto& info) { return baseName(info.param.sound); });

// The game restarts a track every 12 s, so every track must sound through its first 12 s.
TEST(EmbeddedMusic, EveryTrackSoundsThroughoutItsFirstTwelveSeconds) {
    for (const SoundCase& c : {kTitleMusic, kRulesMusic, kPlayMusic}) {
        const Wav wav = loadWav(c);
        // Checks 24 half-second windows from 0 up to 12 s; each must peak above 300.
        for (double t = 0.0; t < 12.0; t += 0.5) EXPECT_GT(wav.peak(t, t + 0.5), 300) << c.sound.path << " at " << t << " s";
    }
}

TEST(EmbeddedMusic, TitleAndRulesTracksAreSilentAfterTheirMusic) {
    for (const SoundCase& c : {kTitleMusic, kRulesMusic}) {
        const Wav wav = loadWav(c);
        // A peak of 0 means every sample from 12.1 s to the end is exactly zero.
        EXPECT_EQ(wav.peak(12.1, 13.5), 0) << c.sound.path;
    }
}

// Its tail overlaps the next restart, so the play music never drops out.
TEST(EmbeddedMusic, PlayTrackSoundsQuietlyThroughItsLastSecondAndAHalf) {
    const Wav wav = loadWav(kPlayMusic);
    // The loudest point of the first 12 s, which the quiet tail must stay under.
    const int musicPeak = wav.peak(0.0, 12.0);
    // Six quarter-second windows cover 12 to 13.5 s; steps of 0.25 add up exactly, so the loop
    // stops after the window at 13.25.
    for (double t = 12.0; t < 13.5; t += 0.25) {
        const int peak = wav.peak(t, t + 0.25);
        EXPECT_GT(peak, 100) << "at " << t << " s";
        EXPECT_LT(peak, musicPeak) << "at " << t << " s";
    }
}

TEST(EmbeddedMusic, TheThreeTracksDiffer) {
    const std::vector<std::int16_t> title = loadWav(kTitleMusic).samples;
    const std::vector<std::int16_t> rules = loadWav(kRulesMusic).samples;
    const std::vector<std::int16_t> play = loadWav(kPlayMusic).samples;
    // Whole sample vectors are compared, so tracks of equal length need differ in only one sample.
    EXPECT_TRUE(title != rules);
    EXPECT_TRUE(title != play);
    EXPECT_TRUE(rules != play);
}

// ---------------------------------------------------------------------------------------------
// Screen images

constexpr int kImageWidth = 1024, kImageHeight = 512;

struct Image {
    std::vector<unsigned char> rgba;
    // stb_image gives rows top to bottom, four bytes per pixel, so pixel(1, 2) starts at byte (2 *
    // 1024 + 1) * 4 = 8196.
    const unsigned char* pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * kImageWidth + x) * 4]; }
    // Any alpha other than the ground's 179 counts as ink.
    bool inked(int x, int y) const { return pixel(x, y)[3] != 179; }
    // Scans rows firstRow up to but not including endRow.
    bool anyInk(int firstRow, int endRow) const {
        for (int y = firstRow; y < endRow; ++y)
            for (int x = 0; x < kImageWidth; ++x)
                if (inked(x, y)) return true;
        return false;
    }
};

Image decodePng(const std::string& bytes) {
    int width = 0, height = 0, channels = 0;
    // The last argument makes stb_image return four bytes per pixel whatever the file holds.
    unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                  static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    EXPECT_NE(pixels, nullptr) << stbi_failure_reason();
    if (pixels == nullptr) return {};
    // channels reports the file's own channel count, so this checks that the PNG itself is RGBA.
    EXPECT_EQ(channels, 4);
    EXPECT_EQ(width, kImageWidth);
    EXPECT_EQ(height, kImageHeight);
    // Copied out so the buffer from stb_image can be freed at once.
    Image image{std::vector<unsigned char>(pixels, pixels + static_cast<std::size_t>(width) * height * 4)};
    stbi_image_free(pixels);
    return image;
}

struct ScreenCase {
    orv::Resource image;
    bool inkAboveMiddle, inkBelowMiddle;
};

// The game-over screen is lettered only in its upper half.
const ScreenCase kScreens[] = {
    {resources::titleImage, true, true},     {resources::rulesImage, true, true},
    {resources::creditsImage, true, true},   {resources::gameOverImage, true, false},
    {resources::continueImage, true, true},
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.image.path; }

class EmbeddedScreen : public ::testing::TestWithParam<ScreenCase> {
protected:
    std::string bytes = resourceBytes(GetParam().image);
};

TEST_P(EmbeddedScreen, IsA1024By512Rgba8NonInterlacedPng) {
    // 33 bytes hold the 8-byte signature, the IHDR length and type, its 13 data bytes and its CRC,
    // so every fixed offset read below exists.
    ASSERT_GE(bytes.size(), 33u);
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(bigEndian32(bytes, 16), 1024u) << "width";
    EXPECT_EQ(bigEndian32(bytes, 20), 512u) << "height";
    EXPECT_EQ(bytes[24], 8) << "bits per channel";
    EXPECT_EQ(bytes[25], 6) << "colour type RGBA";
    EXPECT_EQ(bytes[28], 0) << "interlace";
}

TEST_P(EmbeddedScreen, IsBlackLetteringSmoothlyBlendedOverTheGround) {
    const Image image = decodePng(bytes);
    ASSERT_FALSE(image.rgba.empty());
    const unsigned char ground[4] = {178, 178, 178, 179};
    // All four corners must be exactly the ground pixel.
    for (auto [x, y] : {std::pair{0, 0}, {kImageWidth - 1, 0}, {0, kImageHeight - 1}, {kImageWidth - 1, kImageHeight - 1}})
        EXPECT_EQ(std::memcmp(image.pixel(x, y), ground, 4), 0) << "corner " << x << ", " << y;
    int solid = 0, smoothed = 0, offTheBlend = 0;
    for (int y = 0; y < kImageHeight; ++y) {
        for (int x = 0; x < kImageWidth; ++x) {
            const unsigned char* p = image.pixel(x, y);
            // A pixel coverage c of the way from ground to black: grey 178 (1 - c), alpha 179 + 76 c.
            const double coverage = (178 - p[0]) / 178.0;
            // A pixel is off the blend if it is not grey or its alpha misses the value its grey
            // implies by more than 1.
            if (p[0] != p[1] || p[1] != p[2] || std::fabs(p[3] - (179 + 76 * coverage)) > 1.0) ++offTheBlend;
            if (p[0] == 0 && p[3] == 255) ++solid;
            // Greys strictly between 20 and 158 count as partly covered edge pixels.
            if (p[0] > 20 && p[0] < 158) ++smoothed;
        }
    }
    EXPECT_EQ(offTheBlend, 0);
    EXPECT_GT(solid, 1000) << "no solid lettering";
    EXPECT_GT(smoothed, 100) << "no antialiased edges";
}

TEST_P(EmbeddedScreen, LettersTheTabledHalves) {
    const ScreenCase& c = GetParam();
    const Image image = decodePng(bytes);
    ASSERT_FALSE(image.rgba.empty());
    // Rows 0 to 255 are the top half of the stored image, and rows 256 to 511 the bottom half.
    EXPECT_EQ(image.anyInk(0, kImageHeight / 2), c.inkAboveMiddle);
    EXPECT_EQ(image.anyInk(kImageHeight / 2, kImageHeight), c.inkBelowMiddle);
}

INSTANTIATE_TEST_SUITE_P(Table, EmbeddedScreen, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return baseName(info.param.image); });

TEST(EmbeddedScreens, ContinueRepeatsTheGameOverHeadingInPlace) {
    const Image gameOver = decodePng(resourceBytes(resources::gameOverImage));
    const Image continueScreen = decodePng(resourceBytes(resources::continueImage));
    ASSERT_FALSE(gameOver.rgba.empty());
    ASSERT_FALSE(continueScreen.rgba.empty());
    // The first 256 rows of both screens, 1024 * 256 * 4 = 1048576 bytes, must match byte for
    // byte.
    const std::size_t upperHalf = static_cast<std::size_t>(kImageWidth) * (kImageHeight / 2) * 4;
    EXPECT_TRUE(std::equal(gameOver.rgba.begin(), gameOver.rgba.begin() + upperHalf, continueScreen.rgba.begin()));
}

// ---------------------------------------------------------------------------------------------
// Fonts

// The final time is drawn in digits and colons only: each must have a glyph of its own, and no
// two digits may look alike (a face that lacks them shows a row of identical missing-glyph boxes).
TEST(EmbeddedFonts, TheFinalTimeFaceDrawsEveryDigitAndTheColonDistinctly) {
    const cinder::Font font(orv::loadResource(resources::finalTimeFont), 80);
    std::vector<std::vector<std::uint8_t>> digits;
    // The colon is checked for ink but kept out of the digit comparison.
    for (char32_t c : std::u32string_view(U"0123456789:")) {
        const std::optional<cinder::GlyphBitmap> glyph = font.renderGlyph(c);
        ASSERT_TRUE(glyph) << "no glyph for '" << static_cast<char>(c) << "'";
        // A glyph needs more than 20 pixels above half coverage to count as drawn.
        EXPECT_GT(std::count_if(glyph->coverage.begin(), glyph->coverage.end(), [](std::uint8_t v) { return v > 128; }),
                  20)
            << "'" << static_cast<char>(c) << "' has hardly any ink";
        if (c != U':') digits.push_back(glyph->coverage);
    }
    // All 45 pairs of the ten digits must have different coverage bitmaps.
    for (std::size_t a = 0; a < digits.size(); ++a)
        for (std::size_t b = a + 1; b < digits.size(); ++b) EXPECT_NE(digits[a], digits[b]) << a << " and " << b;
}

}  // namespace
