/*
 * Deep-copies an item by writing it to JSON text and reading that text back.
 */
#include "avatar/AvatarRecords.h"

#include "foundation/common/JsonTool.h"

namespace avm {

ModuleData copyItem(const AvatarModuleData& item) {
    auto copy = JsonTool::Deserialize<AvatarModuleData>(JsonTool::Serialize(item));
    return std::make_shared<AvatarModuleData>(std::move(*copy));
}

}  // namespace avm
