#include "foundation/pool/PoolManger.h"

namespace avm {

// The set-up sequence (settings text, local record, build time, manifest) comes with the pool's own files.
void PoolManger::InitPoolManger() {}

}  // namespace avm
