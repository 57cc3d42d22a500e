#pragma once
// The resource pool: the component on the kept object "PoolManager" that the bridge makes at start-up.
// Its settings, downloads and bundle loading are added by the resource-pool files of this folder.
#include <string>

#include "engine/core/Behaviour.h"

namespace avm {

class PoolManger : public engine::Behaviour {
public:
    // Settings that other parts read and write.
    std::string CDNsiteName = "http://127.0.0.1:8750/cdn";  // the second resource site
    std::string EnvPath = "Android/Android_2024_1_29/Android/";
    std::string Token;  // the user token, sent by the request layer as "kp-token"

    // Start-up: set the pool up once the environment is known; true once the manifest is ready.
    void InitPoolManger();
    bool IsManifest() const { return m_bManifest; }

    bool m_bManifest = false;
};

}  // namespace avm
