#pragma once

namespace e2e {

// OpenAL Soft configuration (the file ALSOFT_CONF names) for machines without a sound card: the
// null driver plays nothing but keeps time like a real device, so the game opens its device as
// usual.
inline constexpr const char* kOpenAlSilentConfig = "[general]\ndrivers=null\n";

}  // namespace e2e
