#pragma once
namespace avm {
// Registers the showcase scenes' component types by name for the scene files.
void registerShowcaseComponents();
}  // namespace avm
