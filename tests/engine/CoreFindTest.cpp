/*
 * Checks how objects and components are looked up by path, name, tag and class, and above all how
 * inactive objects affect each lookup. The fixture builds three root objects with repeated names
 * and tags, so that a wrong rule finds a different object instead of nothing. Results are turned
 * into full paths, which tells apart two objects of the same name.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/resources/NodeTreeBuilder.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

struct Marker : Behaviour {};

class CoreFindTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        // StartCanvas / LoadScene / EnvText (hidden);  Hidden (inactive root) / Inner;  MainCanvas / top, hidden
        auto canvas = GameObject::Create("StartCanvas");
        auto load = child(canvas, "LoadScene");
        // This EnvText is inactive while the one under MainCanvas is active, so a search by name
        // and a search by path give different objects.
        env = child(load, "EnvText");
        env->SetActive(false);
        auto hidden = GameObject::Create("Hidden");
        child(hidden, "Inner")->setTag("center");
        // Inner keeps its own active flag but is inactive through its parent, which must be enough
        // to hide it from searches by name and tag.
        hidden->SetActive(false);
        auto main = GameObject::Create("MainCanvas");
        child(main, "top")->setTag("center");
        child(main, "EnvText");
    }
    Ref<GameObject> child(const Ref<GameObject>& parent, const char* name) {
        auto go = GameObject::Create(name);
        go->transform().SetParent(&parent->transform(), false);
        return go;
    }
    Ref<GameObject> env;
};

// Walks up the parents and puts each name in front: "EnvText", "LoadScene/EnvText",
// "StartCanvas/LoadScene/EnvText". An empty handle gives "-", so one table can hold both hits and
// misses.
std::string pathOf(const Ref<GameObject>& go) {
    if (!go) return "-";
    std::string s = go->name();
    for (Transform* p = go->transform().parent(); p; p = p->parent()) s = p->gameObject().name() + "/" + s;
    return s;
}

}  // namespace

TEST_F(CoreFindTest, FindByPathNameAndTag) {
    struct Row {
        const char* query;
        const char* found;
    };
    const Row rows[] = {
        {"StartCanvas/LoadScene/EnvText", "StartCanvas/LoadScene/EnvText"},  // hidden leaf found by path
        {"StartCanvas/LoadScene", "StartCanvas/LoadScene"},
        {"StartCanvas/Missing", "-"},
        {"Hidden/Inner", "-"},           // the first name must be an active root
        {"LoadScene/EnvText", "-"},      // not a root
        {"EnvText", "MainCanvas/EnvText"},  // by name: active objects only
        {"Inner", "-"},
        {"MainCanvas", "MainCanvas"},
    };
    for (const Row& r : rows) EXPECT_EQ(pathOf(GameObject::Find(r.query)), r.found) << r.query;
    // Inner has this tag too and was created earlier, but it's inactive.
    EXPECT_EQ(pathOf(GameObject::FindWithTag("center")), "MainCanvas/top");
    EXPECT_EQ(pathOf(GameObject::FindWithTag("nothing")), "-");
}

TEST_F(CoreFindTest, DescendantsAndRelativePaths) {
    auto canvas = GameObject::Find("StartCanvas");
    EXPECT_EQ(pathOf(canvas->findDescendant("EnvText")), "StartCanvas/LoadScene/EnvText");
    // The second argument limits the search to active objects, and the only EnvText below this
    // root is hidden.
    EXPECT_EQ(pathOf(canvas->findDescendant("EnvText", true)), "-");
    auto rel = canvas->transform().Find("LoadScene/EnvText");
    ASSERT_TRUE(rel);
    EXPECT_EQ(Ref<GameObject>(&rel->gameObject()), env);
    EXPECT_FALSE(canvas->transform().Find("LoadScene/Nope"));
}

TEST_F(CoreFindTest, ComponentsOfAClassInCreationOrderAmongActiveObjects) {
    auto kept = GameObject::Create("kept");
    DontDestroyOnLoad(kept);
    // Despite the names, this marker is created before the one called first, and the result must
    // follow creation, not the order of the objects.
    auto second = GameObject::Find("MainCanvas")->AddComponent<Marker>();
    auto first = kept->AddComponent<Marker>();
    // The fourth marker sits on an inactive object, so the search below returns three.
    auto hidden = env->AddComponent<Marker>();
    auto two = kept->AddComponent<Marker>();  // several of one class on one object
    auto all = FindObjectsOfType<Marker>();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], second);
    EXPECT_EQ(all[1], first);
    EXPECT_EQ(all[2], two);
    EXPECT_EQ(FindObjectOfType<Marker>(), second);
    auto root = GameObject::Find("StartCanvas");
    // Passing true includes inactive objects. The call on the next line leaves it out and finds
    // nothing.
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 1u);
    EXPECT_FALSE(root->GetComponentInChildren<Marker>());
    // The search upwards begins at the object itself and finds its own marker, even though the
    // object is inactive.
    EXPECT_EQ(env->GetComponentInParent<Marker>(), hidden);
}
