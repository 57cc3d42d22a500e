/*
 * Starts a routine on the shared host object, or drops it without one.
 */
#include "avatar_editor/EditorRequests.h"

#include <utility>

#include "foundation/common/Singleton.h"

namespace avm {

void EditorRequests::Run(engine::Routine routine) {
    if (auto host = Singleton<EditorRequests>::Instance()) host->StartCoroutine(std::move(routine));
}

}  // namespace avm
