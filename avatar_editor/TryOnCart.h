#pragma once
// The try-on cart's keys. The cart holds at most one item per module type, except that the two places of a
// two-item wear slot (head, face, front and behind wear) hold one item each: place 1 under the module type
// ("18"), place 2 under the module type and "#2" ("18#2"). The keys stay inside the module; the purchase sends
// product ids.
#include <map>
#include <string>

#include "avatar_editor/CatalogueRecords.h"

namespace avm {

using TryOnCart = std::map<std::string, ProductPtr>;

struct CartPlace {
    std::string moduleType;
    int place = 1;
};

// Module types "18", "21", "22" and "23".
inline bool isTwoPlaceWear(const std::string& moduleType) {
    return moduleType == "18" || moduleType == "21" || moduleType == "22" || moduleType == "23";
}

inline std::string cartKey(const std::string& moduleType, int place) {
    return place == 2 && isTwoPlaceWear(moduleType) ? moduleType + "#2" : moduleType;
}

inline CartPlace parseCartKey(const std::string& key) {
    const auto hash = key.find('#');
    if (hash == std::string::npos) return {key, 1};
    return {key.substr(0, hash), key.substr(hash + 1) == "2" ? 2 : 1};
}

}  // namespace avm
