/*
 * Builds borrowed and owned Buffers and the buffer-backed data source. An owned Buffer points
 * data_ into the vector that owned_ shares, so every copy keeps those bytes alive.
 */
#include "kit/DataSource.h"

namespace cinder {

Buffer::Buffer(const void* data, std::size_t size)
    : data_(static_cast<const std::uint8_t*>(data)), size_(size) {}

Buffer::Buffer(std::vector<std::uint8_t> bytes)
    : owned_(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes))),
      data_(owned_->data()), size_(owned_->size()) {}

DataSourceBuffer::DataSourceBuffer(Buffer buffer, std::string filePathHint)
    : DataSource(std::move(filePathHint)), buffer_(std::move(buffer)) {}

std::shared_ptr<DataSourceBuffer> DataSourceBuffer::create(Buffer buffer, std::string filePathHint) {
    // Plain new rather than std::make_shared, because make_shared cannot reach the private
    // constructor.
    return std::shared_ptr<DataSourceBuffer>(
        new DataSourceBuffer(std::move(buffer), std::move(filePathHint)));
}

}  // namespace cinder
