/*
 * Forwards each size query or change to the current engine, so nothing is stored here.
 */
#include "engine/core/Screen.h"

#include "engine/core/Engine.h"

namespace engine {

int Screen::width() { return Engine::current().screenWidth(); }
int Screen::height() { return Engine::current().screenHeight(); }
void Screen::setSize(int width, int height) { Engine::current().setScreenSize(width, height); }

}  // namespace engine
