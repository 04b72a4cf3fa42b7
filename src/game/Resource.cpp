/*
 * Hands a resource's path, number and type to the kit's loader.
 */
#include "game/Resource.h"

#include "kit/app/Resources.h"

namespace orv {

cinder::DataSourceRef loadResource(const Resource& resource) {
    return cinder::app::loadResource(resource.path, resource.number, resource.type);
}

}  // namespace orv
