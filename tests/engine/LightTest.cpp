/*
 * Builds lights from JSON, through NodeTree::parse, NodeTree::read and Instantiate, and checks
 * that a light is lit according to whether its object is active. The final step writes one object
 * back to a tree.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/resources/NodeTree.h"

TEST(Light, SceneLightsComeFromANodeTreeAndSwitchWithTheirObjects) {
    engine::Engine engine;
    auto tree = engine::NodeTree::read(engine::NodeTree::parse(R"({
      "name": "Lights", "children": [
        { "name": "sceneLight", "components": [ { "type": "Light", "fields": { "type": 1, "intensity": 1.2, "color": [1, 0.9, 0.8, 1] } } ] },
        { "name": "sceneLight2", "active": false, "components": [ { "type": "Light" } ] } ]
    })"));
    auto lights = engine::Instantiate(*tree);
    auto first = lights->transform().Find("sceneLight")->gameObject().GetComponent<engine::Light>();
    // Find also returns inactive children, which is needed here because sceneLight2 starts
    // switched off.
    auto second = lights->transform().Find("sceneLight2")->gameObject().GetComponent<engine::Light>();
    EXPECT_EQ(first->type, engine::LightType::Directional);
    EXPECT_FLOAT_EQ(first->intensity, 1.2f);
    EXPECT_TRUE(first->isLit());
    EXPECT_FALSE(second->isLit());

    first->gameObject().SetActive(false);
    second->gameObject().SetActive(true);
    EXPECT_FALSE(first->isLit());
    EXPECT_TRUE(second->isLit());
    // The comparison is exact: widening 1.2f directly to double would give about 1.20000005, so
    // the writer must produce the short decimal.
    EXPECT_EQ(engine::NodeTree::write(first->gameObject())["components"][0]["fields"]["intensity"], 1.2);
}
