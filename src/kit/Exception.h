// Base of every exception the kit raises; what() carries a one-line description.
#pragma once

#include <stdexcept>
#include <string>

namespace cinder {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace cinder
