#pragma once
// The panels' share of the editor core's resets, for the core to call:
//
//   editorPanels::plotStarted(role.personModelEmojiList);   // initPlot, for the user's role
//   editorPanels::selectionReset();    // a shot was selected, added or replayed
//   editorPanels::storyboardReset();   // the storyboard reset (the director's ResetAll)
#include <string>
#include <vector>

namespace avm::editorPanels {

// The role's expression list is built (its first expression counts as chosen) and the purchased backpack is
// fetched.
void plotStarted(const std::vector<std::string>& roleEmojis);

// No sticker, expression, foreground, background, camera move or action shows as chosen; the shots keep theirs.
void selectionReset();
// The sticker buttons, the task, recent and hot items and the second tag level go; the prop history is written.
void storyboardReset();

}  // namespace avm::editorPanels
