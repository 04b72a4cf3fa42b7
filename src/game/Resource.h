// An embedded resource as the game asks the kit for it: the path text (only the data source's
// file-name hint), the number and the type name. Every one the game loads is named in
// game/ResourceTable.h, which the build generates from resources/resources.table.
#pragma once

#include "kit/DataSource.h"

namespace orv {

struct Resource {
    const char* path;  // "../resources/<file>"
    int number;
    const char* type;  // "CI_OBJ", "CI_SHADER", "CI_TEX", "CI_SOUND", "CI_FONT" or "CI_ICON"
};

// A new data source over the resource's embedded bytes; throws the kit's ResourceLoadExc when
// the executable does not carry it.
cinder::DataSourceRef loadResource(const Resource& resource);

}  // namespace orv
