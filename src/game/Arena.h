// The play field: the ship with its shots, the five targets, the striped floor plane and the two
// capture sounds. The capture command is the one action by which the player gains time.
#pragma once

#include <AL/al.h>

#include <deque>

#include "kit/gl/GlslProg.h"
#include "sound/SourcePool.h"

class Target;
namespace orv {
class ObjectData;
class Player;
}  // namespace orv

class Arena {
public:
    // Loads the capture sounds, then builds the player, the five targets, the floor's program
    // and the floor. Needs the window, the physics world, the audio context and the statistics
    // record; a resource or program that fails to load throws.
    Arena();
    // Deletes the targets in order, the player and the floor, then releases both source pools.
    // The sound buffers stay.
    ~Arena();
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    // Targets, then the player, then (during play only) the floor, which hides everything behind
    // the plane z = 0 except where nearer depth was already written.
    void draw();
    // One step of `dt` seconds for targets, player and floor, in every game state.
    void update(float dt);
    // A new round: the player is reset and every target gets a new delay; nothing moves.
    void reset();
    // The capture command, accepted at most once every 0.5 s (a command inside that time does
    // nothing at all). Every target within reach of a shot, flying or parked, rises out of the
    // plane and adds 3 s to the player's clock; the first shot in list order that reaches it
    // stops. A command that captures nothing plays the miss sound.
    void capture();

    orv::ObjectData* background = nullptr;  // owned; the floor plane at z = 0, 1000 by 500, no body
    orv::Player* player = nullptr;          // owned
    std::deque<Target*> targets;            // owned; five, in creation order, which every walk follows
    cinder::gl::GlslProg stripeProgram;     // the floor's broad stripes
    ALuint hitBuffer = 0;                   // a target captured; never deleted
    ALuint missBuffer = 0;                  // a command that captured nothing; never deleted
    SourcePool hitPool;                     // plays hitBuffer; one source from construction on
    SourcePool missPool;                    // plays missBuffer; one source from construction on
};
