#pragma once
// The try-on cart's keys. The cart holds at most one item per module type, except that the two places of a
// two-item wear slot (head, face, front and behind wear) hold one item each: place 1 under the module type
// ("18"), place 2 under the module type and "#2" ("18#2"). The keys stay inside the module; the purchase sends
// product ids.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "avatar_editor/CatalogueRecords.h"

namespace avm {

// Cart entries (key, item) in the order the items were added: the shop's rows and the purchase list follow it.
class TryOnCart {
public:
    using Entry = std::pair<std::string, ProductPtr>;
    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;

    // The item of a key; a key the cart lacks is added last, empty.
    ProductPtr& operator[](const std::string& key) {
        auto it = find(key);
        if (it != entries_.end()) return it->second;
        return entries_.emplace_back(key, nullptr).second;
    }
    // An item added now: last in the cart, in place of an earlier item of its key.
    void put(const std::string& key, ProductPtr product) {
        erase(key);
        entries_.emplace_back(key, std::move(product));
    }
    size_t erase(const std::string& key) {
        auto it = find(key);
        if (it == entries_.end()) return 0;
        entries_.erase(it);
        return 1;
    }
    iterator erase(const_iterator it) { return entries_.erase(it); }
    iterator find(const std::string& key) {
        return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    }
    const_iterator find(const std::string& key) const {
        return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    }
    bool contains(const std::string& key) const { return find(key) != entries_.end(); }
    size_t count(const std::string& key) const { return contains(key) ? 1 : 0; }
    const ProductPtr& at(const std::string& key) const {
        auto it = find(key);
        if (it == entries_.end()) throw std::out_of_range("no cart entry " + key);
        return it->second;
    }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};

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
