/*
 * Display names of the five game states, in value order.
 */
#include "game/GameState.h"

const char* const gameStateNames[5] = {"TITLE", "RULES", "PLAYING", "GAME_OVER", "CREDITS"};
