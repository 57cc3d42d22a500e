// Bundles loaded by name through the bundle-creation pool: shared loads, own handles, the keep time, forced
// releases, pack entries at their offsets and dependency trees loaded children first.
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleFormat.h"
#include "engine/bundle/BundleRegistry.h"
#include "engine/resources/TextAsset.h"
#include "ravik/asset/BundleAsset.h"
#include "ravik/asset/CreateBundlePool.h"
#include "ravik/asset/RelationAssetFile.h"
#include "ravik/runtime/CoroutineHelper.h"
#include "ravik/proto/combine.pb.h"
#include "ravik/proto/relationfile.pb.h"
#include "tests/ravik/support/ResourceFixture.h"

namespace ravik::testing {
namespace {

using engine::BundleEvent;

// Gives the tests a short path from made-up content to a loaded handle: a bundle is built in
// memory, stored as a local copy, requested by name, and the answer is collected in a Result. The
// bundle registry's events then show what was really opened and unloaded.
class BundleAssets : public ResourceFixture {
protected:
    engine::BundleRegistry& Bundles() { return engine().service<engine::BundleRegistry>(); }

    // The order of the pairs matters, because a load that does not ask for the bundle itself hands
    // out the first asset listed.
    std::vector<uint8_t> BundleBytes(std::vector<std::pair<std::string, std::string>> texts) {
        engine::BundleWriter writer;
        for (auto& [name, text] : texts) writer.add(name, "TextAsset", std::string_view(text));
        return writer.bytes();
    }
    // Stores a file as the version manager's copy of (platform 1, name), as a finished download would.
    std::string Store(const std::string& name, const std::vector<uint8_t>& bytes) {
        auto dir = StorageManager::GetStorageRoot(StorageManager::StorageCategory::PERSISTANT)->GeneratePath().value();
        // The platform number becomes part of the file name, so b.r is stored as 1_b.r, the form
        // that Opens reports.
        auto path = dir + "1_" + name;
        WriteText(path, std::string(bytes.begin(), bytes.end()));
        EXPECT_TRUE(VersionManager::Add(1, name, path, "m", int32_t(bytes.size()), Global::Encrypt::NONE,
                                        Global::RemoteStorage::RESOURCE, 0));
        return path;
    }
    std::string StoreBundle(const std::string& name, std::vector<std::pair<std::string, std::string>> texts) {
        return Store(name, BundleBytes(std::move(texts)));
    }

    struct Result {
        std::shared_ptr<IAsset> handle;
        bool called = false;
        int order = 0;
    };
    // The callback shares ownership of the result, so an answer may come at any later frame and
    // still have somewhere to go. With assetBundle true the handle gives the bundle itself,
    // otherwise its main asset.
    std::shared_ptr<Result> Load(const std::string& name, bool assetBundle) {
        auto result = std::make_shared<Result>();
        ResourceManager::LoadByName(
            1, name, Global::RemoteStorage::ORIGIN,
            [this, result](std::shared_ptr<IAsset> handle, const Param&) {
                result->handle = std::move(handle);
                result->called = true;
                // Numbers the answers across all loads of a test, starting at 1, so 0 means not
                // answered yet.
                result->order = ++calls;
            },
            Param(), assetBundle, nullptr);
        return result;
    }
    std::string Text(const std::shared_ptr<Result>& r) {
        auto text = r->handle ? r->handle->GetAsset<engine::TextAsset>() : engine::Ref<engine::TextAsset>();
        return text ? text->bytes() : "<none>";
    }
    // Lists opened files in event order, without their folders. A bundle opened twice appears
    // twice, so the size also counts repeated opens.
    std::vector<std::string> Opens() {
        std::vector<std::string> out;
        for (auto& e : Bundles().events())
            if (e.type == BundleEvent::Type::Open) out.push_back(fs::path(e.bundle).filename().string());
        return out;
    }

    int calls = 0;
};

TEST_F(BundleAssets, RequestsShareOneLoadAndEachGetsItsOwnHandleInOrder) {
    StoreBundle("b.r", {{"one", "1"}, {"two", "2"}, {"three", "3"}});
    auto first = Load("b.r", false);
    auto second = Load("b.r", false);
    ASSERT_TRUE(harness.runUntil([&] { return first->called && second->called; }));
    EXPECT_EQ(Opens(), std::vector<std::string>{"1_b.r"});
    EXPECT_EQ(std::make_pair(first->order, second->order), std::make_pair(1, 2));
    // Sharing the load does not mean sharing the handle: each requester releases its own.
    EXPECT_NE(first->handle, second->handle);
    EXPECT_TRUE(first->handle->HasAsset());
    EXPECT_EQ(Text(first), "1");  // the first asset the bundle lists; the other two are unloaded again
    EXPECT_EQ(Bundles().count(BundleEvent::Type::UnloadAsset), 2u);

    // A request for the loaded bundle is answered at a later frame, with a new handle, without a new open.
    auto third = Load("b.r", true);
    // Even a bundle that is already loaded is not answered inside the request, so callers can rely
    // on the callback coming after the call has returned.
    EXPECT_FALSE(third->called);
    ASSERT_TRUE(harness.runUntil([&] { return third->called; }));
    EXPECT_EQ(Opens().size(), 1u);

    // Released by every holder (twice by one of them), kept for 2 s, then unloaded.
    first->handle->Dispose(false);
    // A repeat on the same handle, not another holder: three handles are released here by four
    // calls.
    first->handle->Dispose(false);
    second->handle->Dispose(false);
    third->handle->Dispose(false);
    Advance(1.0);
    EXPECT_EQ(Bundles().count(BundleEvent::Type::Unload), 0u);
    auto again = Load("b.r", false);  // within the keep time: reused
    ASSERT_TRUE(harness.runUntil([&] { return again->called; }));
    EXPECT_EQ(Opens().size(), 1u);
    EXPECT_TRUE(again->handle->HasAsset());
    again->handle->Dispose(false);
    // The earlier release was already about 2 s ago, but the reuse in between started the keep
    // time anew, so only 1 s counts here.
    Advance(1.0);
    EXPECT_EQ(Bundles().count(BundleEvent::Type::Unload), 0u);
    // Together with the second before it this makes 3 s without a holder, past the 2 s limit.
    AdvanceReal(2.0);
    Advance(0.5);
    EXPECT_EQ(Bundles().count(BundleEvent::Type::Unload), 1u);
}

TEST_F(BundleAssets, AForcedReleaseUnloadsForEveryHolder) {
    StoreBundle("f.r", {{"only", "x"}});
    auto a = Load("f.r", true);
    auto b = Load("f.r", true);
    ASSERT_TRUE(harness.runUntil([&] { return a->called && b->called; }));
    EXPECT_TRUE(a->handle->GetAsset<engine::AssetBundle>());
    // The release is forced while b still holds the bundle, and it skips the keep time: two frames
    // are enough.
    a->handle->Dispose(true);
    harness.runFrames(2);
    // The other holder's handle stays a valid object but is now empty, so a holder has to check
    // for the asset at each use, not just once after loading.
    EXPECT_FALSE(b->handle->HasAsset());
    EXPECT_FALSE(b->handle->GetAsset<engine::AssetBundle>());
    EXPECT_EQ(Bundles().count(BundleEvent::Type::Unload), 1u);
    // The next request makes a fresh load.
    auto c = Load("f.r", true);
    ASSERT_TRUE(harness.runUntil([&] { return c->called; }));
    EXPECT_TRUE(c->handle->HasAsset());
    EXPECT_EQ(Opens().size(), 2u);
}

TEST_F(BundleAssets, AtMostTwoBundleRequestsAreInProgress) {
    // Opening is slowed to five frames so that the first two requests are still busy when the
    // queue is looked at after two.
    Bundles().setOpenFrames(5);
    for (const char* name : {"p.r", "q.r", "s.r"}) StoreBundle(name, {{"x", name}});
    auto p = Load("p.r", false);
    auto q = Load("q.r", false);
    auto s = Load("s.r", false);
    harness.runFrames(2);
    EXPECT_FALSE(p->called);
    // Three requests less the two in progress leave s.r waiting.
    EXPECT_EQ(CreateBundlePool::instance()->QueuedCount(), 1);
    ASSERT_TRUE(harness.runUntil([&] { return s->called; }));
    EXPECT_EQ(Opens(), (std::vector<std::string>{"1_p.r", "1_q.r", "1_s.r"}));
    EXPECT_LT(p->order, s->order);
    EXPECT_EQ(Text(s), "s.r");
}

TEST_F(BundleAssets, MissesAndAnUnreadyManagerStillAnswer) {
    auto missing = Load("nothing.r", false);
    ASSERT_TRUE(harness.runUntil([&] { return missing->called; }));
    // A name that cannot be found is answered with a null handle, whereas the damaged file below
    // gives a real handle without an asset. Callers have to test for both.
    EXPECT_EQ(missing->handle, nullptr);

    Store("broken.r", {'n', 'o', 't', ' ', 'a', ' ', 'b', 'u', 'n', 'd', 'l', 'e'});
    auto broken = Load("broken.r", false);
    ASSERT_TRUE(harness.runUntil([&] { return broken->called; }));
    ASSERT_NE(broken->handle, nullptr);
    EXPECT_FALSE(broken->handle->HasAsset());

    // With the manager stopped the request must still be answered, or a caller waiting for its
    // callback would hang. Start afterwards restores the state the test began in.
    Stop();
    auto unready = Load("b.r", false);
    harness.runFrames(2);
    EXPECT_TRUE(unready->called);
    EXPECT_EQ(unready->handle, nullptr);
    EXPECT_TRUE(logs.contains("resource manager is not inited->True"));
    Start();
}

TEST_F(BundleAssets, APackEntryOpensAtItsOffsetAndAFlaggedEntryIsRefused) {
    auto bundle = BundleBytes({{"inside", "packed"}});
    combinefiles index;
    index.add_dirs()->set_value("b");
    // Offsets count from the start of this data, not from the start of the pack. The padding puts
    // the first copy at 3 and the second at 3 plus the bundle's size, so a reader that ignored the
    // offset would fail.
    std::string data = "pad" + std::string(bundle.begin(), bundle.end()) + std::string(bundle.begin(), bundle.end());
    for (auto [name, start, encrypt] : std::initializer_list<std::tuple<const char*, int, bool>>{
             {"in.r", 3, false}, {"flagged.r", 3 + int(bundle.size()), true}}) {
        // Names and locations are matched by position: each pass adds one file and one group, so
        // the second file belongs to the second group.
        index.add_files()->set_value(name);
        auto* info = index.add_groups()->add_infos();
        info->set_start(start);
        info->set_size(int(bundle.size()));
        info->set_encrypt(encrypt);
    }
    std::string body = index.SerializeAsString();
    auto pack = (root / "bundles.pack").string();
    // A pack is a four-byte length with the low byte first, then the index, then the data. Only
    // the low byte is filled in here, so the index must stay below 256 bytes; one of 60 bytes
    // would give 60, 0, 0, 0.
    WriteText(pack, std::string{char(body.size()), 0, 0, 0} + body + data);

    auto load = [&](const char* name) {
        auto result = std::make_shared<Result>();
        ResourceManager::LoadByPath(1, name, name, pack, Global::FileType::COMBINE_FILE,
                                    [result](std::shared_ptr<IAsset> h, const Param&) {
                                        result->handle = std::move(h);
                                        result->called = true;
                                    },
                                    Param(), false);
        return result;
    };
    auto in = load("in.r");
    auto flagged = load("flagged.r");
    ASSERT_TRUE(harness.runUntil([&] { return in->called && flagged->called; }));
    EXPECT_EQ(Text(in), "packed");
    // Both entries hold the same bytes, so the flag alone causes the refusal. The request is still
    // answered, with an empty handle.
    EXPECT_FALSE(flagged->handle->HasAsset());
    EXPECT_TRUE(logs.contains("asset bundle resource in combine file should not encrypt"));
}

TEST_F(BundleAssets, ADependencyTreeLoadsChildrenFirstAndFailsWhole) {
    // Each bundle's text is its own name, so the text of a loaded tree tells which bundle its
    // asset came from.
    for (const char* name : {"root.r", "a.r", "b.r", "c.r"}) StoreBundle(name, {{"main", name}});
    auto relation = [&](const std::string& fileName, const char* missingChild) {
        relation_file file;
        file.set_name(fileName);
        // The nodes form root.r over a.r and a second child, with b.r below a.r. The second child
        // is c.r, or the given unknown name.
        auto* root = file.add_nodes();
        root->set_file("root.r");
        auto* a = root->add_nodes();
        a->set_file("a.r");
        a->add_nodes()->set_file("b.r");
        root->add_nodes()->set_file(missingChild ? missingChild : "c.r");
        // Only the first top-level node is loaded. No bundle is stored under this name, and the
        // four opens counted below leave no room for it.
        file.add_nodes()->set_file("ignored.r");
        std::string bytes = file.SerializeAsString();
        auto path = Store(fileName, std::vector<uint8_t>(bytes.begin(), bytes.end()));
        return path;
    };
    auto treePath = relation("tree.rel", nullptr);
    auto load = [&](const std::string& relName, const std::string& path) {
        auto result = std::make_shared<Result>();
        ResourceManager::LoadByPath(1, relName, relName, path, Global::FileType::RELATION_FILE,
                                    [result](std::shared_ptr<IAsset> h, const Param&) {
                                        result->handle = std::move(h);
                                        result->called = true;
                                    },
                                    Param(), false);
        return result;
    };
    auto tree = load("tree.rel", treePath);
    ASSERT_TRUE(harness.runUntil([&] { return tree->called; }));
    ASSERT_TRUE(tree->handle->HasAsset());
    EXPECT_EQ(Text(tree), "root.r");
    auto opens = Opens();
    auto at = [&](const char* name) { return std::find(opens.begin(), opens.end(), std::string("1_") + name) - opens.begin(); };
    ASSERT_EQ(opens.size(), 4u);
    // A bundle opens only after everything below it, so its dependencies are present when its own
    // asset is loaded. The order between the siblings a.r and c.r is left open.
    EXPECT_LT(at("b.r"), at("a.r"));
    EXPECT_LT(at("a.r"), at("root.r"));
    EXPECT_LT(at("c.r"), at("root.r"));

    // A child the version lookup does not know fails the whole tree; what loaded is released again.
    auto brokenPath = relation("broken.rel", "unknown.r");
    auto broken = load("broken.rel", brokenPath);
    ASSERT_TRUE(harness.runUntil([&] { return broken->called; }));
    EXPECT_FALSE(broken->handle->HasAsset());
    // Bundles that arrived after the failure stay held by the broken tree until it goes.
    tree->handle->Dispose(false);
    broken->handle->Dispose(false);
    for (int i = 0; i < 3; ++i) {  // the tree's keep time, then its bundles'
        AdvanceReal(3.0);
        harness.runFrames(3);
    }
    // Four bundles, each unloaded once, although a.r and b.r belong to both trees: a bundle goes
    // only when the last tree holding it has let go.
    EXPECT_EQ(Bundles().count(BundleEvent::Type::Unload), 4u);
}

// A tree whose load failed or whose owner is gone stops waiting on its branches: no routine is left polling.
TEST_F(BundleAssets, AFailedOrDestroyedTreeLeavesNoRoutineWaiting) {
    ResourceServer server;
    Config::SetDomain(Global::RemoteStorage::RESOURCE, DomainGroup{server.Domain()});
    // Holding this answer keeps one branch waiting for as long as the test needs, without
    // depending on timing.
    server.Hold("hv_1_slow.r");  // the lookup of a branch's bundle stays out until released
    auto store = [&](const std::string& fileName, bool withMissingSibling) {
        relation_file file;
        auto* root = file.add_nodes();
        root->set_file("root.r");
        auto* a = root->add_nodes();
        a->set_file("a.r");
        a->add_nodes()->set_file("slow.r");
        // This name is not stored locally, so its lookup fails while slow.r is still held, which
        // ends the load with one branch unfinished.
        if (withMissingSibling) root->add_nodes()->set_file("unknown.r");
        std::string bytes = file.SerializeAsString();
        Store(fileName, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    };
    // Counts the live helper objects that carry running routines, so zero means that nothing is
    // polling any more.
    auto waiting = [] { return engine::FindObjectsOfType<CoroutineHelper>().size(); };

    // Failed: the missing sibling ends the load while the other branch still waits for its bundle.
    store("failed.rel", true);
    // Built directly rather than requested from the manager, so the test decides how long the tree
    // lives.
    RelationAssetFile failed(1, "failed.rel", Global::RemoteStorage::RESOURCE);
    failed.Load();
    ASSERT_TRUE(RunUntil([&] { return server.Hits("hv_1_slow.r") == 1; }));  // the branch waits for it
    // slow.r has not been released, so the load can only be over because of the missing sibling.
    ASSERT_TRUE(RunUntil([&] { return failed.Over(); }));
    EXPECT_FALSE(failed.GetMainAsset());
    EXPECT_TRUE(RunUntil([&] { return waiting() == 0; }));

    // Destroyed while its branch waits: the answer that comes later is let go and nothing keeps polling.
    store("gone.rel", false);
    auto gone = std::make_unique<RelationAssetFile>(1, "gone.rel", Global::RemoteStorage::RESOURCE);
    gone->Load();
    // Waits until a routine is really running. Otherwise the final check for zero could pass
    // without anything having been stopped.
    ASSERT_TRUE(RunUntil([&] { return waiting() > 0; }));
    // The tree goes before the answer is released, so the answer arrives for an owner that no
    // longer exists.
    gone.reset();
    server.Release("hv_1_slow.r");
    EXPECT_TRUE(RunUntil([&] { return waiting() == 0; }));
}

TEST_F(BundleAssets, AClipGoesOutWithItsFirstWrapModeWhateverAHolderSet) {
    engine::BundleWriter writer;
    // The clip is stored with wrapMode 1, which reads back below as Once.
    writer.add("wave", "AnimationClip", std::string_view(R"({"name":"wave","length":2,"loop":false,"wrapMode":1})"));
    Store("anim_wave.r", writer.bytes());
    auto a = Load("anim_wave.r", false);
    auto b = Load("anim_wave.r", false);
    ASSERT_TRUE(harness.runUntil([&] { return a->called && b->called; }));
    auto clip = a->handle->GetAsset<engine::AnimationClip>();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->wrapMode(), engine::WrapMode::Once);
    clip->setWrapMode(engine::WrapMode::Loop);  // one holder's change
    auto same = b->handle->GetAsset<engine::AnimationClip>();
    // Both handles give the same clip object, so a change made through one is seen through the
    // other.
    ASSERT_EQ(same, clip);
    // Asking for the clip set its first mode again. As the object is shared, this also undoes the
    // Loop set by the first holder, so a holder has to set its mode after the clip was last handed
    // out.
    EXPECT_EQ(same->wrapMode(), engine::WrapMode::Once);
    EXPECT_FALSE(b->handle->GetAsset<engine::TextAsset>());  // another kind is a failed cast, as before
}

}  // namespace
}  // namespace ravik::testing
