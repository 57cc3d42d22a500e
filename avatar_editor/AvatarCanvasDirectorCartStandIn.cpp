// Stand-ins for the try-on cart section of the director until AvatarCanvasDirectorCart.cpp lands; that file
// replaces this one (delete this file then). Only the done button works here: the cart keeps nothing.
#include "avatar_editor/AvatarCanvasDirector.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/messages/MessageRecords.h"

namespace avm {

void AvatarCanvasDirector::AddShopping(const ProductPtr&, int) {}
void AvatarCanvasDirector::RemoveShopping(const ProductPtr&, int) {}

void AvatarCanvasDirector::SetEditCompleteDisplay(const std::string& id, const std::string& enable,
                                                  const std::string& content) {
    BusinessData message{id, BusinessData_data{content, enable}};
    MsgMgr::SendMsg(JsonTool::Serialize(message));
}

void AvatarCanvasDirector::SetButtonImage(const std::string&, engine::Ref<engine::GameObject>) {}
void AvatarCanvasDirector::ChangeRoleStyle(int) {}

}  // namespace avm
