/*
 * Checks the JSON node tree format from text to live scene: building, writing, reading, loading by
 * path, instantiating and activating scenes. A small test component records its wake-ups and holds
 * a reference to another object, which shows when objects come alive and whether references are
 * carried over correctly. Templates stay asleep; instances and scene objects are awoken. The
 * fixture registers that component and points the resource root at a temporary directory, and
 * tests put their files there before asking for them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/fs/File.h"
#include "engine/resources/AssetStore.h"
#include "engine/resources/NodeTree.h"
#include "engine/resources/NodeTreeBuilder.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"

using namespace engine;
using json = nlohmann::ordered_json;

namespace {

// A component with one plain value, one object reference and a wake-up counter. The reference is
// the delicate part: it is a path in the file and has to be redirected when the tree is cloned.
struct Spinner : Behaviour {
    float speed = 1;
    Ref<GameObject> pivot;
    int awakes = 0;
    void Awake() override { ++awakes; }
    void readFields(const json& f, const NodeTreeContext& ctx) override {
        // A missing key keeps the present value, so a component without fields has speed 1.
        speed = f.value("speed", speed);
        // The path starts at the root's name. One that leads nowhere makes the whole read fail.
        if (f.contains("pivot")) pivot = ctx.resolve(f["pivot"].get<std::string>());
    }
    void writeFields(json& f, const NodeTreeContext& ctx) const override {
        f["speed"] = speed;
        // An unset pivot writes no key, which matches the test for the key when reading.
        if (pivot) f["pivot"] = ctx.pathOf(*pivot);
    }
    void cloneInto(Component& target, const CloneRemap& remap) const override {
        // The cast is unchecked and relies on the target being a Spinner as well. The counter is
        // not copied, so a clone counts its own wake-ups.
        auto& t = static_cast<Spinner&>(target);
        t.speed = speed;
        // Without the remap the copy would still point at the original's child.
        t.pivot = remap(pivot);
    }
};

// The tree most tests share. Its children are fetched by index, 0 loadingImage to 3 retryBtn, so
// their order is part of the tests. The root's pivot names a child, and the last component is
// disabled.
NodeTreeBuilder panel() {
    return NodeTreeBuilder("down_loading2")
        .component("Spinner", {{"speed", 2.5}, {"pivot", "down_loading2/process"}})
        .child(NodeTreeBuilder("loadingImage").position({1, 2, 3}))
        .child(NodeTreeBuilder("process").rotation({0, 90, 0}).scale({-0.8f, 0.8f, 0.8f}))
        .child(NodeTreeBuilder("loading").active(false).tag("center"))
        .child(NodeTreeBuilder("retryBtn").component("Spinner", json::object(), false));
}

// Sets up the type name and the resource root before any test body runs; a tree naming "Spinner"
// could not be read otherwise.
class ResourcesNodeTreeTest : public engine::testing::EngineTest {
protected:
    ResourcesNodeTreeTest() {
        ComponentRegistry::instance().add<Spinner>("Spinner");
        engine().resources().setRoot(harness.dir() / "res");
    }
    // Writes a file below the resource root, making its directories first. The path carries the
    // full extension, while loading leaves it out.
    void put(const std::string& rel, const std::string& bytes) {
        auto file = harness.dir() / "res" / rel;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // when put returns. Binary mode keeps the bytes as given.
        std::ofstream(file, std::ios::binary) << bytes;
    }
};

}  // namespace

// Looks at the written JSON first and at the objects read from it afterwards, so that an error
// made alike in both directions does not cancel out.
TEST_F(ResourcesNodeTreeTest, TreeRoundTripsThroughTheFormat) {
    json written = NodeTree::write(*panel().build());
    EXPECT_EQ(written["components"][0]["type"], "Spinner");
    EXPECT_EQ(written["components"][0]["fields"]["pivot"], "down_loading2/process");
    EXPECT_EQ(written["children"][2]["active"], false);
    EXPECT_EQ(written["children"][3]["components"][0]["enabled"], false);
    // Reading what was written gives the same text again.
    EXPECT_EQ(NodeTree::write(*NodeTree::read(written)).dump(), written.dump());

    auto tree = NodeTree::read(written);
    EXPECT_EQ(tree->transform().GetChild(0).localPosition(), (Vector3{1, 2, 3}));
    EXPECT_NEAR(tree->transform().GetChild(1).localEulerAngles().y, 90, 1e-3f);
    EXPECT_EQ(tree->transform().GetChild(1).localScale(), (Vector3{-0.8f, 0.8f, 0.8f}));
    EXPECT_EQ(tree->transform().GetChild(2).gameObject().tag(), "center");
    auto spinner = tree->GetComponent<Spinner>();
    EXPECT_FLOAT_EQ(spinner->speed, 2.5f);
    EXPECT_EQ(spinner->pivot->name(), "process");
    EXPECT_EQ(spinner->awakes, 0);  // a template's components are not awoken
}

// An unknown type, a path to a missing node, a position of two numbers and text cut short all end
// in the same error type. Parsing is inside the check because the last one fails there already.
TEST_F(ResourcesNodeTreeTest, BadTreesFailLoudly) {
    const char* bad[] = {
        R"({"name":"a","components":[{"type":"NoSuchType"}]})",
        R"({"name":"a","components":[{"type":"Spinner","fields":{"pivot":"a/missing"}}]})",
        R"({"name":"a","position":[1,2]})",
        R"({"name":"a",)",
    };
    for (const char* text : bad) EXPECT_THROW(NodeTree::read(NodeTree::parse(text)), NodeTreeError) << text;
}

TEST_F(ResourcesNodeTreeTest, LoadByPathAndKindGivesOneAssetPerPath) {
    // The text starts with a three-byte UTF-8 mark.
    put("config/netconfig_Release.txt", "\xEF\xBB\xBF{\"a\":1}");
    put("Prefab/UI/down_loading2.tree.json", panel().json().dump());
    put("Prefab/UI/broken.tree.json", "{\"name\":");

    auto text = Resources::Load<TextAsset>("config/netconfig_Release");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "{\"a\":1}");
    // The raw bytes keep the mark, 3 + 7 = 10, while text() drops it.
    EXPECT_EQ(text->bytes().size(), 10u);
    EXPECT_EQ(Resources::Load<TextAsset>("config/netconfig_Release"), text);
    // Asking for the base kind finds the text asset and gives the same object, not a second one.
    EXPECT_EQ(Resources::Load("config/netconfig_Release", Asset::kind), Ref<Asset>(text));

    auto tpl = Resources::Load<ObjectTemplate>("Prefab/UI/down_loading2");
    ASSERT_TRUE(tpl);
    EXPECT_EQ(tpl->root().transform().GetChild(3).gameObject().name(), "retryBtn");
    EXPECT_FALSE(Resources::Load<TextAsset>("Prefab/UI/down_loading2"));     // wrong kind
    EXPECT_FALSE(Resources::Load<ObjectTemplate>("config/netconfig_Release"));
    EXPECT_FALSE(Resources::Load<TextAsset>("config/missing"));
    EXPECT_FALSE(Resources::Load<TextAsset>("../outside"));
    // A broken file gives an empty reference and a logged error here; the exception from reading
    // does not reach the caller.
    EXPECT_FALSE(Resources::Load<ObjectTemplate>("Prefab/UI/broken"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Prefab/UI/broken"));

    // A destroyed asset is loaded anew.
    DestroyImmediate(text);
    auto again = Resources::Load<TextAsset>("config/netconfig_Release");
    ASSERT_TRUE(again);
    // The destroyed asset must not linger as the one kept for this path.
    EXPECT_FALSE(again == text);
}

// Compares the template with its copy: the copy is awoken and refers to its own children, and the
// template is left as it was.
TEST_F(ResourcesNodeTreeTest, InstancesOfATemplateAreLiveCopies) {
    auto tpl = engine().assets().add(std::make_unique<ObjectTemplate>(panel().build()));
    auto parent = GameObject::Create("Camera");
    GameObject::Create("first")->transform().SetParent(&parent->transform());
    auto copy = Instantiate(tpl->root(), &parent->transform());
    // The copy joins behind "first", so being found at index 0 proves the move.
    copy->transform().SetAsFirstSibling();
    EXPECT_EQ(parent->transform().GetChild(0).gameObject().name(), "down_loading2(Clone)");
    auto spinner = copy->GetComponent<Spinner>();
    EXPECT_EQ(spinner->awakes, 1);
    // Child 1 is the copy's own "process"; the template has another of the same name.
    EXPECT_EQ(spinner->pivot, Ref<GameObject>(&copy->transform().GetChild(1).gameObject()));
    EXPECT_EQ(tpl->root().GetComponent<Spinner>()->awakes, 0);
    // The disabled component stays disabled but is awoken with its object.
    auto btn = copy->transform().Find("retryBtn")->gameObject().GetComponent<Spinner>();
    EXPECT_FALSE(btn->enabled());
    EXPECT_EQ(btn->awakes, 1);
}

// Starts with a good scene and then loads a broken one, to show what a failed load leaves behind.
TEST_F(ResourcesNodeTreeTest, SceneFileActivatesFromTheBuildList) {
    json scene = {{"objects", json::array({panel().json(), NodeTreeBuilder("StartCanvas").json()})}};
    put("scenes/Start.tree.json", scene.dump());
    engine().scenes().setBuildScene(0, "scenes/Start");
    int activated = -1;
    // Added before start(), which activates scene 0 and would otherwise go unnoticed.
    engine().scenes().addActivatedListener([&](int index) { activated = index; });
    engine().start();  // activates scene 0
    EXPECT_EQ(activated, 0);
    auto root = GameObject::Find("down_loading2");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetComponent<Spinner>()->awakes, 1);
    EXPECT_TRUE(GameObject::Find("StartCanvas"));

    // Valid JSON, but without the list of objects a scene needs.
    put("scenes/Broken.tree.json", "{}");
    engine().scenes().setBuildScene(2, "scenes/Broken");
    // An index without a scene gives no operation to wait for.
    EXPECT_FALSE(SceneManager::LoadSceneAsync(7));  // not in the build list
    auto op = SceneManager::LoadSceneAsync(2);
    runUntil([&] { return op->isDone(); }, 10);
    // The old scene is gone although the new one could not be read, and the active index still
    // moves to 2.
    EXPECT_FALSE(root);
    EXPECT_TRUE(log.contains(LogLevel::Error, "scenes/Broken"));
    EXPECT_EQ(SceneManager::activeSceneIndex(), 2);
}

// Fragments are merged before references are resolved, and an include may contain further ones:
// Whole brings in Panel, which brings in Knob.
TEST_F(ResourcesNodeTreeTest, SceneFragmentsAreIncludedWithTheirReferencesFromTheSceneRoots) {
    // The fragment's reference is written as a path of the whole scene.
    put("scenes/Parts/Panel.node.json",
        R"({"name":"Panel","active":true,"children":[{"include":"scenes/Parts/Knob"}],
            "components":[{"type":"Spinner","fields":{"pivot":"Canvas/Panel/Knob"}}]})");
    put("scenes/Parts/Knob.node.json", R"({"name":"Knob"})");
    put("scenes/Whole.tree.json", R"({"objects":[{"name":"Canvas","children":[
            {"include":"scenes/Parts/Panel","active":false}]}]})");
    engine().scenes().setBuildScene(1, "scenes/Whole");
    auto op = SceneManager::LoadSceneAsync(1);
    runUntil([&] { return op->isDone(); }, 10);
    auto canvas = GameObject::Find("Canvas");
    ASSERT_TRUE(canvas);
    auto panel = canvas->transform().Find("Panel");
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->gameObject().activeSelf());  // the include's own keys win
    auto knob = panel->Find("Knob");
    ASSERT_TRUE(knob);
    // The path begins at Canvas, which the fragment itself does not contain; resolved from the
    // fragment's own root it would not be found.
    EXPECT_EQ(panel->gameObject().GetComponent<Spinner>()->pivot.get(), &knob->gameObject());

    // The loader answers "a" with another include of "a", so expansion would not end unless the
    // repetition is noticed.
    json loop = json::parse(R"({"objects":[{"include":"a"}]})");
    EXPECT_THROW(NodeTree::expandIncludes(loop, [](const std::string&) { return json::parse(R"({"include":"a"})"); }),
                 NodeTreeError);
    json missing = json::parse(R"({"objects":[{"include":"nowhere"}]})");
    // An error thrown by the loader reaches the caller and does not leave a gap in the scene.
    EXPECT_THROW(NodeTree::expandIncludes(missing, [](const std::string&) -> json { throw NodeTreeError("cannot read"); }),
                 NodeTreeError);
}
