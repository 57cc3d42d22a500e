#pragma once
// One remote address prefix.
#include <string>

namespace ravik {

struct DomainGroup {
    std::string domain;
    const std::string& GetValidDomain() const { return domain; }
};

}  // namespace ravik
