/*
 * Checks the kit's resource lookup. It finds embedded bytes by number and type and keeps the given
 * path only as the source's hint. Each call builds a new source over the same bytes. A failed
 * lookup raises ResourceLoadExc with a fixed message.
 */
#include "kit/app/Resources.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/ResourceTable.h"

namespace {

using cinder::app::loadResource;
using cinder::app::ResourceLoadExc;

// The path names no real file; the bytes must still be the shader's, starting with "#version ".
TEST(LoadResource, FindsByNumberAndTypeAndKeepsThePathAsHint) {
    const orv::Resource& shader = orv::resources::passThroughVertexShader;
    const cinder::DataSourceRef source = loadResource("../resources/anything.glsl", shader.number, shader.type);
    EXPECT_EQ(source->getFilePathHint(), "../resources/anything.glsl");
    const cinder::Buffer& bytes = source->getBuffer();
    ASSERT_GT(bytes.getDataSize(), 9u);
    EXPECT_EQ(std::memcmp(bytes.getData(), "#version ", 9), 0);
}

// The two sources are distinct objects, yet their buffers point at the same memory, so a load
// doesn't copy the bytes.
TEST(LoadResource, EachLoadIsANewSourceOverTheSameBytes) {
    const cinder::DataSourceRef a = orv::loadResource(orv::resources::circleMesh);
    const cinder::DataSourceRef b = orv::loadResource(orv::resources::circleMesh);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->getBuffer().getData(), b->getBuffer().getData());
}

struct MissingCase {
    const char* name;
    int number;
    const char* type;
    const char* message;
};

class LoadResourceMissing : public ::testing::TestWithParam<MissingCase> {};

// The message must be exactly "Failed to load resource: #<number> type: <type>", with the number
// printed as a signed integer, as the -7 case shows.
TEST_P(LoadResourceMissing, RaisesTheKitsExceptionWithNumberAndType) {
    const MissingCase& c = GetParam();
    try {
        loadResource("../resources/x", c.number, c.type);
        FAIL() << "no exception";
    } catch (const ResourceLoadExc& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadResourceMissing,
    ::testing::Values(MissingCase{"neverEmbedded", 131, "CI_OBJ", "Failed to load resource: #131 type: CI_OBJ"},
                      MissingCase{"wrongType", 130, "CI_TEX", "Failed to load resource: #130 type: CI_TEX"},
                      MissingCase{"negativeNumber", -7, "CI_SOUND", "Failed to load resource: #-7 type: CI_SOUND"}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return info.param.name; });

}  // namespace
