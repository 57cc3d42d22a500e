/*
 * Reads a character from JSON text, changes its state, runs one frame and compares the resulting
 * dump with a fixed string. The text passes through parse and read into a template tree, which is
 * instantiated before anything runs. The dump is taken from the live object, so it shows material
 * copies, weights and animation time as they stand at that moment. A final pass writes the object
 * back to a tree and dumps a fresh copy of it.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/ShaderRegistry.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/StateDump.h"
#include "engine/resources/NodeTree.h"
#include "engine/ui/Text.h"

namespace {

// A small character as a scene file would hold it: inline mesh, materials and controller.
const char* kCharacter = R"({
  "name": "body", "children": [
    { "name": "body_head", "components": [
        { "type": "SkinnedMeshRenderer", "fields": {
            "mesh": { "name": "head", "blendShapeCount": 103, "bounds": [0.3, 0.4, 0.3] },
            "materials": [ { "name": "skin", "shader": "Toon/ShadowTexture/MultiSteps",
                             "colors": { "_MainColor": [1, 0.8, 0.7, 1] }, "floats": { "_UseShyRouge": 0 } } ],
            "weights": { "44": 100, "101": 12.5 } } },
        { "type": "BoxCollider", "fields": { "center": [0, 0.1, 0], "size": [0.3, 0.3, 0.3] } } ] },
    { "name": "Root_M", "children": [ { "name": "Head_M" } ] },
    { "name": "label", "components": [ { "type": "Text", "fields": { "text": "<color=#EEB606>hi</color>" } } ] }
  ],
  "components": [
    { "type": "Animator", "fields": {
        "controller": { "name": "LocalManAC3", "layers": [
            { "name": "Base Layer", "default": "Idel", "states": [ { "name": "Idel", "clip": { "name": "Idel", "length": 2, "loop": true } } ] } ] },
        "bones": { "Head": "body/Root_M/Head_M" } } }
  ]
})";

}  // namespace

// The expected text is exact: a change to key order, number format or omitted defaults in the dump
// fails it, even if the state is the same.
TEST(RenderStateDump, CharacterFromANodeTreeDumpsItsStateCanonically) {
    engine::Engine engine;
    // Registered before the tree is read, so that the inline material's shader name leads to this
    // object.
    engine.service<engine::ShaderRegistry>().addBuiltin("Toon/ShadowTexture/MultiSteps");
    auto tree = engine::NodeTree::read(engine::NodeTree::parse(kCharacter));
    auto body = engine::Instantiate(*tree);
    // Instantiating adds "(Clone)" to the name; the dump expects the plain one.
    body->setName("body");

    auto head = body->transform().Find("body_head")->gameObject().GetComponent<engine::SkinnedMeshRenderer>();
    EXPECT_EQ(head->blendShapeCount(), 103);
    EXPECT_EQ(head->GetBlendShapeWeight(44), 100.0f);
    EXPECT_EQ(head->sharedMaterial()->shader(), engine::Shader::Find("Toon/ShadowTexture/MultiSteps"));
    auto animator = body->GetComponent<engine::Animator>();
    EXPECT_EQ(animator->currentState(), "Idel");
    // The bone is given as a path that starts with the root's own name, and it must lead to the
    // copy's Head_M.
    EXPECT_EQ(animator->GetBoneTransform(engine::HumanBodyBones::Head)->gameObject().name(), "Head_M");

    // Asking for material() makes this renderer's own copy, hence "skin (Instance)" in the dump.
    head->material()->SetFloat("_UseShyRouge", 1);
    // A weight of zero is left out of the dump, so of shapes 44 and 101 only 44 remains.
    head->SetBlendShapeWeight(101, 0);
    // The clip is 2 s long, so half a second gives the time 0.25: it is a fraction of the length,
    // not seconds.
    engine.runFrame(0.5);
    auto dump = engine::dumpState(*body);
    // Nodes without components or children lack those keys, as Head_M shows. Floats appear in
    // short form, 0.8 and not the longer digits it has as a double.
    const char* expected = R"j({"name":"body","active":true,"position":[0.0,0.0,0.0],"euler":[0.0,0.0,0.0],"scale":[1.0,1.0,1.0],)j"
        R"j("components":[{"enabled":true,"controller":"LocalManAC3","speed":1.0,"restarts":1,"layers":[{"state":"Idel","clip":"Idel","time":0.25}],"type":"Animator"}],)j"
        R"j("children":[{"name":"body_head","active":true,"position":[0.0,0.0,0.0],"euler":[0.0,0.0,0.0],"scale":[1.0,1.0,1.0],)j"
        R"j("components":[{"enabled":true,"materials":[{"name":"skin (Instance)","shader":"Toon/ShadowTexture/MultiSteps","renderQueue":2000,)j"
        R"j("properties":{"_MainColor":[1.0,0.8,0.7,1.0],"_UseShyRouge":1.0}}],"mesh":"head","blendShapes":{"44":100.0},"type":"SkinnedMeshRenderer"},)j"
        R"j({"enabled":true,"center":[0.0,0.1,0.0],"size":[0.3,0.3,0.3],"type":"BoxCollider"}]},)j"
        R"j({"name":"Root_M","active":true,"position":[0.0,0.0,0.0],"euler":[0.0,0.0,0.0],"scale":[1.0,1.0,1.0],)j"
        R"j("children":[{"name":"Head_M","active":true,"position":[0.0,0.0,0.0],"euler":[0.0,0.0,0.0],"scale":[1.0,1.0,1.0]}]},)j"
        R"j({"name":"label","active":true,"position":[0.0,0.0,0.0],"euler":[0.0,0.0,0.0],"scale":[1.0,1.0,1.0],)j"
        R"j("components":[{"text":"<color=#EEB606>hi</color>","color":[0.19607843,0.19607843,0.19607843,1.0],"fontStyle":0,"type":"Text"}]}]})j";
    EXPECT_EQ(dump.dump(), expected);

    // Written back and read again, the tree keeps its engine state.
    auto again = engine::NodeTree::read(engine::NodeTree::write(*body));
    auto copy = engine::Instantiate(*again);
    copy->setName("body");
    auto copyDump = engine::dumpState(*copy);
    // Compares the head's components alone: the material copy with its changed float, the one
    // remaining weight and the collider. The root's Animator is left out, as its dump holds a
    // playing time that depends on the frames run.
    EXPECT_EQ(copyDump["children"][0]["components"], dump["children"][0]["components"]);
}
