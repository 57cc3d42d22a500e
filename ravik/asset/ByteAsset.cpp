/*
 * Releases the shared object asset once per handle: disposed_ lets through the first of Dispose
 * and the destructor, and the destructor logs an error when the release falls to it.
 */
#include "ravik/asset/ByteAsset.h"

#include "ravik/runtime/Debugger.h"

namespace ravik {

ByteAsset::~ByteAsset() {
    if (disposed_.exchange(true)) return;
    Debugger::LogError("byte asset passivity dispose->{0}^{1}", objectAsset_->GetPlatform(), objectAsset_->GetName());
    objectAsset_->Dispose(false);
}

void ByteAsset::Dispose(bool force) {
    if (disposed_.exchange(true)) return;
    objectAsset_->Dispose(force);
}

}  // namespace ravik
