// An expanding ring fired by the player: a translucent white disc moved by a physics sphere, with a
// black ring child that follows it, and a life that counts down. The player owns a fixed pool of
// shots, sets `size` from each live shot's age and parks a shot when its life has run out.
#pragma once

#include "game/ObjectData.h"

namespace orv {

class Shot : public ObjectData {
public:
    // A live shot (`life` = `maxLife`) at (0, 0, 0.01) with its body already in the physics world
    // (radius 1, mass 1, colliding with nothing in use) and its ring at scale (0, 0, 1). Needs the
    // physics world and the statistics record; a mesh that fails to load throws.
    explicit Shot(float maxLife);
    ~Shot() override;  // deletes the ring, then the disc and the body

    // The ring, then the disc.
    void draw() override;
    // Scale from `size`, life spent, pose read from the body; then the ring takes the shot's
    // scale, position and rotation and is updated itself.
    void update(float dt) override;

    float maxLife;  // seconds; the life a fired shot gets
    float life;     // seconds left; counts down without a floor, the shot is free once it is <= 0
    float size = 0;  // x and y scale of the disc and its ring, applied by the next update
    ObjectData* ring;  // owned; no body

private:
    // The body is built before the disc's mesh is loaded.
    Shot(float maxLife, PhysicsBody* body);
};

}  // namespace orv
