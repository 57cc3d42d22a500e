#pragma once
// A character of the sample environment in a module session: the base body and every item come from the
// sample server through the resource pool, and what the character shows is read from the engine's state dump.
//
//   AvatarSession av(run);                        // run: a StartupSession past its start-up
//   auto& model = av.build("boy", "10", json);    // body from model_boy.r, assembled; waits for every item
//   Dump look(av.body());
//   EXPECT_TRUE(look.visible("hair_f1"));
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "avatar/AvatarModel.h"
#include "avatar/PoolAvatarResources.h"
#include "avatar/ShaderColor.h"
#include "engine/core/GameObject.h"
#include "engine/render/FieldJson.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/StateDump.h"
#include "engine/resources/ObjectTemplate.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "tests/e2e/StartupSession.h"

namespace avm::e2e {

using Json = nlohmann::ordered_json;

// The resource pool as the avatar's source, counting item and texture requests not answered yet.
class CountingResources : public PoolAvatarResources {
public:
    int pending = 0;
    std::vector<std::string> requests;  // "mesh <name> <path>" / "tex <name> <path>", in order

    void LoadClothes(const std::string& name, const std::string& path,
                     std::function<void(const std::string&, engine::Ref<engine::GameObject>)> cb) override {
        requests.push_back("mesh " + name + " " + path);
        ++pending;
        PoolAvatarResources::LoadClothes(name, path, [this, cb](const std::string& bundle, engine::Ref<engine::GameObject> go) {
            --pending;
            cb(bundle, go);
        });
    }
    void LoadClothesTextrue(const std::string& name, const std::string& path,
                            std::function<void(const std::string&, engine::Ref<engine::Texture>)> cb) override {
        requests.push_back("tex " + name + " " + path);
        ++pending;
        PoolAvatarResources::LoadClothesTextrue(name, path, [this, cb](const std::string& bundle, engine::Ref<engine::Texture> t) {
            --pending;
            cb(bundle, t);
        });
    }
};

// The state dump of one character, indexed by object name.
class Dump {
public:
    struct Node {
        const Json* json;
        std::vector<std::string> path;  // names from the dumped root down to this object
        bool visible;                   // this object and every one above it are active
    };

    explicit Dump(const engine::GameObject& root) : json_(engine::dumpState(root)) { collect(json_, {}, true); }
    Dump(const Dump&) = delete;
    Dump& operator=(const Dump&) = delete;

    const Json& json() const { return json_; }
    bool has(const std::string& name) const { return find(name) != nullptr; }
    bool visible(const std::string& name) const {
        const Node* n = find(name);
        return n && n->visible;
    }
    // Whether an object named `ancestor` lies on the way from the root to `name`.
    bool under(const std::string& name, const std::string& ancestor) const {
        const Node* n = find(name);
        if (!n) return false;
        for (size_t i = 0; i + 1 < n->path.size(); ++i)
            if (n->path[i] == ancestor) return true;
        return false;
    }
    // Names of the objects whose skinned mesh is on screen.
    std::set<std::string> visibleMeshes() const {
        std::set<std::string> out;
        for (const auto& n : nodes_)
            if (n.visible && component(n, "SkinnedMeshRenderer")) out.insert(n.path.back());
        return out;
    }
    const Json& mesh(const std::string& name) const { return required(name, "SkinnedMeshRenderer"); }
    const Json& properties(const std::string& name, int material) const {
        return mesh(name).at("materials").at(material).at("properties");
    }
    const Json& blendShapes(const std::string& name) const { return mesh(name).at("blendShapes"); }
    // The first component of that type on the object of that name (an empty object when there is none).
    const Json& component(const std::string& name, const char* type) const {
        static const Json none = Json::object();
        const Node* n = find(name);
        const Json* c = n ? component(*n, type) : nullptr;
        return c ? *c : none;
    }
    const Json& object(const std::string& name) const {
        const Node* n = find(name);
        static const Json none = Json::object();
        return n ? *n->json : none;
    }

    // The look of the character: every visible mesh with its materials and blend weights, and the head frame.
    Json look() const {
        Json out = Json::object();
        for (const auto& name : visibleMeshes()) {
            const Json& m = mesh(name);
            out[name] = {{"materials", m.at("materials")}, {"blendShapes", m.at("blendShapes")}};
        }
        out["headEndBone"] = object("headEndBone").value("scale", Json());
        return out;
    }

private:
    void collect(const Json& j, std::vector<std::string> path, bool visible) {
        path.push_back(j.at("name").get<std::string>());
        visible = visible && j.at("active").get<bool>();
        nodes_.push_back({&j, path, visible});
        if (j.contains("children"))
            for (const auto& c : j.at("children")) collect(c, path, visible);
    }
    const Node* find(const std::string& name) const {
        const Node* found = nullptr;
        for (const auto& n : nodes_) {
            if (n.path.back() != name) continue;
            EXPECT_EQ(found, nullptr) << "more than one object named " << name;
            found = &n;
        }
        return found;
    }
    static const Json* component(const Node& n, const char* type) {
        if (!n.json->contains("components")) return nullptr;
        for (const auto& c : n.json->at("components"))
            if (c.at("type") == type) return &c;
        return nullptr;
    }
    const Json& required(const std::string& name, const char* type) const {
        static const Json none = {{"materials", Json::array()}, {"blendShapes", Json::object()}};
        const Node* n = find(name);
        const Json* c = n ? component(*n, type) : nullptr;
        EXPECT_TRUE(c) << name << " has no " << type;
        return c ? *c : none;
    }

    Json json_;
    std::vector<Node> nodes_;
};

// A colour of the description as the dump writes it.
inline Json shader(Color32 c) { return engine::fields::write(toShader(c)); }
inline Json number(float v) { return engine::fields::number(v); }
inline Json texture(const std::string& name) { return {{"texture", name}}; }

// Checks the listed properties of a material (other properties may be there too).
inline void expectProperties(const Json& actual, const Json& expected, const std::string& where) {
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        if (!actual.contains(it.key())) {
            ADD_FAILURE() << where << ": no property " << it.key();
            continue;
        }
        EXPECT_EQ(actual.at(it.key()), it.value()) << where << " " << it.key();
    }
}

class AvatarSession {
public:
    explicit AvatarSession(StartupSession& run) : run_(run) {}

    PoolManger& pool() { return *Singleton<PoolManger>::Instance(); }
    CountingResources& resources() { return *resources_; }
    engine::GameObject& body() { return *body_; }
    AvatarModel& model() { return *model_; }
    std::shared_ptr<RoleAvatarData> description() { return description_; }
    std::string describe() const { return JsonTool::Serialize(*model_->roleAvatarData); }

    // Loads the base body "model_<name>.r" through the pool and assembles the description on it.
    AvatarModel& build(const std::string& name, const std::string& gender, const std::string& json) {
        engine::Ref<engine::ObjectTemplate> tpl;
        bool called = false;
        pool().LoadModel(name, [&](const std::string&, engine::Ref<engine::ObjectTemplate> t) {
            called = true;
            tpl = t;
        });
        EXPECT_TRUE(run_.pumpUntil([&] { return called; }));
        if (!tpl) throw std::runtime_error("no base body " + name);
        body_ = engine::Instantiate(tpl->root());
        model_ = body_->AddComponent<AvatarModel>();
        model_->setResources(resources_);
        auto parsed = JsonTool::Deserialize<RoleAvatarData>(json);
        if (!parsed) throw std::runtime_error("description does not read");
        description_ = std::make_shared<RoleAvatarData>(std::move(*parsed));
        model_->InitRole(body_, description_, gender);
        settle();
        return *model_;
    }

    // Runs frames until every item request has been answered and the painting style has had its poll, then
    // until no blink is running, so that blend weights read as the character's own.
    void settle() {
        for (int round = 0; round < 3; ++round) {
            run_.pumpUntil([&] { return resources_->pending == 0; }, 20000);
            run_.frames(6);  // the painting style looks for the hair every 0.1 s
        }
        EXPECT_EQ(resources_->pending, 0);
        run_.pumpUntil([&] { return !model_->headSkinnedMeshRenderer ||
                                    model_->headSkinnedMeshRenderer->GetBlendShapeWeight(0) == 0; });
    }

private:
    StartupSession& run_;
    std::shared_ptr<CountingResources> resources_ = std::make_shared<CountingResources>();
    engine::Ref<engine::GameObject> body_;
    engine::Ref<AvatarModel> model_;
    std::shared_ptr<RoleAvatarData> description_;
};

}  // namespace avm::e2e
