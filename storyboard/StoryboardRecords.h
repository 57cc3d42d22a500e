#pragma once
// The storyboard document: a `Plot` of shots (`PlotFrame`), each with its actors (`RoleInfo`), effects, camera
// record and worn items. Its JSON is the one shape every reader and writer shares: keys are the field names in
// declaration order, texts that were never set are null, floats carry a decimal point, vectors are {x, y, z}.
// `RoleInfo` also writes the alias keys "Action", "Model" and "Subtitles" after its fields; on reading, a field's
// own key beats its alias wherever the two stand. Older shots (`plotFrameListJsonData`) read through these
// records and leave the newer fields at their defaults.
//
//   auto plot = readPlot(text);      // a Plot or RoleData text; the actor map is rebuilt
//   plot->AddPlotFrame();
//   std::string json = plot->ToJosn();
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "avatar/PropModuleData.h"  // the {x, y, z} form of vectors
#include "engine/base/Vector3.h"
#include "engine/json/Record.h"

namespace avm {

// Camera moves of a shot, stored as their numbers (the table of moves is the camera-move table's).
using FancyCameraId = int;

struct RoleInfo {
    std::optional<std::string> m_name;
    std::optional<std::string> m_action;
    std::optional<std::string> m_audio;
    std::optional<std::string> m_model;
    std::optional<std::string> m_subtitles;
    std::optional<std::string> m_birthPoint;  // small birth point "1".."3" ("3" the centre)
    std::optional<std::string> m_photo;
    std::optional<std::string> m_gifPhoto;
    std::optional<std::string> m_isLoop;    // "10" loops
    std::optional<std::string> m_moveTime;  // walking speed, decimal text
    std::optional<std::string> m_isMove;    // "10" walks to the centre
    std::optional<std::string> m_scale;
    std::optional<std::string> m_lineNo;  // large birth point "1".."5"
    std::optional<std::string> m_morph;
    float m_morphspeed = 0;
    engine::Vector3 m_cameraPos;
    engine::Vector3 m_cameraRot;
    FancyCameraId m_fancyCamera = 0;
    int m_physicalVersion = 0;
    std::optional<std::string> m_propID;
    engine::Vector3 m_propPos;
    engine::Vector3 m_propRot;
    float m_propScale = 0;
    int m_propMount = 0;
    int m_isSupportProps = 0;  // 1 a bone prop, 2 an animated prop
    int m_actionDelay = 0;

    RoleInfo() = default;
    RoleInfo(std::string name, std::string model, std::string birth, std::string lineNo, std::string scale,
             int physicalVersion, std::string action, std::string audio, std::string subtitles, std::string photo);

    // Texts as the playback reads them: null counts as "".
    static const std::string& text(const std::optional<std::string>& t);
    const std::string& name() const { return text(m_name); }
    const std::string& action() const { return text(m_action); }
    const std::string& subtitles() const { return text(m_subtitles); }
};
AVM_RECORD_ALIASES(RoleInfo,
                   (m_name, m_action, m_audio, m_model, m_subtitles, m_birthPoint, m_photo, m_gifPhoto, m_isLoop,
                    m_moveTime, m_isMove, m_scale, m_lineNo, m_morph, m_morphspeed, m_cameraPos, m_cameraRot,
                    m_fancyCamera, m_physicalVersion, m_propID, m_propPos, m_propRot, m_propScale, m_propMount,
                    m_isSupportProps, m_actionDelay),
                   (Action, m_action), (Model, m_model), (Subtitles, m_subtitles))

struct EffectInfo {
    std::optional<std::string> m_name;
    std::optional<std::string> m_effect;
    float m_durtion = 0;
    bool m_loop = false;
};
AVM_RECORD(EffectInfo, m_name, m_effect, m_durtion, m_loop)

struct CameraInfo {
    engine::Vector3 m_CameraPos;
    engine::Vector3 m_CameraRot;
};
AVM_RECORD(CameraInfo, m_CameraPos, m_CameraRot)

struct RoleItemInfo {
    std::optional<std::string> m_actor;
    std::optional<std::string> m_node;
    std::optional<std::string> m_item;
    std::optional<std::string> m_itemNode;
};
AVM_RECORD(RoleItemInfo, m_actor, m_node, m_item, m_itemNode)

// One script task: 2 action ids, 3 action tag ids, 4 prop ids, 5 line ids, 6 the word count (2010 only).
struct UnlockObj {
    int unlockType = 0;
    int finishNum = 0;
    std::optional<std::vector<std::string>> unlockObjIdList;
};
AVM_RECORD(UnlockObj, unlockType, finishNum, unlockObjIdList)

struct PlotFrame {
    bool m_IsSpeakAside = false;
    std::string m_speakAside;
    std::string m_background;
    bool m_IsPureColour = false;
    int m_ColourR = 128;
    int m_ColourG = 128;
    int m_ColourB = 128;
    float m_durtion = 0;
    float m_speed = 0;
    std::string m_audio;
    bool m_audioLoop = false;
    std::vector<RoleInfo> m_roles;
    std::vector<EffectInfo> m_effects;
    CameraInfo m_CameraInfo;
    std::vector<RoleItemInfo> m_actorItem;
    std::string m_preview;
    float m_frameTime = 0;
    std::optional<std::string> _isData;  // "未修改" or "已修改"
    std::string m_backgif;
    std::string m_forgif;
    int badCount = 0;
    int recordTime = 0;

    int GetActorByName(const std::string& name) const;
    bool HasRoleName(const std::string& name) const { return GetActorByName(name) != -1; }
    RoleInfo* actor(const std::string& name);
    const RoleInfo* actor(const std::string& name) const;
    void AddActor(const std::string& name, const std::string& model, const std::string& birth,
                  const std::string& lineNo, int physicalVersion, const std::string& scale);
    void RemoveActor(const std::string& name);
    void SetActorSubtitles(const std::string& name, const std::string& subtitles);
    bool setSubtitles(const std::string& role, const std::string& str, int count);
    std::string getSubtitles(const std::string& role) const;
    void SetAction(const std::string& name, const std::string& action, const std::string& moveTime,
                   const std::string& isLoop, const std::string& isMove, const std::string& lineNo,
                   const std::string& birthpoint, engine::Vector3 cameraPos, engine::Vector3 cameraRot,
                   FancyCameraId fc, int isSupportProps, int actionIsDelay);
    bool setMorph(const std::string& role, const std::string& morph, float speed);
    std::string getBirthPoint(const std::string& role) const;
    void setActorPhoto(const std::string& actor, const std::string& photo);
    std::string getActorPhoto(const std::string& actor) const;
    void setActorGifPhoto(const std::string& actor, const std::string& photo);
    std::string getActorGifPhoto(const std::string& actor) const;
    void setFancyCamera(const std::string& actor, FancyCameraId fc);
    FancyCameraId getFancyCamera(const std::string& actor) const;
    void setProp(const std::string& actor, const std::string& propId, engine::Vector3 propPos,
                 engine::Vector3 propRot, int propMount, float propScale);
    const RoleInfo* getProp(const std::string& actor) const;
    void SetBackground(const std::string& bg);
    void SetBackgroundPure(int r, int g, int b);
    void SetSpeakAsideMode(bool b) { m_IsSpeakAside = b; }
    void SetSpeakAside(const std::string& speakAside, int count);
    void SetAudio(const std::string& audio, bool loop);
    bool HasEffectName(const std::string& name) const;
    void AddEffect(const std::string& name, const std::string& effect, float dur, bool loop);
    void RemoveEffect(const std::string& name);
    void SetActorItem(const std::string& actor, const std::string& node, const std::string& item,
                      const std::string& itemNode);
};
AVM_RECORD(PlotFrame, m_IsSpeakAside, m_speakAside, m_background, m_IsPureColour, m_ColourR, m_ColourG, m_ColourB,
           m_durtion, m_speed, m_audio, m_audioLoop, m_roles, m_effects, m_CameraInfo, m_actorItem, m_preview,
           m_frameTime, _isData, m_backgif, m_forgif, badCount, recordTime)

struct Plot {
    std::vector<PlotFrame> m_plotFrameList;
    std::string m_music;
    bool m_musicLoop = false;
    std::map<std::string, std::string> m_actors;  // actor name to the first model recorded for it
    bool isCartoon = false;

    void AddPlotFrame();
    void RemovePlotFrame(int id);
    void SetPlotFramePosition(int preId, int newId);
    void reBuildActors();
    void AddModel(int frameId, const std::string& name, const std::string& model, int physicalVersion,
                  const std::string& lineNo, const std::string& birth);
    PlotFrame* getFrame(int frameId);
    int getFrameSize() const { return static_cast<int>(m_plotFrameList.size()); }
    void SetFrameAudio(int frameId, const std::string& audio, bool loop);
    void SetFrameEffect(int frameId, const std::string& name, const std::string& effect, float dur, bool loop);
    std::string ToJosn() const;
};
AVM_RECORD(Plot, m_plotFrameList, m_music, m_musicLoop, m_actors, isCartoon)

// A storyboard without music and actor map: the editor's edited shots, and the content of message 2010.
struct RoleData {
    std::vector<PlotFrame> m_plotFrameList;
};
AVM_RECORD(RoleData, m_plotFrameList)

// GetPlayJson's text read back by the editor: the storyboard without its actor map.
struct receiveData {
    std::vector<PlotFrame> m_plotFrameList;
    std::string m_music;
    bool m_musicLoop = false;
    bool isCartoon = false;
};
AVM_RECORD(receiveData, m_plotFrameList, m_music, m_musicLoop, isCartoon)

struct BigJson {
    std::optional<std::string> id;
    receiveData data;
};
AVM_RECORD(BigJson, id, data)

// Reads a storyboard text of the Plot or RoleData shape (or the older shot shape) and rebuilds its actor map.
// Throws engine::json::JsonError when the text is not JSON; "" and "null" give nothing.
std::optional<Plot> readPlot(std::string_view text);

// Length in text units (UTF-16 code units), as lines are typed and counted.
int textUnits(const std::string& text);
// The first n text units of the text.
std::string firstTextUnits(const std::string& text, int n);

}  // namespace avm
