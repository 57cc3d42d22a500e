/*
 * Requests the object-store settings and shares out the reply: PutObjectSample receives bucket and
 * endpoint, the resource pool receives the site name.
 */
#include "foundation/web/OssConfig.h"

#include <string>

#include "engine/base/Log.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "foundation/web/CallServer.h"
#include "foundation/web/GlobalIP.h"
#include "foundation/web/PutObjectSample.h"
#include "foundation/web/WebRecords.h"

namespace avm {

engine::Routine fetchOssConfig() {
    auto ip = Singleton<GlobalIP>::Instance();
    // The address is read at this call, so SetDynamicService must have run before, or only the
    // bare path is requested. The empty id appends nothing.
    return CallServer::NotTokenWebRequestInt(ip ? ip->getOssConfig : std::string(), std::string(),
                                             [](const std::string& reply) {
        try {
            auto msg = JsonTool::Deserialize<GetOssConfigMsg>(reply);
            if (!msg) return;
            PutObjectSample::InitOss(msg->data.bucketName, msg->data.endpoint);
            if (auto pool = Singleton<PoolManger>::Instance()) pool->CDNsiteName = msg->data.siteName;
        } catch (const std::exception& e) {
            engine::Log::warning(std::string("getOssConfig: ") + e.what());
        }
    });
}

}  // namespace avm
