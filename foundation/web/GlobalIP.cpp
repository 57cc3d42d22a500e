/*
 * Rewrites the endpoint fields through one macro list, so an endpoint added there is joined and
 * cleared without further code here.
 */
#include "foundation/web/GlobalIP.h"

namespace avm {

void GlobalIP::SetDynamicService(const std::string& _ip) {
    NETWORK_IP = _ip;
#define AVM_GLOBALIP_JOIN(name, path) name = _ip + path;
    AVM_GLOBALIP_ENDPOINTS(AVM_GLOBALIP_JOIN)
#undef AVM_GLOBALIP_JOIN
}

void GlobalIP::resetIPData() {
    NETWORK_IP.clear();
#define AVM_GLOBALIP_CLEAR(name, path) name.clear();
    AVM_GLOBALIP_ENDPOINTS(AVM_GLOBALIP_CLEAR)
#undef AVM_GLOBALIP_CLEAR
}

}  // namespace avm
