/*
 * Finds an embedded resource by its number and type in the linked table and wraps its bytes in a
 * new data source, or throws with a message naming both.
 */
#include "kit/app/Resources.h"

#include <cstdio>
#include <cstring>

namespace cinder::app {

namespace {
std::string loadFailureMessage(int number, const std::string& type) {
    char text[256];
    // snprintf cuts a message longer than 255 characters, so a very long type name is truncated.
    std::snprintf(text, sizeof text, "Failed to load resource: #%d type: %s", number, type.c_str());
    return text;
}
}  // namespace

ResourceLoadExc::ResourceLoadExc(int number, const std::string& type)
    : Exception(loadFailureMessage(number, type)) {}

DataSourceRef loadResource(const std::string& path, int number, const std::string& type) {
    for (std::size_t i = 0; i < embeddedResourceCount; ++i) {
        const EmbeddedResource& resource = embeddedResources[i];
        // The first entry matching both number and type wins; its size is end minus begin.
        if (resource.number == number && type == resource.type) {
            return DataSourceBuffer::create(
                Buffer(resource.begin, static_cast<std::size_t>(resource.end - resource.begin)), path);
        }
    }
    throw ResourceLoadExc(number, type);
}

}  // namespace cinder::app
