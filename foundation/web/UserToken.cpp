/*
 * Reads the token from the pool singleton at each call, empty without a pool.
 */
#include "foundation/web/UserToken.h"

#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"

namespace avm {

std::string CurrentUserToken() {
    auto pool = Singleton<PoolManger>::Instance();
    return pool ? pool->Token : std::string();
}

}  // namespace avm
