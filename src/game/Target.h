// One of the five red cubes that cross the arena: it enters at a random point of the rim, drifts
// along a chord passing 14 units from the centre while it spins, leaves on the far side and waits
// a random delay before entering again elsewhere. A black marker ring centred on the arena centre
// points toward it and grows with its distance; cube and marker fade out near the rim.
#pragma once

#include "kit/gl/GlslProg.h"

namespace orv {
class ObjectData;
}

class Target {
public:
    // Builds the cube (its body at rest outside the arena, colliding with nothing), the marker,
    // the stripe program and the first delay. Needs the physics world, the GL context and the
    // statistics record.
    Target();
    ~Target();  // deletes the cube with its body, then the marker; then the program goes
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    // Draws the striped cube, then the marker, while the target is in the arena.
    void draw();
    // One step of `dt` seconds: marker pose and fade from the cube's last position, the in-arena
    // test, the cube's and marker's updates, then the delay and the respawn.
    void update(float dt);
    // Puts the cube on the rim at the start of a new random chord, moving and spinning.
    void respawn();

    orv::ObjectData* cube;                  // owned; the drifting cube with its physics body
    bool inArena = false;                   // from the last update's test; drawn only while set
    orv::ObjectData* marker;                // owned; no body; stays at the origin
    cinder::gl::GlslProg stripeProgram;     // the cube's fine, fast stripes
    float respawnDelay;                     // seconds left before a waiting target enters again
};

// A new delay in [0, 8] seconds from the C library's generator; 0 and 8 both occur.
float randomRespawnDelay();
