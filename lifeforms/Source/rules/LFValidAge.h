// What the participant-age test and its message share: the product limits of the participant and the counts of
// children and additional insureds, so that a message states the bounds its test applied.
#pragma once

#include "LFValid.h"

namespace lfvalid {

struct AgeLimits {
  int lo = 0, hi = 99;
};

// The issue ages of a plan in a province; the bounds left as they are when the limits do not answer.
void PlanLimits(int plan, int province, AgeLimits& limits, bool profile, const GLFValidator& v);
// The owner ages of a province, where they are tighter.
void OwnerLimits(int province, AgeLimits& limits);
// The message id of a refused count of other insureds for an other insured of age a (17137 children, 17138
// additional insureds), 0 when the count is allowed. Adding one, or one editing moves into the group, may join
// at most 3 others; one edited within its group is one of at most 5.
int CountRefusal(GLFValidator& v, int age);

}  // namespace lfvalid
