/*
 * Describes the host's commands as plain data over CmdU2MBase; what a command does is decided
 * where it is registered. Each record pairs a struct with an AVM_RECORD line, and a field missing
 * from that line is not filled from the body. Commands of the same shape inherit their fields from
 * a shared base but list them again under their own type. Commands without fields all come from
 * one macro list, so a new one is added there.
 */
#pragma once
// The storyboard scene's host commands. JSON keys are the field names; a key missing from a body leaves the
// field at its default, other keys are ignored. Several command names differ from their record names (the
// registration in PlotDirector.cpp pairs them).
#include <string>

#include "avatar/PropModuleData.h"  // the {x, y, z} form of vectors
#include "engine/base/Vector3.h"
#include "engine/json/Record.h"
#include "foundation/bridge/CmdU2MBase.h"
#include "storyboard/StoryboardRecords.h"

namespace avm {

// The set-up command. Several of its texts hold JSON themselves, so carryData, takeList,
// recommendProp and recommendWords each need a second parse after the command's own.
struct CmdU2MSetBusinessScene : CmdU2MBase {
    std::string envModelId;  // decimal 64-bit id
    std::string carryData;   // JSON text of the carried data
    // Decides how carryData is read: "1" means a CarryData, while "3", "4" and "5" mean a
    // CarryData3. Outside the room mode it is also sent as screenType in catalogue requests, which
    // needs it to be a number.
    std::string businessType;
    std::string accessPoint;
    bool isDevelopment = false;  // not read
    std::string effectId;        // "0" or empty: none
    std::string filterId;        // "0" or empty: none
    std::string againRedactContent;
    std::string takeList;  // JSON text of a list of UnlockObj
    std::string recommendActionId;
    std::string recommendActionTagId;
    std::string recommendProp;   // JSON text of a list of texts
    std::string recommendWords;  // JSON text of a list of texts
    std::string piaHint;
    std::string piaHintHeadUrl;
};
AVM_RECORD(CmdU2MSetBusinessScene, envModelId, carryData, businessType, accessPoint, isDevelopment, effectId,
           filterId, againRedactContent, takeList, recommendActionId, recommendActionTagId, recommendProp,
           recommendWords, piaHint, piaHintHeadUrl)

// Records without fields.
#define AVM_STORYBOARD_EMPTY_COMMANDS(X)                                                                          \
    X(CmdU2MCreatePlot) X(CmdU2MAddPlotFrame) X(CmdU2MClearScene) X(CmdU2MCompleteScript) X(CmdU2MResetAll)      \
    X(CmdU2MCheckWakeup) X(CmdU2MShowVideoBarPanel) X(CmdU2MShowVideoBarPanelDeficiency) X(CmdU2MToAddLines)      \
    X(CmdU2MNotAddLines) X(CmdU2MAddPlotForVideo1) X(CmdU2MAddPlotForVideo2)
#define AVM_STORYBOARD_EMPTY_RECORD(Name) \
    struct Name : CmdU2MBase {};          \
    AVM_RECORD(Name)
AVM_STORYBOARD_EMPTY_COMMANDS(AVM_STORYBOARD_EMPTY_RECORD)
#undef AVM_STORYBOARD_EMPTY_RECORD

struct CmdU2MCreatePlotJson : CmdU2MBase {
    // No field says which of the two it is, so the reader has to tell them apart from the text
    // itself.
    std::string data;  // a Plot or RoleData text
};
AVM_RECORD(CmdU2MCreatePlotJson, data)

struct CmdU2MDeletePlotFrame : CmdU2MBase {
    // A missing key leaves 0, which looks the same as frame 0 sent on purpose.
    int frameId = 0;
};
AVM_RECORD(CmdU2MDeletePlotFrame, frameId)

struct CmdU2MSetPlotFramePosition : CmdU2MBase {
    // Both default to 0, so an empty body names the same frame twice.
    int preId = 0;
    int nowId = 0;
};
AVM_RECORD(CmdU2MSetPlotFramePosition, preId, nowId)

struct CmdU2MSetPlayCurPlot : CmdU2MBase {
    int frame = 0;
};
AVM_RECORD(CmdU2MSetPlayCurPlot, frame)

struct CmdU2MStopPlay : CmdU2MBase {
    bool force = false;  // not read
};
AVM_RECORD(CmdU2MStopPlay, force)

// The three music commands share one shape.
struct CmdU2MMusic : CmdU2MBase {
    std::string music;
    bool loop = false;
};
// An empty struct is enough here: it gives the command a type of its own, so that the registration
// can pair each name with its own record.
struct CmdU2MSetPlotMusic : CmdU2MMusic {};
// The inherited fields are named again for each type, so a field added to CmdU2MMusic has to go
// into all three lists.
AVM_RECORD(CmdU2MSetPlotMusic, music, loop)
struct CmdU2MSetPlotFrameMusic : CmdU2MMusic {};
AVM_RECORD(CmdU2MSetPlotFrameMusic, music, loop)
struct CmdU2MSetPlotFrameCurMusic : CmdU2MMusic {};
AVM_RECORD(CmdU2MSetPlotFrameCurMusic, music, loop)

struct CmdU2MSetPlotFrameBackground : CmdU2MBase {
    std::string background;
};
AVM_RECORD(CmdU2MSetPlotFrameBackground, background)

struct CmdU2MSetPlotFrameBackgroundWithPure : CmdU2MBase {
    // A body without these keys gives 0, 0, 0, which is black.
    int r = 0, g = 0, b = 0;
};
AVM_RECORD(CmdU2MSetPlotFrameBackgroundWithPure, r, g, b)

struct CmdU2MGif : CmdU2MBase {
    std::string gifname;
    bool play = false;
};
// Background and foreground carry the same fields, and only the type tells them apart.
struct CmdU2MGifBackground : CmdU2MGif {};
AVM_RECORD(CmdU2MGifBackground, gifname, play)
struct CmdU2MGifForeground : CmdU2MGif {};
AVM_RECORD(CmdU2MGifForeground, gifname, play)

struct CmdU2MSetSpeakAsideMode : CmdU2MBase {
    bool b = false;
};
AVM_RECORD(CmdU2MSetSpeakAsideMode, b)

struct CmdU2MSetSpeakAside : CmdU2MBase {
    std::string speakAside;
    int badCount = 0;
};
AVM_RECORD(CmdU2MSetSpeakAside, speakAside, badCount)

struct CmdU2MSetCurFrameModel : CmdU2MBase {
    std::string name;
    std::string model;
    std::string birthPoint;
    // scale and lineNo come as text here, while lineNo is an int in the theatre reply, so
    // comparing them takes a conversion.
    std::string scale;
    std::string lineNo;
    // Role has a base controller path for 1 and 2 only, so the default 0 leaves action clips
    // without one.
    int physicalVersion = 0;
};
AVM_RECORD(CmdU2MSetCurFrameModel, name, model, birthPoint, scale, lineNo, physicalVersion)

struct CmdU2MSetCurFrameModelAction : CmdU2MBase {
    std::string name;
    std::string action;
    FancyCameraId fancyCamera = 0;
    std::string moveTime;
    // Text and not a bool: Role takes "10" as looping and anything else, an empty text included,
    // as playing once.
    std::string isLoop;
    std::string isMove;
    std::string birthPoint;
    std::string lineNo;
    // Read from an object such as {"x": 1, "y": 2, "z": 3}, which is why PropModuleData.h is
    // included above.
    engine::Vector3 cameraPos;
    engine::Vector3 cameraRot;
    int isSupportProps = 0;
    int actionIsDelay = 0;
};
AVM_RECORD(CmdU2MSetCurFrameModelAction, name, action, fancyCamera, moveTime, isLoop, isMove, birthPoint, lineNo,
           cameraPos, cameraRot, isSupportProps, actionIsDelay)

struct CmdU2MSetActorSubtitles : CmdU2MBase {
    std::string name;
    std::string subtitles;
};
AVM_RECORD(CmdU2MSetActorSubtitles, name, subtitles)

struct CmdU2MSubtitles : CmdU2MBase {
    // The actor goes under `actor` here but under `name` in CmdU2MSetActorSubtitles, so one body
    // does not fit the other.
    std::string actor;
    std::string subtitles;
    int badCount = 0;
};
AVM_RECORD(CmdU2MSubtitles, actor, subtitles, badCount)

struct CmdU2MMorph : CmdU2MBase {
    std::string actor;
    std::string morph;
    float speed = 0;
};
AVM_RECORD(CmdU2MMorph, actor, morph, speed)

struct CmdU2MModelNode : CmdU2MBase {
    std::string actor;
    // This and the next two match the arguments of Role::setItem: a node on the model, the item,
    // and the item's child whose local pose is applied.
    std::string modelNode;
    std::string itemName;
    std::string itemNode;
};
AVM_RECORD(CmdU2MModelNode, actor, modelNode, itemName, itemNode)

struct CmdU2MDeleteCurFrameModel : CmdU2MBase {
    std::string name;
};
AVM_RECORD(CmdU2MDeleteCurFrameModel, name)

struct CmdU2MSetCurFrameEffect : CmdU2MBase {
    std::string name;
    std::string effect;
    // The JSON key is the field name as spelled here, so renaming the field alone would leave the
    // host's value unread and this at 0.
    float durtion = 0;
    bool loop = false;
};
AVM_RECORD(CmdU2MSetCurFrameEffect, name, effect, durtion, loop)

struct CmdU2MDeleteCurFrameEffect : CmdU2MBase {
    std::string name;
};
AVM_RECORD(CmdU2MDeleteCurFrameEffect, name)

struct CmdU2MSetCurFrameLimitTime : CmdU2MBase {
    float limittime = 0;
};
AVM_RECORD(CmdU2MSetCurFrameLimitTime, limittime)

struct CmdU2MSticker : CmdU2MBase {
    std::string actor;
    std::string sticker;
};
// Two types over one shape, as with the music commands, so each command keeps its own record.
struct CmdU2MPhotoSticker : CmdU2MSticker {};
AVM_RECORD(CmdU2MPhotoSticker, actor, sticker)
struct CmdU2MPhotoGifSticker : CmdU2MSticker {};
AVM_RECORD(CmdU2MPhotoGifSticker, actor, sticker)

struct CmdU2MExportVideo : CmdU2MBase {
    std::string vid;   // not read
    std::string path;  // not read
};
AVM_RECORD(CmdU2MExportVideo, vid, path)

struct CmdU2MPutOSSUrl : CmdU2MBase {
    std::string ossUrl;
    std::string UUID;
};
AVM_RECORD(CmdU2MPutOSSUrl, ossUrl, UUID)

struct CmdU2MInitUnityIm : CmdU2MBase {
    // A key left out arrives as an empty text, so a reader has to allow for that in all three
    // fields.
    std::string microphoneType;
    std::string volumeType;
    std::string history;
};
AVM_RECORD(CmdU2MInitUnityIm, microphoneType, volumeType, history)

struct CmdU2MAddUnityImMsg : CmdU2MBase {
    std::string msg;  // not read
};
AVM_RECORD(CmdU2MAddUnityImMsg, msg)

}  // namespace avm
