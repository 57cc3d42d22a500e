// An actor's hand prop: on a humanoid bone, or under the mount its prop animation moves.
#include "engine/anim/Animator.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "storyboard/Role.h"
#include "storyboard/StoryboardEditorPort.h"

namespace avm {

void Role::AddProp(engine::Ref<engine::GameObject> prop, int mount, engine::Vector3 pos, engine::Vector3 rot, float,
                   int propType) {
    // Hidden before the checks, so a null prop still takes the current one out of view.
    if (Prop) Prop->SetActive(false);
    if (!prop || !m_model) return;
    engine::Transform* parent = nullptr;
    if (propType == 2) {
        // Looked up by name under the model, so later type 2 props share the mount made for the
        // first.
        auto holder = m_model->transform().Find("propAnimMount");
        if (!holder) {
            auto created = engine::GameObject::Create("propAnimMount");
            created->transform().SetParent(&m_model->transform(), false);
            holder = engine::Ref<engine::Transform>(created->transform());
        }
        parent = holder.tryGet();
    } else if (propType == 1) {
        // Checked before the cast, since a number outside 0 to kHumanBoneCount - 1 names no bone;
        // it ends in the same warning as a bone the model lacks.
        const bool known = mount >= 0 && mount < engine::kHumanBoneCount;
        auto bone = known && m_animator ? m_animator->GetBoneTransform(static_cast<engine::HumanBodyBones>(mount))
                                        : engine::Ref<engine::Transform>{};
        if (!bone) {
            if (auto* editor = StoryboardEditorPort::current().editor()) editor->display_Warning("当前模型不支持该道具");
            return;
        }
        auto inner = bone->Find("mount");
        parent = inner ? inner.tryGet() : bone.tryGet();
    }
    // A type other than 1 or 2 has no parent and ends here.
    if (!parent) return;
    prop->transform().SetParent(parent, false);
    // The pose is local to the bone, so it is set after parenting; type 2 ignores it.
    if (propType == 1) {
        prop->transform().setLocalPosition(pos);
        prop->transform().setLocalEulerAngles(rot);
    }
    // Shown last, once it is in place.
    prop->SetActive(true);
    Prop = std::move(prop);
}

void Role::RemoveProp() {
    if (Prop) Prop->SetActive(false);
    Prop = {};
}

}  // namespace avm
