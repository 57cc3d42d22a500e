/*
 * Fills the lookup from bone name to skeleton name.
 */
#include "avatar/morph/RigRecords.h"

namespace avm {

bool mmdModelData::preNameDic() {
    bool unique = true;
    for (const BoneData& bone : boneList_.m_bones()) {
        // The insertion stands left of && so that bones after a duplicate are still added.
        unique = name2skelen_.try_emplace(bone.nameJp(), bone.skeletonName()).second && unique;
    }
    return unique;
}

}  // namespace avm
