#include "game/ChargeStep.h"

#include <cmath>

namespace orv {

namespace {
constexpr double chargeRate = 3e-5;        // charge per step, up while held, down while decaying
constexpr double decayThreshold = 0.01;    // released above this, the charge decays first
}  // namespace

ChargeStep stepCharge(float charge, float chargePhase, bool charging) {
    bool playsSound = false;
    if (charging) {
        if (charge < chargeLimit) charge = static_cast<float>(charge + chargeRate);
        chargePhase += charge;
        playsSound = chargePhase >= halfTurn;
        chargePhase = std::fmod(chargePhase, halfTurn);
    } else if (charge > decayThreshold) {
        charge = static_cast<float>(charge - chargeRate);
        chargePhase += charge;  // may run past several half turns; the settling takes the remainder
    } else {
        playsSound = chargePhase >= halfTurn;
        chargePhase = std::fmod(chargePhase, halfTurn);
        if (chargePhase + charge < halfTurn) {
            chargePhase += charge;
        } else {
            charge = 0;
            chargePhase = 0;
        }
    }
    return {charge, chargePhase, playsSound};
}

}  // namespace orv
