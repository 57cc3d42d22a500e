#pragma once
// Web requests of the editor's panels run on one always-active object of the scene ("Singleton_EditorRequests"),
// not on the panels: a panel's component sits on the panel's own object, and hiding the panel would end a
// request on its way (a colour save, the preset list). The requests end with the scene.
//
//   EditorRequests::Run(CallServer::TokenGetWebRequest(url, query, [self](const std::string& r) { ... }));
#include "engine/core/Behaviour.h"
#include "engine/time/Routine.h"

namespace avm {

class EditorRequests : public engine::Behaviour {
public:
    static void Run(engine::Routine routine);
};

}  // namespace avm
