#pragma once

#include <stdexcept>
#include <string>

namespace decant {

// A record file or text that cannot be decoded: not Base64, a cipher text that does not check
// out, or JSON that is not a record. The message says which and where.
class RecordFormatError : public std::runtime_error {
public:
    explicit RecordFormatError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace decant
