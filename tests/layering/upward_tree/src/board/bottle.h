// The game including the engine, as it may: the check must pass this one.
#pragma once
#include "engine/log.h"
