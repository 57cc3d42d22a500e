#pragma once
// Transform: position, rotation and scale of a scene object relative to its parent, and the hierarchy
// (parent, ordered children, sibling index). World values are computed through the parent chain; setting a world
// value writes the local one.
//
//   t.setLocalPosition({0, 1.7f, 2});
//   t.SetParent(&holder.transform(), true);      // keep the world pose
//   Ref<Transform> head = t.Find("Root_M/Spine1_M/Chest_M/Neck_M/Head_M");
//   t.Rotate(Vector3::up(), -0.3f * Time::deltaTime(), Space::Self);
#include <string_view>

#include "engine/base/Matrix4x4.h"
#include "engine/base/Quaternion.h"
#include "engine/base/Vector3.h"
#include "engine/core/Component.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    Transform() = default;

    // Local values
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p) { localPosition_ = p; }
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 deg) { localRotation_ = Quaternion::Euler(deg); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) { localScale_ = s; }

    // World values
    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 deg) { setRotation(Quaternion::Euler(deg)); }
    Vector3 lossyScale() const;
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulerDeg, Space space = Space::Self);
    void Rotate(Vector3 axis, float deg, Space space = Space::Self);
    // Turns +Z towards the target, +Y towards worldUp.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

    // Hierarchy
    Transform* parent() const;
    Ref<Transform> parentRef() const;
    // Moves the object under `parent` (null: to the scene root). keepWorld keeps its world pose; otherwise its
    // local values stay and the world pose follows the new parent.
    void SetParent(Transform* parent, bool keepWorld = true);
    Transform& root() const;
    int childCount() const;
    // Throws EngineError when out of range.
    Transform& GetChild(int index) const;
    // Relative path "A/B/C" below this transform, inactive objects included; empty when absent.
    Ref<Transform> Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

private:
    void cloneInto(Component& target, const CloneRemap& remap) const override;

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
};

}  // namespace engine
