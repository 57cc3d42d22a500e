#pragma once
// Rig records of MMD-format models: bones with their skeleton names, rigid bodies with their shapes and masses.
// Fields are private and reached through their properties.
#include <map>
#include <string>
#include <vector>

namespace avm {

class BoneData {
public:
    const std::string& nameJp() const { return nameJp_; }
    void setNameJp(std::string name) { nameJp_ = std::move(name); }
    const std::string& skeletonName() const { return skeletonName_; }
    void setSkeletonName(std::string name) { skeletonName_ = std::move(name); }

private:
    std::string nameJp_;
    std::string skeletonName_;
};

class BoneListData {
public:
    std::vector<BoneData>& m_bones() { return bones_; }
    const std::vector<BoneData>& m_bones() const { return bones_; }

private:
    std::vector<BoneData> bones_;
};

class RigidBodyData {
public:
    enum class SHAPETYPE { Box = 0, Capsule = 1, Sphere = 2 };

    const std::string& nameJp() const { return nameJp_; }
    void setNameJp(std::string name) { nameJp_ = std::move(name); }
    int boneID() const { return boneID_; }
    void setBoneID(int id) { boneID_ = id; }
    SHAPETYPE shapeType() const { return shapeType_; }
    void setShapeType(SHAPETYPE type) { shapeType_ = type; }
    float shapeWidth() const { return shapeWidth_; }
    void setShapeWidth(float v) { shapeWidth_ = v; }
    float shapeHeight() const { return shapeHeight_; }
    void setShapeHeight(float v) { shapeHeight_ = v; }
    float shapeDepth() const { return shapeDepth_; }
    void setShapeDepth(float v) { shapeDepth_ = v; }
    float mass() const { return mass_; }
    void setMass(float v) { mass_ = v; }
    float linearDamping() const { return linearDamping_; }
    void setLinearDamping(float v) { linearDamping_ = v; }
    float angularDamping() const { return angularDamping_; }
    void setAngularDamping(float v) { angularDamping_ = v; }
    int rigidBodyType() const { return rigidBodyType_; }
    void setRigidBodyType(int type) { rigidBodyType_ = type; }

private:
    std::string nameJp_;
    int boneID_ = 0;
    SHAPETYPE shapeType_ = SHAPETYPE::Box;
    float shapeWidth_ = 0, shapeHeight_ = 0, shapeDepth_ = 0;
    float mass_ = 0, linearDamping_ = 0, angularDamping_ = 0;
    int rigidBodyType_ = 0;
};

class RigidBodyListData {
public:
    std::vector<RigidBodyData>& m_rigidList() { return rigidList_; }
    const std::vector<RigidBodyData>& m_rigidList() const { return rigidList_; }

private:
    std::vector<RigidBodyData> rigidList_;
};

class mmdModelData {
public:
    BoneListData& m_boneList() { return boneList_; }
    RigidBodyListData& m_rigidBodyList() { return rigidBodyList_; }
    const std::map<std::string, std::string>& m_name2skelen() const { return name2skelen_; }

    // Adds (bone name, skeleton name) for every bone in list order. A bone name may occur once only: a repeated
    // one keeps its first pair, and the call answers false.
    bool preNameDic();

private:
    BoneListData boneList_;
    RigidBodyListData rigidBodyList_;
    std::map<std::string, std::string> name2skelen_;
};

}  // namespace avm
