/*
 * Edits the storyboard document in memory and converts it to and from JSON. Plot methods that take
 * a shot index check its range, mostly through getFrame, and PlotFrame methods find an actor by
 * name through GetActorByName, so an unknown target is skipped or answered with an empty value.
 * The actor map is filled by AddModel and by reBuildActors, which readPlot runs after parsing;
 * removing actors or shots leaves its entries in place. Pointers handed out point into the vectors
 * and last only until those vectors are changed.
 */
#include "storyboard/StoryboardRecords.h"

#include <algorithm>

#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"
#include "engine/text/Utf16.h"

namespace avm {

// The parameter order differs from the member order, and nearly all are strings, so a swapped pair
// would still compile. Members missing from the list, such as m_gifPhoto and m_morph, stay null.
RoleInfo::RoleInfo(std::string name, std::string model, std::string birth, std::string lineNo, std::string scale,
                   int physicalVersion, std::string action, std::string audio, std::string subtitles,
                   std::string photo)
    : m_name(std::move(name)),
      m_action(std::move(action)),
      m_audio(std::move(audio)),
      m_model(std::move(model)),
      m_subtitles(std::move(subtitles)),
      m_birthPoint(std::move(birth)),
      m_photo(std::move(photo)),
      m_scale(std::move(scale)),
      m_lineNo(std::move(lineNo)),
      m_physicalVersion(physicalVersion) {}

// A reference is returned, so null needs a string that outlives the call; the static one serves
// every null text.
const std::string& RoleInfo::text(const std::optional<std::string>& t) {
    static const std::string empty;
    return t ? *t : empty;
}

// ---- PlotFrame ----

int PlotFrame::GetActorByName(const std::string& name) const {
    // The first match wins. A null m_name equals no string, not even "", so an unnamed role is
    // never found.
    for (size_t i = 0; i < m_roles.size(); ++i)
        if (m_roles[i].m_name == name) return static_cast<int>(i);
    return -1;
}

RoleInfo* PlotFrame::actor(const std::string& name) {
    int i = GetActorByName(name);
    return i < 0 ? nullptr : &m_roles[i];
}

const RoleInfo* PlotFrame::actor(const std::string& name) const {
    int i = GetActorByName(name);
    return i < 0 ? nullptr : &m_roles[i];
}

void PlotFrame::AddActor(const std::string& name, const std::string& model, const std::string& birth,
                         const std::string& lineNo, int physicalVersion, const std::string& scale) {
    // Adds without looking for the name; HasRoleName can tell beforehand. The four trailing texts
    // are set to "" and so are not null in the JSON.
    m_roles.emplace_back(name, model, birth, lineNo, scale, physicalVersion, "", "", "", "");
}

void PlotFrame::RemoveActor(const std::string& name) {
    int i = GetActorByName(name);
    if (i >= 0) m_roles.erase(m_roles.begin() + i);
}

void PlotFrame::SetActorSubtitles(const std::string& name, const std::string& subtitles) {
    if (auto* a = actor(name)) a->m_subtitles = subtitles;
}

bool PlotFrame::setSubtitles(const std::string& role, const std::string& str, int count) {
    // The count belongs to the shot, not the actor, so it is stored even when the role is missing
    // and the result is false.
    badCount = count;
    auto* a = actor(role);
    if (!a) return false;
    a->m_subtitles = str;
    return true;
}

std::string PlotFrame::getSubtitles(const std::string& role) const {
    const auto* a = actor(role);
    return a ? a->subtitles() : std::string();
}

void PlotFrame::SetAction(const std::string& name, const std::string& action, const std::string& moveTime,
                          const std::string& isLoop, const std::string& isMove, const std::string& lineNo,
                          const std::string& birthpoint, engine::Vector3 cameraPos, engine::Vector3 cameraRot,
                          FancyCameraId fc, int isSupportProps, int actionIsDelay) {
    auto* a = actor(name);
    if (!a) return;
    // Overwrites the movement, position and camera values together; model, scale, morph and the
    // worn prop keep what they had.
    a->m_action = action;
    a->m_isMove = isMove;
    a->m_isLoop = isLoop;
    a->m_moveTime = moveTime;
    a->m_lineNo = lineNo;
    a->m_birthPoint = birthpoint;
    a->m_cameraPos = cameraPos;
    a->m_cameraRot = cameraRot;
    a->m_fancyCamera = fc;
    a->m_isSupportProps = isSupportProps;
    a->m_actionDelay = actionIsDelay;
}

bool PlotFrame::setMorph(const std::string& role, const std::string& morph, float speed) {
    auto* a = actor(role);
    if (!a) return false;
    a->m_morph = morph;
    a->m_morphspeed = speed;
    return true;
}

std::string PlotFrame::getBirthPoint(const std::string& role) const {
    const auto* a = actor(role);
    return a ? RoleInfo::text(a->m_birthPoint) : std::string();
}

// Setters that change every actor of the name (callers keep names unique, so at most one).
template <class Fn>
static void forEveryActor(std::vector<RoleInfo>& roles, const std::string& name, Fn fn) {
    for (auto& r : roles)
        if (r.m_name == name) fn(r);
}

void PlotFrame::setActorPhoto(const std::string& name, const std::string& photo) {
    forEveryActor(m_roles, name, [&](RoleInfo& r) { r.m_photo = photo; });
}

std::string PlotFrame::getActorPhoto(const std::string& name) const {
    const auto* a = actor(name);
    return a ? RoleInfo::text(a->m_photo) : std::string();
}

void PlotFrame::setActorGifPhoto(const std::string& name, const std::string& photo) {
    forEveryActor(m_roles, name, [&](RoleInfo& r) { r.m_gifPhoto = photo; });
}

std::string PlotFrame::getActorGifPhoto(const std::string& name) const {
    const auto* a = actor(name);
    return a ? RoleInfo::text(a->m_gifPhoto) : std::string();
}

void PlotFrame::setFancyCamera(const std::string& name, FancyCameraId fc) {
    forEveryActor(m_roles, name, [&](RoleInfo& r) { r.m_fancyCamera = fc; });
}

FancyCameraId PlotFrame::getFancyCamera(const std::string& name) const {
    const auto* a = actor(name);
    return a ? a->m_fancyCamera : 0;
}

void PlotFrame::setProp(const std::string& name, const std::string& propId, engine::Vector3 propPos,
                        engine::Vector3 propRot, int propMount, float propScale) {
    forEveryActor(m_roles, name, [&](RoleInfo& r) {
        r.m_propID = propId;
        r.m_propPos = propPos;
        r.m_propRot = propRot;
        r.m_propMount = propMount;
        r.m_propScale = propScale;
    });
}

const RoleInfo* PlotFrame::getProp(const std::string& name) const {
    const auto* a = actor(name);
    // A null and an empty id both mean no prop, so setProp with an empty id makes this return
    // null. Otherwise the whole role is returned, to read the m_prop fields from.
    return a && a->m_propID && !a->m_propID->empty() ? a : nullptr;
}

void PlotFrame::SetBackground(const std::string& bg) {
    // The flag picks between picture and colour. The colour numbers survive here, just as
    // SetBackgroundPure leaves m_background as it was.
    m_background = bg;
    m_IsPureColour = false;
}

void PlotFrame::SetBackgroundPure(int r, int g, int b) {
    m_ColourR = r;
    m_ColourG = g;
    m_ColourB = b;
    m_IsPureColour = true;
}

void PlotFrame::SetSpeakAside(const std::string& speakAside, int count) {
    m_speakAside = speakAside;
    badCount = count;
}

void PlotFrame::SetAudio(const std::string& audio, bool loop) {
    m_audio = audio;
    m_audioLoop = loop;
}

bool PlotFrame::HasEffectName(const std::string& name) const {
    return std::any_of(m_effects.begin(), m_effects.end(), [&](const EffectInfo& e) { return e.m_name == name; });
}

void PlotFrame::AddEffect(const std::string& name, const std::string& effect, float dur, bool loop) {
    m_effects.push_back({name, effect, dur, loop});
}

void PlotFrame::RemoveEffect(const std::string& name) {
    auto it = std::find_if(m_effects.begin(), m_effects.end(), [&](const EffectInfo& e) { return e.m_name == name; });
    if (it != m_effects.end()) m_effects.erase(it);
}

void PlotFrame::SetActorItem(const std::string& actorName, const std::string& node, const std::string& item,
                             const std::string& itemNode) {
    // Searches from the back and replaces the newest record of the actor, so repeated calls keep
    // one item per actor: a hat followed by a cup leaves only the cup, even on another node.
    for (auto it = m_actorItem.rbegin(); it != m_actorItem.rend(); ++it) {
        if (it->m_actor == actorName) {
            *it = {actorName, node, item, itemNode};
            return;
        }
    }
    m_actorItem.push_back({actorName, node, item, itemNode});
}

// ---- Plot ----

void Plot::AddPlotFrame() {
    PlotFrame frame;
    // A new shot inherits only the background settings of the last one; actors, effects and audio
    // start empty. The very first shot keeps the defaults, colour 128, 128, 128.
    if (!m_plotFrameList.empty()) {
        const PlotFrame& last = m_plotFrameList.back();
        frame.m_background = last.m_background;
        frame.m_ColourR = last.m_ColourR;
        frame.m_ColourG = last.m_ColourG;
        frame.m_ColourB = last.m_ColourB;
        frame.m_IsPureColour = last.m_IsPureColour;
    }
    m_plotFrameList.push_back(std::move(frame));
}

void Plot::RemovePlotFrame(int id) {
    if (id >= 0 && id < getFrameSize()) m_plotFrameList.erase(m_plotFrameList.begin() + id);
}

void Plot::SetPlotFramePosition(int preId, int newId) {
    // Exchanges two shots rather than shifting those between: with A B C D, positions 0 and 3 give
    // D B C A. Either index out of range leaves the order alone.
    if (!getFrame(preId) || !getFrame(newId)) return;
    std::swap(m_plotFrameList[preId], m_plotFrameList[newId]);
}

void Plot::reBuildActors() {
    // Only fills gaps: entries already in the map stay, and for a new name the earliest shot
    // decides. A name with model "a" in shot 0 and "b" in shot 2 is mapped to "a". Unnamed roles
    // are skipped, and a null model is recorded as "".
    for (const auto& frame : m_plotFrameList)
        for (const auto& role : frame.m_roles)
            if (role.m_name && !m_actors.count(*role.m_name)) m_actors[*role.m_name] = RoleInfo::text(role.m_model);
}

void Plot::AddModel(int frameId, const std::string& name, const std::string& model, int physicalVersion,
                    const std::string& lineNo, const std::string& birth) {
    PlotFrame* frame = getFrame(frameId);
    if (!frame) return;
    // emplace keeps an existing entry, so the map holds the first model while this shot's actor
    // still gets the one passed in.
    m_actors.emplace(name, model);
    frame->AddActor(name, model, birth, lineNo, physicalVersion, "1.0");
}

PlotFrame* Plot::getFrame(int frameId) {
    return frameId >= 0 && frameId < getFrameSize() ? &m_plotFrameList[frameId] : nullptr;
}

void Plot::SetFrameAudio(int frameId, const std::string& audio, bool loop) {
    if (auto* f = getFrame(frameId)) f->SetAudio(audio, loop);
}

void Plot::SetFrameEffect(int frameId, const std::string& name, const std::string& effect, float dur, bool loop) {
    // An effect name already in the shot keeps its old settings; RemoveEffect has to come first to
    // change them.
    if (auto* f = getFrame(frameId); f && !f->HasEffectName(name)) f->AddEffect(name, effect, dur, loop);
}

std::string Plot::ToJosn() const { return engine::json::write(*this); }

std::optional<Plot> readPlot(std::string_view text) {
    auto plot = engine::json::readLoose<Plot>(text);
    // A RoleData text has no actor map, so the names must be collected from the shots; entries
    // that a Plot text brought along take precedence.
    if (plot) plot->reBuildActors();
    return plot;
}

// Differs from the byte length and the character count: an emoji outside the basic plane counts 2,
// so "a" plus one such emoji gives 3.
int textUnits(const std::string& text) { return static_cast<int>(engine::text::utf16Length(text)); }

std::string firstTextUnits(const std::string& text, int n) {
    // The check must precede the cast, which would turn -1 into a huge unsigned length.
    return n <= 0 ? std::string() : engine::text::utf16Prefix(text, static_cast<size_t>(n));
}

}  // namespace avm
