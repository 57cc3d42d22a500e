// Placeholders for operations of topics still to come (hair surface): assembly calls them, and
// they do nothing until their own files replace this one.
#include "avatar/AvatarModel.h"
#include "engine/render/Material.h"

namespace avm {

void AvatarModel::ChangeHairStyle(engine::Ref<engine::Material>) {}

}  // namespace avm
