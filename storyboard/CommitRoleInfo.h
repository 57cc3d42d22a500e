#pragma once
// The room mode's script commit (Singleton<CommitRoleInfo>): once the host has uploaded the exported video, the
// finished script, the video's address and the role's data go to the web API; success ends the editing with
// 3010. A commit that fails (on the network or with an error code) keeps the export cover up with the
// re-upload button, which commits the same address again.
//
//   Singleton<CommitRoleInfo>::Instance()->CommitData(ossUrl);
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/json/Record.h"

namespace avm {

// The commit request's body, keys in this order.
struct ExportDataToJava {
    std::string content;  // RoleData JSON of the edited shots
    std::string fileUrl;
    std::int64_t personModelId = 0;
    std::int64_t roleSort = 0;
    std::string scale;
    std::string scriptCover;
    std::int64_t theatreId = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    int videoHaveWords = 0;
    int videoHaveHumanVoice = 0;
};
AVM_RECORD(ExportDataToJava, content, fileUrl, personModelId, roleSort, scale, scriptCover, theatreId, screenWidth,
           screenHeight, videoHaveWords, videoHaveHumanVoice)

class CommitRoleInfo : public engine::Behaviour {
public:
    // The script's cover picture (a setting).
    static inline std::string linesOSSUrl = "https://sample-bucket.localhost:8750/images/script/cover.png";

    void CommitData(const std::string& url);
    // Drops a commit on its way (the storyboard's reset).
    void cancel() { StopAllCoroutines(); }

private:
    void onReply(const std::string& url, const std::string& reply);
    void onFailure(const std::string& url);
};

}  // namespace avm
