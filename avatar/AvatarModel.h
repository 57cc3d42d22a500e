#pragma once
// AvatarModel: the avatar component on a character's base body. It builds the character from its avatar
// description and is the one way the rest of the module changes that character. It keeps the description it was
// given (roleAvatarData, the caller's record itself) and changes it in place, so the description sent back to the
// host is the result of the edit.
//
//   auto avatar = body->AddComponent<AvatarModel>();
//   avatar->setResources(pool);                     // where item meshes and textures come from
//   avatar->InitRole(body, description, "20");      // binds and assembles; items arrive in later frames
//   avatar->ChangeModule("13", jacketCard);          // dresses by module type code
//
// Operations are grouped by topic; each topic has its own AvatarModel<Topic>.cpp.
//
// Late arrivals: every put-on takes a fresh serial for its slot or texture property; a bundle arrival that is no
// longer the latest for its slot is dropped (its bundle released), so a slow download never overrides a newer
// choice, on screen or in the description.
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "avatar/AvatarRecords.h"
#include "avatar/AvatarResources.h"
#include "avatar/SceneHooks.h"
#include "avatar/PropModuleData.h"
#include "engine/base/Vector3.h"
#include "engine/base/Vector4.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/input/Touch.h"
#include "engine/tween/Tween.h"

namespace engine {
class AnimationClip;
class Animator;
class GameObject;
class Material;
class Renderer;
class SkinnedMeshRenderer;
class Texture;
class Transform;
}  // namespace engine

namespace avm {

class AvatarModel : public engine::Behaviour,
                    public engine::IDragHandler,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
public:
    // ---- state (assembly) ----
    engine::Ref<engine::GameObject> roleModel;
    std::string roleGender;
    std::shared_ptr<RoleAvatarData> roleAvatarData;
    engine::Ref<engine::Transform> HeadBone;
    engine::Ref<engine::Transform> HeadBone2;
    engine::Ref<engine::Transform> EyesBone;
    engine::Ref<engine::Transform> PropMountPoint;
    engine::Ref<engine::Transform> PropMountPoint2;
    std::map<std::string, engine::Ref<engine::GameObject>> RoleParts;     // slot name -> object now in the slot
    std::map<std::string, engine::Ref<engine::GameObject>> AllRoleParts;  // part name -> registered mesh object
    std::vector<engine::Ref<engine::Animator>> AllAnimators;
    engine::Ref<engine::SkinnedMeshRenderer> headSkinnedMeshRenderer;
    // Texture name -> texture; a null entry is a load that found no texture of that name.
    std::map<std::string, engine::Ref<engine::Texture>> AllTexture;
    engine::Ref<engine::AnimationClip> defaultAction;

    // Where item meshes and textures come from; the resource pool unless another source is set.
    void setResources(std::shared_ptr<AvatarResources> resources) { resources_ = std::move(resources); }

    // ---- assembly (AvatarModelAssembly.cpp) ----
    void InitRole(engine::Ref<engine::GameObject> roleObj, std::shared_ptr<RoleAvatarData> roleData,
                  const std::string& gender);
    void InitRoleModel();

    // ---- module dispatch and meshes (AvatarModelMeshes.cpp) ----
    void ChangeModule(const std::string& moduleType, const ModuleData& avatarModuleData);
    engine::Ref<engine::GameObject> LoadLocalAvatarMesh(const std::string& partLoadName);
    void LoadAvatarMesh(engine::Ref<engine::GameObject> source, const std::string& key);
    void ChangeMesh(const std::string& part, const std::string& partLoadName);
    void CloseMesh(const std::string& part);

    // ---- garments (AvatarModelGarments.cpp) ----
    void ChangeDress(const ModuleData& item);
    void ChangeJacket(const ModuleData& item);
    void ChangeTrousers(const ModuleData& item);
    void ChangeDressData(const ModuleData& item);
    void ChangeJacketData(const ModuleData& item);
    void ChangeTrousersData(const ModuleData& item);
    void RemoveDress();
    void RemoveJacket();
    void RemoveTrousers();
    void ChangeFoot(const ModuleData& item);
    void CloseFoot();
    void ChangeStockings(const ModuleData& item);
    void CloseStockings();
    void SetActiveFoot(const std::string& partName);
    void ChangeGlove(const MaterialsData& entry);
    void CloseGlove();
    void ChangeBoobTubeTop(const MaterialsData& entry);
    void ChangeBoobTubeTop(Color32 color);
    void ChangeBoobTubeTop();  // default inner top at assembly
    void CloseBoobTubeTop();
    bool WhetherCloseBoobTubeTop() const;
    void ChangeSafetyPants(const MaterialsData& entry);
    void ChangeSafetyPants(Color32 color);
    void ChangeSafetyPants();  // default inner bottom at assembly
    void CloseSafetyPants();
    bool WhetherCloseSafetyPants() const;

    // ---- hair meshes (AvatarModelHair.cpp) ----
    void ChangeFrontHair(const ModuleData& item);
    void ChangeBehindHair(const ModuleData& item);
    void ChangeStayHair(const ModuleData& item);
    void CloseStayHair();

    // ---- hair surface (AvatarModelHairSurface.cpp) ----
    // Colours and outline live in the hair slots' material entries (and body.hairBase) and are applied through
    // ChangeMaterials; the shading style lives once in the body record and goes to every hair material.
    // The style step: the body's hair shading values onto one material.
    void ChangeHairStyle(engine::Ref<engine::Material> material);
    // The style step on the "Tashader/Hair" materials of the worn hair pieces and on the hair base.
    void ChangeHairStyle();
    // Copies a preset's style values into the body record (the diffuse depth stays), then styles the hair.
    void ChangeHairCustom(const HairCustomPrefab& preset);
    void ChangeHairColor(Color32 color);
    void ChangeHairEndColor(Color32 color);
    void ChangeHairLowValue(float value);
    void ChangeStrangeHairColor(Color32 color);
    // The streaks take a copy of their slot's present main and end colours.
    void CancelStrangeHairColor();
    // The main colour of the first streak entry of the front, else the behind hair; opaque black without one.
    Color32 GetStrangeHairColor() const;
    void ChangeHairSpaceColor(Color32 color);
    void ChangeHairOutLineWidth(float width);
    void ChangeHairOutLineColor(Color32 color);
    // hairType 1 the front hair, 2 the behind hair; hairIndex the entry's position in the slot's list.
    void ChangeHairDecorateColor(int hairType, int hairIndex, engine::Vector4 color);
    // Switches the worn hair pieces to the hair shader without the inner line (before the final pictures).
    void CloseHairLine();

    // ---- wear slots (AvatarModelWears.cpp) ----
    void ChangeHeadWear(const ModuleData& item);
    void ChangeHeadWear2(const ModuleData& item);
    void CloseHeadWear(int HeadWearNamber);
    void ChangeFaceWear(const ModuleData& item);
    void ChangeFaceWear2(const ModuleData& item);
    void CloseFaceWear(int FaceWearNamber);
    void ChangeFrontWear(const ModuleData& item);
    void ChangeFrontWear2(const ModuleData& item);
    void CloseFrontWear(int FrontWearNamber);
    void ChangeBehindWear(const ModuleData& item);
    void ChangeBehindWear2(const ModuleData& item);
    void CloseBehindWear(int BehindWearNamber);

    // ---- materials and colours (AvatarModelMaterials.cpp) ----
    void ChangeMaterials(engine::Renderer& renderer, const AvatarModuleMaterialsData& entry);
    void ChangeMaterials(engine::Renderer& renderer, const std::vector<MaterialsData>& list);
    void ChangeBaseMap(engine::Material& material, const AvatarModuleMaterialsData& entry);
    void ChangeColor(engine::Material& material, Color32 mainColor);
    void ChangeOutLine(engine::Material& material, Color32 outLineColor, float outLineWidth);
    void ChangeHairMaterial(engine::Material& material, const AvatarModuleMaterialsData& entry);
    void ChangeHairMaterial(engine::Material& material, const AvatarModuleMaterialsData& base,
                            const AvatarModuleMaterialsData& streak);
    void ChangeFeatureColor(Color32 color);
    void ChangeEyelashColor(Color32 color);
    void ChangeEyeShadowColor(Color32 color);
    void ChangeMouthColor(Color32 color);
    void ChangeBlusherColor(Color32 color);
    void ChangeHeadTattoo1Color(Color32 color);
    void ChangeEyebrowColor(Color32 color);
    void ChangeEyeHighLightColor(Color32 color);
    void ChangePupilsColor(Color32 color);
    void ChangeGloveColor(Color32 color);

    // ---- make-up and feature textures (AvatarModelMakeup.cpp) ----
    void ChangeEyebrow(const MaterialsData& entry);
    void ChangePupils(const MaterialsData& entry);
    void ChangeEyeHighLight(const MaterialsData& entry);
    void ChangeBlusher(const MaterialsData& entry);
    void ChangeMouth(const MaterialsData& entry);
    void ChangeHeadTattoo1(const MaterialsData& entry);
    void ChangeTopEyelash(const ModuleData& item);
    void ChangeBelowEyelash(const ModuleData& item);
    void ChangeTopEyeShadow(const ModuleData& item);
    void ChangeBelowEyeShadow(const ModuleData& item);
    void CloseTopEyeShadow();
    void CloseBlusher();
    void CloseMouth();
    void CloseHeadTattoo1();
    void ChangeEyeWhiteSize(float size);
    void ChangeHeadTattoo1X(float x);
    void ChangeHeadTattoo1Y(float y);

    // ---- face shaping and head size (AvatarModelFace.cpp) ----
    void ChangeBlendShape(const std::string& key, float value);
    void ChangeBlendShape(const std::string& key, float value, int interval);
    void SetHeadSize(float headSize);

    // ---- hooks that later topics provide (painting style, blinking) ----
    void InitChangeStyle();

    // ==== surface, motion and expressions: blinking, speech, expressions, painting style, touch ====
    // Exposes the delayed-call names "Blink", "CloseBlink" and "InitChangeStyle".
    void Awake() override;

    // ---- expressions (AvatarModelExpressions.cpp) ----
    // Built-in expressions 1 to 18 tween head shape id + 43; a user-set expression of that id replaces it.
    void ChangeRoleEmoji(int emojiIndex);
    void ClearRoleEmoji();
    void ChangeRoleSetEmoji(const std::vector<ModuleBlendShape>& emojiBlendShapes);
    void ChangeRoleSetEmoji(int blendShapeIndex, float value);  // index -1: the blush
    void ChangeRoleSetEmoji(int blendShapeIndex, float value, int interval);
    void AddRoleSetEmoji(int emojiId, std::vector<ModuleBlendShape> setEmojiModuleBlendShape);

    // ---- blinking and speech (AvatarModelBlink.cpp) ----
    void Blink();
    void Blink2();
    void CloseBlink();
    void InvokCloseBlink();
    void Speak();
    std::vector<int> blendShapeIndexList;
    // The eye shapes as they were at the first blink; absent before it.
    std::optional<std::vector<ModuleBlendShape>> BlinkEyesBlends;
    // Set by CloseBlink: no further blink is scheduled until the next assembly.
    bool blinkStopped = false;

    // ---- painting style (AvatarModelPaintingStyle.cpp; InitChangeStyle above) ----
    void ChangeHeadStyle(bool style);
    void ChangeBodyStle(bool style, engine::Material& material);
    void ChangeBodyStyle(bool style);
    void InitStyle(bool style);
    void ChangeStyle2(bool v);

    // ---- eye look-at and touch (AvatarModelTouch.cpp) ----
    bool playEyeIK = true;
    int isOnDrag = 1;       // 1: one-finger drags act
    int isZoom = 0;         // 1: two-finger pinches move the showcase camera
    int isFluctuate = 0;    // 1: a one-finger drag may lift the character
    int isOnDragType = 0;   // 0 undecided, 1 turning, 2 lifting
    std::optional<std::string> PointerType;  // "1" showcase scene, "2" showroom: where taps go
    int isPointerUp = 1;    // 0: taps are not reported
    std::optional<engine::Touch> oldTouch1, oldTouch2;
    void BeginEyeIK();
    void FinishEyeIK();
    void SetEyeIK(engine::Ref<engine::GameObject> lookObj);
    void LateUpdate() override;  // the eye step
    void OnDrag(engine::PointerEventData& data) override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    // ==== end of surface, motion and expressions ====

    // ==== actions and props ====
    // ---- actions and action resets (AvatarModelActions.cpp) ----
    // Every animator plays the avatar controller with its idle state "Idel" overridden by the clip to show.
    // The latest action or reset wins: a clip that arrives after a later one was applied is dropped.
    // `frame` is a position in the clip in percent: 0 or more freezes that pose, negative plays the clip.
    void PlayAction(const std::string& actionId, float posx, float posy, float posz, float roty, float frame);
    // `hierarchy` not 0: the position goes to the character's parent; the rotation always to the character.
    void PlaySceneCAction(const std::string& actionId, float posx, float posy, float posz, float rotx, float roty,
                          float rotz, int hierarchy);
    void PlaySceneCAction(const std::string& actionId, float posx, float posy, float posz, float roty,
                          int hierarchy);
    void PlaySceneDAction(const std::string& actionId, float posx, float posy, float posz, float roty,
                          int hierarchy);
    void ResetSceneCAction();
    void ResetChangeFaceAction();
    void ResetChangeClothAction();
    void ResetPreviewAction();
    void ResetChangeHeadSizeAction();
    void ResetCloseHeadSizeAction();
    // "boy_" or "girl_" followed by the id for the two genders; the bare id otherwise.
    std::string actionClipName(const std::string& actionId) const;

    // ---- props (AvatarModelProps.cpp) ----
    engine::Ref<engine::GameObject> lastRightProp;
    engine::Ref<engine::GameObject> lastLeftProp;
    // Shows the set's objects in the hands as the pool delivers them, then plays the set's action. Objects of a
    // set that arrive after a newer set was asked for are not shown.
    void SetProp(const PropModuleData& propData);
    // ==== end of actions and props ====

    // ---- helpers shared by the topics ----
    // The material at an index of a part's renderer; null when the part, renderer or index is missing.
    engine::Ref<engine::Material> partMaterial(const std::string& slotName, int index);
    engine::Ref<engine::Material> headMaterial();  // head renderer's material at body.headSkin.materialIndex
    engine::Ref<engine::Material> bodyMaterial();  // "body" renderer's material at body.bodySkin.materialIndex
    engine::Ref<engine::Renderer> slotRenderer(const std::string& slotName);
    bool isFemale() const { return roleGender == kFemale; }
    struct WearFamily;  // one family of two wear slots

private:
    // A mesh item of one slot: what happens once its registered mesh can be shown.
    using ShowPart = std::function<void()>;
    void putOnMesh(const std::string& slotName, const ModuleData& item, const ShowPart& show,
                   const std::function<void(engine::GameObject&)>& arrived = {});
    // Requests an item bundle for a slot; `done` runs only for the latest request of that slot.
    void requestMesh(const std::string& slotName, const std::string& partName, const std::string& key,
                     std::function<void(engine::Ref<engine::GameObject>)> done);
    // Requests a texture for a property; `done` runs only for the latest request of that property.
    void requestTexture(const std::string& property, const std::string& name, const std::string& key,
                        std::function<void(engine::Ref<engine::Texture>)> done);
    // A new choice for a channel: whatever is still loading for it is stale.
    int bump(const std::string& channel) {
        loading_.erase(channel);
        return ++serials_[channel];
    }
    // Whether the latest request of a channel has not been answered yet.
    bool loading(const std::string& channel) const { return loading_.contains(channel); }
    bool isLatest(const std::string& channel, int serial) const;

    void applyEntries(const std::string& slotName, const std::vector<MaterialsData>& list);
    void showInnerTop(const std::string& textureKey);
    void hideInnerTop();
    void showInnerBottom(const std::string& textureKey);
    void hideInnerBottom();
    void innerTopRule(const AvatarModuleData& item);
    void closeJacket();    // takes the jacket off without cancelling one still loading
    void closeTrousers();
    void innerBottomRule(const AvatarModuleData& item);
    void applyShapeFix(const AvatarModuleData& item);
    void setTexture(engine::Material& material, const std::string& property, const std::string& name);

    void changeWear(const WearFamily& family, const ModuleData& item);
    void changeWear2(const WearFamily& family, const ModuleData& item);
    void putOnWear(const WearFamily& family, const std::string& slotName);
    void closeWear(const WearFamily& family, int number);
    void changeHairPiece(const std::string& slotName, ModuleData RoleAvatarData::*field, const ModuleData& copy);
    // Hair surface: changes the entry lists of the named hair slots that have a non-empty list, then applies
    // each changed list to its worn piece.
    void changeHairSlots(std::initializer_list<const char*> slotNames,
                         const std::function<void(std::vector<MaterialsData>&)>& change);
    void applyHairBase();
    void setActive(const std::string& partName, bool active);
    // A feature texture onto head materials (the head material when `indexes` is empty); `channel` names the
    // feature for the late-arrival check.
    void featureTexture(const std::vector<int>& indexes, const std::string& property, const std::string& channel,
                        const std::string& name, const std::string& key, const std::string& useFlag);
    void headMakeupTexture(const std::string& property, const std::string& name, const std::string& key,
                           const char* useFlag);

    // Head blend shapes (nothing without a head mesh) and the tweens of the expression and blink topics.
    void setHeadShape(int index, float weight);
    float headShape(int index) const;
    engine::TweenHandle tweenHeadShape(int index, int from, int to, float duration, engine::Ease ease);
    // Every snapshot shape from its weight to 0 (closing) or from 0 back to it.
    void tweenEyeShapes(bool closing, float duration, engine::Ease ease);
    void setBlush(bool on);
    void zoomStep();
    // Actions: the idle swap on every animator, placement, and the built-in idle clips.
    using ClipArrival = std::function<void(engine::Ref<engine::AnimationClip>)>;
    using CacheOf = std::function<AnimationClipMap*()>;  // the scene's clip cache, none when absent
    void requestAction(const std::string& clipName, const CacheOf& cacheOf, ClipArrival apply);
    void swapIdleAll(const engine::Ref<engine::AnimationClip>& clip);
    void placeForAction(float posx, float posy, float posz, engine::Vector3 rotation, bool onParent);
    // The built-in clip of the body's gender; for another gender the current defaultAction.
    engine::Ref<engine::AnimationClip> builtInIdle(const std::string& boyPath, const std::string& girlPath) const;
    void applyIdleReset(const engine::Ref<engine::AnimationClip>& clip);
    void enableTouchColliders();
    void showProp(engine::Ref<engine::GameObject> prop, engine::Ref<engine::GameObject>& last,
                  const engine::Ref<engine::GameObject>& otherHand, const engine::Ref<engine::Transform>& mount,
                  engine::Vector3 position, engine::Vector3 rotation);
    void playPropAction(const PropModuleData& propData);
    engine::TweenHandle emojiTween_;
    AvatarModuleBodyData& body();  // the description's body; throws when it has none
    std::shared_ptr<AvatarResources> resources_;
    std::map<std::string, int> serials_;
    std::set<std::string> loading_;  // channels whose latest request awaits its answer
    bool assembling_ = false;  // InitRoleModel is running
};

}  // namespace avm
