#include "win32/Registry.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct RegistryValue {
    DWORD type;
    std::vector<BYTE> bytes;
};

// Keys by their full path: a root tag, then the lower-cased key path ("hkcu\system\...").
// Value names are lower-cased as well, so every lookup is case-insensitive like Windows'.
using RegistryKey = std::map<std::string, RegistryValue>;
std::map<std::string, RegistryKey>& registryKeys() {
    static std::map<std::string, RegistryKey> keys;
    return keys;
}

// Handles of open keys are small numbers, far below the roots' values, mapped to key paths so
// that a stale or invented handle is refused instead of dereferenced.
std::map<std::uintptr_t, std::string>& openKeys() {
    static std::map<std::uintptr_t, std::string> keys;
    return keys;
}
std::uintptr_t nextKeyHandle = 1;

std::string lowerCased(const char* text) {
    std::string lowered = text != nullptr ? text : "";
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

// The full path of a root or an open key; false for an unknown handle.
bool keyPathOf(HKEY key, std::string* path) {
    if (key == HKEY_CURRENT_USER) {
        *path = "hkcu";
        return true;
    }
    if (key == HKEY_LOCAL_MACHINE) {
        *path = "hklm";
        return true;
    }
    const auto open = openKeys().find(reinterpret_cast<std::uintptr_t>(key));
    if (open == openKeys().end()) return false;
    *path = open->second;
    return true;
}

std::string joinedPath(const std::string& parent, const char* subKey) {
    if (subKey == nullptr || *subKey == '\0') return parent;
    return parent + "\\" + lowerCased(subKey);
}

}  // namespace

LSTATUS RegOpenKeyExA(HKEY key, const char* subKey, DWORD /*options*/, REGSAM /*access*/,
                      HKEY* result) {
    std::string parent;
    if (!keyPathOf(key, &parent)) return ERROR_INVALID_HANDLE;
    if (result == nullptr) return ERROR_INVALID_PARAMETER;
    std::string path = joinedPath(parent, subKey);
    if (registryKeys().count(path) == 0) return ERROR_FILE_NOT_FOUND;
    const std::uintptr_t handle = nextKeyHandle++;
    openKeys()[handle] = std::move(path);
    *result = reinterpret_cast<HKEY>(handle);
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data,
                         DWORD* size) {
    std::string path;
    if (!keyPathOf(key, &path)) return ERROR_INVALID_HANDLE;
    if (reserved != nullptr || (data != nullptr && size == nullptr)) return ERROR_INVALID_PARAMETER;
    const auto found = registryKeys().find(path);
    if (found == registryKeys().end()) return ERROR_FILE_NOT_FOUND;
    const auto value = found->second.find(lowerCased(valueName));
    if (value == found->second.end()) return ERROR_FILE_NOT_FOUND;

    if (type != nullptr) *type = value->second.type;
    if (size == nullptr) return ERROR_SUCCESS;
    const std::vector<BYTE>& bytes = value->second.bytes;
    const DWORD needed = static_cast<DWORD>(bytes.size());
    const bool fits = data == nullptr || *size >= needed;
    if (data != nullptr && fits) std::memcpy(data, bytes.data(), bytes.size());
    *size = needed;
    return fits ? ERROR_SUCCESS : ERROR_MORE_DATA;
}

LSTATUS RegCloseKey(HKEY key) {
    if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE) return ERROR_SUCCESS;
    return openKeys().erase(reinterpret_cast<std::uintptr_t>(key)) != 0 ? ERROR_SUCCESS
                                                                         : ERROR_INVALID_HANDLE;
}

namespace win32 {

void setRegistryValue(HKEY root, const char* keyPath, const char* valueName, DWORD type,
                      const void* data, DWORD size) {
    std::string path;
    if (!keyPathOf(root, &path)) return;
    const std::string fullPath = joinedPath(path, keyPath);
    // Windows creates the parents of a new key with it: each of them opens from now on too.
    for (std::size_t separator = fullPath.find('\\'); separator != std::string::npos;
         separator = fullPath.find('\\', separator + 1))
        registryKeys()[fullPath.substr(0, separator)];
    const BYTE* bytes = static_cast<const BYTE*>(data);
    registryKeys()[fullPath][lowerCased(valueName)] = {type,
                                                       std::vector<BYTE>(bytes, bytes + size)};
}

void deleteRegistryValue(HKEY root, const char* keyPath, const char* valueName) {
    std::string path;
    if (!keyPathOf(root, &path)) return;
    const auto found = registryKeys().find(joinedPath(path, keyPath));
    if (found != registryKeys().end()) found->second.erase(lowerCased(valueName));
}

}  // namespace win32
