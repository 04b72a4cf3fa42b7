// The ship's charge as a pure step: while the fire control is held the charge grows by a fixed
// amount each step up to its limit, and the spin phase of the ship's black part advances by the
// charge, taken modulo a half turn (the part looks the same after half a turn). Released, a charge
// above 0.01 first decays silently; a small one then lets the phase run on to the next half-turn
// position, where both come to rest at 0. The charge sound marks every completed half turn except
// during the decay.
#pragma once

namespace orv {

constexpr float chargeLimit = 0.03f;  // the charge grows while below this; peaks at 0.0300299
constexpr float halfTurn = 3.1415927f;  // radians, single precision

struct ChargeStep {
    float charge;       // the shot's strength; 0 at rest, at most 0.0300299
    float chargePhase;  // radians; in [0, halfTurn) except during the decay
    bool playsSound;    // the charge sound plays on this step
};

// One fixed step from (charge, chargePhase). The step of 3e-5 is applied in double precision and
// rounded to single; the decay threshold 0.01 is compared in double precision.
ChargeStep stepCharge(float charge, float chargePhase, bool charging);

}  // namespace orv
