/*
 * Stores only local position, rotation and scale, and derives world values on demand by recursing
 * up the parent chain, so no cached world value can go stale but each query costs a step per
 * ancestor. World setters convert through the parent and write the local fields. The links
 * themselves live in GameObject; SetParent moves the owning pointer with detach and attach, then
 * brings the active state in line.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Errors.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Transform::setLocalRotation(Quaternion q) {
    // Only a rotation that is off unit length is rescaled, so stored values read back bit for bit.
    float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    // n is the squared length: a quaternion of length 1.001 gives about 1.002 and is rescaled.
    localRotation_ = std::abs(n - 1.0f) > 1e-5f ? q.normalized() : q;
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent_;
    return p ? p->transform_.get() : nullptr;
}

Ref<Transform> Transform::parentRef() const { return Ref<Transform>(parent()); }

// The parent's matrix stands on the left, so a point gets the local transform first and the
// parent's after it.
Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vector3 world) {
    Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

// Normalizing at each level keeps rounding drift from growing with depth.
Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p ? (p->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::setRotation(Quaternion world) {
    Transform* p = parent();
    setLocalRotation(p ? Quaternion::Inverse(p->rotation()) * world : world);
}

// Multiplies per axis and ignores rotation, so under a rotated, unevenly scaled parent it is only
// an approximation.
Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::Translate(Vector3 delta, Space space) {
    if (space == Space::World) setPosition(position() + delta);
    else setPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(Vector3 eulerDeg, Space space) {
    Quaternion q = Quaternion::Euler(eulerDeg);
    // Multiplying on the right turns about the object's own axes, on the left (below) about the
    // world's.
    if (space == Space::Self) localRotation_ = (localRotation_ * q).normalized();
    else setRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float deg, Space space) {
    if (space == Space::Self) {
        localRotation_ = (localRotation_ * Quaternion::AngleAxis(deg, axis)).normalized();
    } else {
        setRotation(Quaternion::AngleAxis(deg, axis) * rotation());
    }
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 dir = target - position();
    // A target closer than about 1e-6 gives no usable direction, so the rotation stays.
    if (dir.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    GameObject& go = gameObject();
    GameObject* target = newParent ? &newParent->gameObject() : nullptr;
    if (target == go.parent_) return;
    // The walk starts at the target itself, so parenting an object to itself is refused too. A
    // cycle would make every walk up the parents endless.
    for (GameObject* a = target; a; a = a->parent_)
        if (a == &go) throw EngineError("cannot parent " + go.name() + " under its own descendant");
    // Pose and state must be read before detach, while the old parent chain still stands.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    bool wasActive = go.inWorld_ && go.activeInHierarchy();
    bool wasInWorld = go.inWorld_;
    bool keptRoot = go.kept();
    auto owned = go.detach();
    if (target) {
        go.attach(std::move(owned), target, target->children_.size());
    } else {
        go.attach(std::move(owned), nullptr, 0);
        // Written after attach so the new root ends with the state read before the move;
        // World::destroySceneObjects spares roots by this flag.
        go.kept_ = keptRoot;
    }
    if (keepWorld) {
        setPosition(wp);
        setRotation(wr);
        Vector3 ps = parent() ? parent()->lossyScale() : Vector3::one();
        // World scale 6 under a parent of 2 gives local 3; under a parent of 0 the 6 is stored
        // undivided.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    // entered() registers the behaviours and activates the tree itself, so going on would activate
    // it twice.
    if (go.inWorld_ && !wasInWorld) {
        go.engine().world().entered(go);
        return;
    }
    bool nowActive = go.inWorld_ && go.activeInHierarchy();
    if (!wasActive && nowActive) go.activateTree();
    else if (wasActive && !nowActive) go.deactivateTree();
}

Transform& Transform::root() const {
    const GameObject* go = &gameObject();
    while (go->parent_) go = go->parent_;
    return *go->transform_;
}

int Transform::childCount() const { return static_cast<int>(gameObject().children_.size()); }

Transform& Transform::GetChild(int index) const {
    auto& ch = gameObject().children_;
    if (index < 0 || static_cast<size_t>(index) >= ch.size())
        throw EngineError("child index " + std::to_string(index) + " out of range on " + gameObject().name());
    return *ch[static_cast<size_t>(index)]->transform_;
}

// Empty segments are skipped, so "/A//B" equals "A/B", and an empty path gives this transform. The
// first child with a matching name is taken without going back: "A/B" is not found if only a
// second "A" holds "B".
Ref<Transform> Transform::Find(std::string_view path) const {
    const GameObject* cur = &gameObject();
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name() == part) {
                next = c.get();
                break;
            }
        if (!next) return {};
        cur = next;
    }
    return Ref<Transform>(cur->transform_.get());
}

// An object counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const GameObject* g = &gameObject(); g; g = g->parent_)
        if (g == &ancestor.gameObject()) return true;
    return false;
}

namespace {
std::vector<std::unique_ptr<GameObject>>& siblingsOf(GameObject& go) {
    if (go.parent()) return const_cast<std::vector<std::unique_ptr<GameObject>>&>(go.parent()->children());
    return const_cast<std::vector<std::unique_ptr<GameObject>>&>(go.engine().world().roots());
}
}  // namespace

int Transform::GetSiblingIndex() const {
    auto& sib = siblingsOf(gameObject());
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == &gameObject()) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& sib = siblingsOf(gameObject());
    int from = GetSiblingIndex();
    // GetSiblingIndex also gives 0 for an object that is not in the list, so the slot is checked
    // before anything moves. This also keeps an empty list away from the clamp.
    if (from >= static_cast<int>(sib.size()) || sib[static_cast<size_t>(from)].get() != &gameObject()) return;
    int to = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    auto item = std::move(sib[static_cast<size_t>(from)]);
    sib.erase(sib.begin() + from);
    // The index counts after the removal, so it is the final place: moving A to 2 in A B C D gives
    // B C A D.
    sib.insert(sib.begin() + to, std::move(item));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(siblingsOf(gameObject()).size()) - 1); }

void Transform::DetachChildren() {
    while (childCount() > 0) GetChild(childCount() - 1).SetParent(nullptr, true);
}

void Transform::cloneInto(Component& target, const CloneRemap&) const {
    auto& t = static_cast<Transform&>(target);
    t.localPosition_ = localPosition_;
    t.localRotation_ = localRotation_;
    t.localScale_ = localScale_;
}

}  // namespace engine
