// The engine reaching up into the game: the check must report this line.
#pragma once
#include "board/bottle.h"
