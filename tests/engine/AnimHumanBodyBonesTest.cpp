/*
 * Checks that bone numbers and names convert both ways, because stored data relies on them.
 */
#include <gtest/gtest.h>

#include "engine/anim/HumanBodyBones.h"

using engine::HumanBodyBones;

TEST(AnimHumanBodyBones, NumbersAndNamesMatchStoredData) {
    struct Row { int number; const char* name; };
    const Row rows[] = {{0, "Hips"}, {10, "Head"}, {17, "LeftHand"}, {18, "RightHand"}, {23, "Jaw"},
                        {39, "RightThumbProximal"}, {53, "RightLittleDistal"}, {54, "UpperChest"}};
    for (const auto& r : rows) {
        auto bone = engine::humanBoneFromNumber(r.number);
        ASSERT_TRUE(bone);
        EXPECT_EQ(engine::humanBoneName(*bone), r.name);
        EXPECT_EQ(engine::humanBoneFromName(r.name), bone);
    }
    EXPECT_EQ(engine::kHumanBoneCount, 55);
    // With 55 bones the valid numbers are 0 to 54, so 55 is the first one past the end and yields
    // no bone, as does -1.
    EXPECT_FALSE(engine::humanBoneFromNumber(55));
    EXPECT_FALSE(engine::humanBoneFromNumber(-1));
    EXPECT_FALSE(engine::humanBoneFromName("Tail"));
}
