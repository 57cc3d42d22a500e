#pragma once
// The process-wide holder of the expression configurations of MMD-format models, on the kept object
// "TavioMorphManager" that the host bridge makes:
//   "config/MorphJson"   expressions as timed morph steps (models of physical version 1)
//   "config/MorphConfig" expression name -> animator state of the expression layer (version 2), as
//                        segments "name/value;..."
// Both are read when the manager starts and never change afterwards.
#include <map>
#include <string>
#include <vector>

#include "avatar/morph/MorphRecords.h"
#include "engine/core/Behaviour.h"

namespace avm {

class TavioMorphManager : public engine::Behaviour {
public:
    // Registers the class under its type name, so the bridge's set-up attaches it (idempotent).
    static void Register();

    void Start() override;

    // A missing, empty or malformed text leaves the map empty. The first definition of a name wins.
    void InitData(const std::string& jsonData);
    // A later segment of the same name replaces the earlier value; every value is listed in file order.
    void InitData2(const std::string& data);

    // The definition of that name, or null.
    const PlayMorphInfo* getMorph(const std::string& name) const;
    // The animator state for that name, or "".
    std::string getMorph2(const std::string& name) const;
    // The value at that position of the configuration's list; 0 to getMorph3Count() - 1.
    const std::string& getMorph3(int index) const { return _morphdata3.at(static_cast<size_t>(index)); }
    int getMorph3Count() const { return static_cast<int>(_morphdata3.size()); }

private:
    std::map<std::string, PlayMorphInfo> _morphdata;
    std::map<std::string, std::string> _morphdata2;
    std::vector<std::string> _morphdata3;
};

}  // namespace avm
