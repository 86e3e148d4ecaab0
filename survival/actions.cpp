// Pure pieces of the wolf's actions: the bite cone, the carcass class and the
// truncation of the recorded whole numbers.
#include "survival/actions.h"

#include "survival/survival.h"

// True when the offset passes the bite search's range, in-front and cone tests.
bool BiteConeAccepts(Vector3 offset, Vector3 forward, float coneSquared, float limitSquared) {
    const float distanceSquared = offset.x * offset.x + offset.y * offset.y + offset.z * offset.z;
    if (distanceSquared > limitSquared || distanceSquared <= 0.0001f) return false;
    const float dot = offset.x * forward.x + offset.y * forward.y + offset.z * forward.z;
    if (dot <= 0.0f) return false;
    return !(coneSquared * distanceSquared > dot * dot);
}

// Human first, then Small and Medium by at-most comparisons, else Large.
uint32_t CarcassClassFor(bool human, int32_t maxHealth, int32_t smallMaxHealth,
                         int32_t mediumMaxHealth) {
    if (human) return kCarcassHuman;
    if (maxHealth <= 0) maxHealth = 100;
    if (maxHealth <= smallMaxHealth) return kCarcassSmall;
    if (maxHealth <= mediumMaxHealth) return kCarcassMedium;
    return kCarcassLarge;
}

int32_t TruncateForLog(float value) {
    if (!(value == value)) return 0;
    if (value >= 2147483520.0f) return 2147483520;
    if (value <= -2147483520.0f) return -2147483520;
    return static_cast<int32_t>(value);
}
