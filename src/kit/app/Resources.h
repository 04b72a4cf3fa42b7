// Resources embedded in the executable at build time (see resources/resources.table), looked up
// by type name and number. The path text passed to loadResource plays no part in the lookup; it
// becomes the data source's file-path hint.
#pragma once

#include <cstddef>

#include "kit/DataSource.h"
#include "kit/Exception.h"

namespace cinder::app {

struct EmbeddedResource {
    const char* type;  // "CI_OBJ", "CI_TEX", ...
    int number;
    const unsigned char* begin;
    const unsigned char* end;
};

// Defined by the generated resource table that every executable links.
extern const EmbeddedResource embeddedResources[];
extern const std::size_t embeddedResourceCount;

class ResourceLoadExc : public Exception {
public:
    ResourceLoadExc(int number, const std::string& type);
};

// A new data source over the embedded bytes of (number, type). Throws ResourceLoadExc
// "Failed to load resource: #<number> type: <type>" when no such resource is embedded.
DataSourceRef loadResource(const std::string& path, int number, const std::string& type);

}  // namespace cinder::app
