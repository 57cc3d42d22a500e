/*
 * Holds the playing flag as one atomic, so threads can read it without a lock; it can be set again
 * after a quit.
 */
#include "ravik/runtime/Global.h"

#include <atomic>

namespace ravik {

namespace {
std::atomic<bool> applicationPlaying{false};
}  // namespace

bool Global::ApplicationPlaying() { return applicationPlaying.load(); }
void Global::SetApplicationPlaying() { applicationPlaying.store(true); }
void Global::SetApplicationQuit() { applicationPlaying.store(false); }

}  // namespace ravik
