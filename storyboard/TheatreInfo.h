#pragma once
// The storyboard scene's record of the current user, role and theatre (Singleton<TheatreInfo>). The start-up
// requests fill it from the set-up's carried data and the theatre or person reply; the editor names the role.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "storyboard/StartupRecords.h"

namespace avm {

class TheatreInfo : public engine::Behaviour {
public:
    std::vector<TheatreData_Data_Roles> roles;
    std::int64_t modelID = 0;  // roleSort of the user's own role; 1 outside the room mode
    std::string modelName;
    std::string theatreID;
    std::string userID;
    std::string fileUrl;
    std::string scale;
    std::int64_t personModelId = 0;
    std::int64_t envModelId = 0;
    std::string lineNo;
};

}  // namespace avm
