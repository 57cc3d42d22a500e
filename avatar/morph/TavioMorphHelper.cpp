/*
 * Starts commands and steps them under their morph names, letting go of each one once it is done;
 * other owners may keep it alive.
 */
#include "avatar/morph/TavioMorphHelper.h"

namespace avm {

void TavioMorphHelper::addMorph(const std::string& name, std::shared_ptr<PlayMorphCmd> cmd) {
    if (!cmd || _ModelMorph.contains(name)) return;
    cmd->_state = MPS_PLAYING;
    _ModelMorph.emplace(name, std::move(cmd));
}

void TavioMorphHelper::_UpdateMorph(float deltaTime) {
    // A copy, so finished commands can be dropped while stepping.
    const auto held = _ModelMorph;
    for (const auto& [name, cmd] : held) {
        cmd->runPlay(deltaTime);
        if (cmd->_state == MPS_DONE) {
            auto it = _ModelMorph.find(name);
            // Comparing the pointer drops just the command stepped here, not another under its
            // name.
            if (it != _ModelMorph.end() && it->second == cmd) _ModelMorph.erase(it);
        }
    }
}

}  // namespace avm
