#pragma once
// A shader is only its name here: materials refer to it, re-binding looks it up by name.
#include <string>

#include "engine/core/Ref.h"
#include "engine/resources/Asset.h"

namespace engine {

class Shader : public Asset {
public:
    static constexpr AssetKind kind{"Shader", &Asset::kind};
    const AssetKind& assetKind() const override { return kind; }

    explicit Shader(std::string name) : Asset(std::move(name)) {}

    // The shader of that name available at run time in the current engine; none when there is none.
    static Ref<Shader> Find(const std::string& name);
};

}  // namespace engine
