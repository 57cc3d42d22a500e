#pragma once
// The panels' share of the editor core's resets, for the core to call:
//
//   editorPanels::selectionReset();    // a shot was selected, added or replayed
//   editorPanels::storyboardReset();   // the storyboard reset (the director's ResetAll)
namespace avm::editorPanels {

// No sticker, expression, foreground, background, camera move or action shows as chosen; the shots keep theirs.
void selectionReset();
// The sticker buttons, the task, recent and hot items and the second tag level go; the prop history is written.
void storyboardReset();

}  // namespace avm::editorPanels
