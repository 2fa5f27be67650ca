#include "src/ui/InputManager.h"

// The input manager's dispatch arrives with the menu and input framework; its state is in the header.
