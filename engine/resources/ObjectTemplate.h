#pragma once
// ObjectTemplate: a node tree outside every scene (a built-in or bundle template). Its components get no hooks;
// Instantiate(tpl->root()) makes live copies that record the template's id.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/resources/Asset.h"

namespace engine {

class ObjectTemplate : public Asset {
public:
    static constexpr AssetKind kind{"GameObject", &Asset::kind};
    const AssetKind& assetKind() const override { return kind; }

    explicit ObjectTemplate(std::unique_ptr<GameObject> root);
    ~ObjectTemplate() override;

    GameObject& root() const { return *root_; }

private:
    std::unique_ptr<GameObject> root_;
};

}  // namespace engine
