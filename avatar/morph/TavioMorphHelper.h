#pragma once
// The morph driver of a player or editor: steps every held command once per frame and drops finished ones.
// At most one command per morph name.
#include <map>
#include <memory>
#include <string>

#include "avatar/morph/PlayMorphCmd.h"

namespace avm {

class TavioMorphHelper {
public:
    virtual ~TavioMorphHelper() = default;
    virtual bool isProcessing() const { return !_ModelMorph.empty(); }
    virtual bool isAnimating() const { return !_ModelMorph.empty(); }
    virtual void Init() {}

    // Holds the command (now playing) unless one is already held under that name.
    void addMorph(const std::string& name, std::shared_ptr<PlayMorphCmd> cmd);
    void _UpdateMorph(float deltaTime);
    // Drops every command; their weights stay where they are.
    void _clear() { _ModelMorph.clear(); }

    const std::map<std::string, std::shared_ptr<PlayMorphCmd>>& commands() const { return _ModelMorph; }

private:
    std::map<std::string, std::shared_ptr<PlayMorphCmd>> _ModelMorph;
};

}  // namespace avm
