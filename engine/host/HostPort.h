#pragma once
// The transport from the module to the host application: a static call of a named method on a named host class
// with text and integer arguments, fire-and-forget (a failure is not observed). The app writes calls to standard
// output, the C interface hands them to the embedding host's callback, tests record them (FakeHost).
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using HostArg = std::variant<std::string, int>;

class HostPort {
public:
    virtual ~HostPort() = default;
    virtual void callStatic(std::string_view className, std::string_view method, const std::vector<HostArg>& args) = 0;
};

}  // namespace engine
