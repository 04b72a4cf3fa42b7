// The game's states, in the order of a session: title, rules, play, game over, credits.
#pragma once

#include <cstdint>

using GameState = std::int32_t;
constexpr GameState TITLE = 0;
constexpr GameState RULES = 1;
constexpr GameState PLAYING = 2;
constexpr GameState GAME_OVER = 3;
constexpr GameState CREDITS = 4;

// Display names, indexed by state.
extern const char* const gameStateNames[5];
