#pragma once
#include <stdexcept>
#include <string>

namespace engine::json {

// Text that is not JSON, or a value of the wrong kind for its field. The message never carries the input text.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine::json
