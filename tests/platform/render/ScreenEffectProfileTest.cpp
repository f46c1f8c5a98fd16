/*
 * Checks that a screen effect profile keeps its effects by type, returning null for a kind it was
 * not given.
 */
#include <gtest/gtest.h>

#include "platform/render/ChromaticAberration.h"
#include "platform/render/DepthOfField.h"
#include "platform/render/LensDistortion.h"
#include "platform/render/ScreenEffectProfile.h"

using platform::ChromaticAberration;
using platform::DepthOfField;
using platform::LensDistortion;
using platform::ScreenEffectProfile;

namespace {

TEST(ScreenEffectProfile, LooksItsEffectsUpByKindAndHasNoneItWasNotGiven) {
  ScreenEffectProfile profile("Scan");
  LensDistortion& lens = profile.Add<LensDistortion>();
  EXPECT_EQ(profile.Find<LensDistortion>(), &lens);
  EXPECT_EQ(profile.Find<DepthOfField>(), nullptr);
  EXPECT_EQ(profile.Find<ChromaticAberration>(), nullptr);
  // Adding a kind again hands back the existing effect, so references obtained earlier stay the
  // ones in use.
  EXPECT_EQ(&profile.Add<LensDistortion>(), &lens) << "one effect per kind";
  EXPECT_TRUE(lens.IsActive()) << "an effect given to a profile starts on";
}

}  // namespace
