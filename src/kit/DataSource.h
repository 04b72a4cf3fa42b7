// A read-only block of bytes with a file-path hint. The hint names no file that is opened: it only
// tells readers what kind of data to expect (the image loader picks its decoder by its extension).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cinder {

// Bytes that are either borrowed (embedded resources live as long as the program) or owned.
class Buffer {
public:
    Buffer() = default;
    Buffer(const void* data, std::size_t size);  // borrowed: the caller keeps the bytes alive
    explicit Buffer(std::vector<std::uint8_t> bytes);  // owned

    const std::uint8_t* getData() const { return data_; }
    std::size_t getDataSize() const { return size_; }

private:
    std::shared_ptr<const std::vector<std::uint8_t>> owned_;
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

class DataSource {
public:
    virtual ~DataSource() = default;
    virtual const Buffer& getBuffer() const = 0;
    const std::string& getFilePathHint() const { return filePathHint_; }

protected:
    explicit DataSource(std::string filePathHint) : filePathHint_(std::move(filePathHint)) {}

private:
    std::string filePathHint_;
};

using DataSourceRef = std::shared_ptr<DataSource>;

class DataSourceBuffer : public DataSource {
public:
    static std::shared_ptr<DataSourceBuffer> create(Buffer buffer, std::string filePathHint = "");
    const Buffer& getBuffer() const override { return buffer_; }

private:
    DataSourceBuffer(Buffer buffer, std::string filePathHint);
    Buffer buffer_;
};

}  // namespace cinder
