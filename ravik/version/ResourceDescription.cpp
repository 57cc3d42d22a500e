#include "ravik/version/ResourceDescription.h"

#include <nlohmann/json.hpp>

namespace ravik {

namespace {

template <class T>
void readNumber(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_number_integer()) throw std::invalid_argument(key);
    out = it->get<T>();
}

void readText(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_string()) throw std::invalid_argument(key);
    out = it->get<std::string>();
}

// An enumeration member: its number, or its value name.
int readEnum(const nlohmann::json& j, const char* key, std::initializer_list<const char*> names) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return 0;
    if (it->is_number_integer()) return it->get<int>();
    if (it->is_string()) {
        int value = 0;
        for (const char* name : names) {
            if (it->get<std::string>() == name) return value;
            ++value;
        }
    }
    throw std::invalid_argument(key);
}

}  // namespace

std::optional<ResourceDescription> ResourceDescription::Parse(const Bytes& bytes) {
    try {
        auto j = nlohmann::json::parse(bytes.begin(), bytes.end());
        if (!j.is_object()) return std::nullopt;
        ResourceDescription d;
        readText(j, "srcName", d.srcName);
        readText(j, "destName", d.destName);
        readText(j, "md5", d.md5);
        readNumber(j, "size", d.size);
        readNumber(j, "platform", d.platform);
        int encrypt = readEnum(j, "encryptType", {"NONE", "ONE"});
        int type = readEnum(j, "type", {"DEFAULT", "COMBINE_FILE", "RELATION_FILE"});
        if (encrypt < 0 || encrypt > 1 || !PB::VersionFile::Type_IsValid(type)) return std::nullopt;
        d.encryptType = Global::Encrypt(encrypt);
        d.type = PB::VersionFile::Type(type);
        return d;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace ravik
