// The first steps of every frame's drawing, which orv::App::draw takes and the game's window
// tests take before they draw the arena's parts the way a frame does.
#pragma once

class Game;

namespace orv {

// The whole render state a frame starts from, since nothing carries over between frames: filled
// polygons (lines while the Game's `wireframe` is set), vertical sync, straight-alpha blending,
// the depth test, back faces removed; then the clear to grey, depth buffer included.
void beginFrame(const Game& game);

// The window's scene viewport and the game camera's projection and view.
void loadSceneView(const Game& game);

}  // namespace orv
