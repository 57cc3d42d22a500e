#pragma once
// A resource pool on a fresh engine, its resource server on the fake transport or a loopback server, and
// helpers to build manifests and bundles for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/fs/File.h"
#include "engine/resources/Resources.h"
#include "engine/testing/EngineTest.h"
#include "engine/web/FakeTransport.h"
#include "foundation/common/JsonTool.h"
#include "foundation/pool/PoolManger.h"
#include "foundation/pool/versionInfoData.h"

namespace pooltest {

inline const std::string kServer = "http://127.0.0.1:1/res/";
inline const std::string kEnv = "Android/env_1/Android/";

// A manifest entry whose stored name follows the rule; each bundle lists itself among its dependencies.
inline avm::FileVersionData entry(const std::string& name, const std::string& hash,
                                  std::vector<std::string> depends = {}) {
    if (depends.empty()) depends = {name};
    return {name, hash, avm::versionInfoData::str2MD5(name), std::move(depends)};
}

inline std::string manifestText(const std::vector<avm::FileVersionData>& entries) {
    avm::versionInfoData v;
    v.m_fileslist = entries;
    v.genFileDic();
    return avm::JsonTool::Serialize(v);
}

// A fresh engine whose built-in resources are the repository's, except "config/netconfig_Release", which
// points the pool at `server`.
class PoolFixture : public engine::testing::EngineTest {
protected:
    explicit PoolFixture(std::string server = kServer) : server_(std::move(server)) {
        namespace fs = std::filesystem;
        const fs::path root = harness.dir() / "resources";
        fs::create_directories(root / "config");
        for (const auto& item : fs::directory_iterator(engine::testing::repositoryResources())) {
            if (item.path().filename() != "config") fs::create_directory_symlink(item.path(), root / item.path().filename());
        }
        engine::File::writeAllText((root / "config" / "netconfig_Release.txt").string(),
                                   "resurl_Android:" + server_ + "\nresurl_IOS:" + server_ + "\n");
        engine().resources().setRoot(root);
    }

    // A new pool on the kept object "PoolManager", as the bridge makes it (the previous one, if any, is gone:
    // a restart of the module over the same files).
    avm::PoolManger& newPool() {
        if (holder_) engine::DestroyImmediate(engine::Ref<engine::Object>(holder_));
        holder_ = engine::GameObject::Create("PoolManager");
        engine::DontDestroyOnLoad(holder_);
        pool_ = holder_->AddComponent<avm::PoolManger>();
        pool_->EnvPath = kEnv;
        return *pool_;
    }
    avm::PoolManger& pool() { return *pool_; }
    // The local stream directory of a pool on this platform.
    std::string dir() { return engine().paths().persistentDataPath() + "/Android/"; }
    std::string url(const std::string& file) const { return server_ + kEnv + file; }

    std::string server_;
    engine::Ref<engine::GameObject> holder_;
    engine::Ref<avm::PoolManger> pool_;
};

}  // namespace pooltest

#include <map>

#include "engine/bundle/BundleFormat.h"

namespace pooltest {

// The bytes of a bundle holding text assets (name -> text) and templates (name -> node-tree JSON).
inline std::string bundleBytes(const std::map<std::string, std::string>& texts,
                               const std::map<std::string, std::string>& templates = {}) {
    engine::BundleWriter writer;
    for (const auto& [name, text] : texts) writer.add(name, "TextAsset", std::string_view(text));
    for (const auto& [name, tree] : templates) writer.add(name, "GameObject", std::string_view(tree));
    auto bytes = writer.bytes();
    return {bytes.begin(), bytes.end()};
}

// A resource server on the fake transport: "buildtime", "version" and bundles under their stored names.
class FakeResourceServer {
public:
    FakeResourceServer(engine::FakeTransport& fake, std::string base) : fake_(fake), base_(std::move(base)) {}

    // A bundle with its dependencies (itself last unless listed) and its bytes.
    void add(const std::string& name, std::vector<std::string> depends, std::string bytes, std::string hash = "1") {
        if (std::find(depends.begin(), depends.end(), name) == depends.end()) depends.push_back(name);
        entries_.push_back(entry(name, hash, depends));
        bytes_[name] = std::move(bytes);
    }
    void addText(const std::string& name, std::vector<std::string> depends = {}, std::string hash = "1") {
        add(name, std::move(depends), bundleBytes({{assetOf(name), "text of " + assetOf(name)}}), std::move(hash));
    }
    // The asset a kind loader takes from a bundle "kind_<asset>.r".
    static std::string assetOf(const std::string& bundle) {
        const auto first = bundle.find('_');
        return bundle.substr(first + 1, bundle.size() - first - 3);
    }
    void publish(const std::string& buildtime = "t1") {
        fake_.route(base_ + "buildtime", engine::FakeTransport::Reply::ok(buildtime));
        fake_.route(base_ + "version", engine::FakeTransport::Reply::ok(manifestText(entries_)));
        for (const auto& e : entries_) fake_.route(base_ + e.md5, engine::FakeTransport::Reply::ok(bytes_[e.m_fileName]));
    }
    void reply(const std::string& name, engine::FakeTransport::Reply reply) {
        fake_.route(base_ + avm::versionInfoData::str2MD5(name), std::move(reply));
    }
    size_t fetches(const std::string& name) const { return fake_.count(base_ + avm::versionInfoData::str2MD5(name)); }
    std::vector<avm::FileVersionData>& entries() { return entries_; }

private:
    engine::FakeTransport& fake_;
    std::string base_;
    std::vector<avm::FileVersionData> entries_;
    std::map<std::string, std::string> bytes_;
};

}  // namespace pooltest
