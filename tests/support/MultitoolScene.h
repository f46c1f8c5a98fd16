/*
 * Builds a multitool under a player object and keeps pointers to its parts, so a test can step
 * frames and read the tool's pose, the blade, the sounds and which objects show. AddMultitool
 * creates the tool's objects first and then wires them into the two controllers by field name, all
 * inside one scene build. The light attack and the scanner are given the same tool transform.
 * MultitoolScene supplies the scan effect template, the player and a frame time that turns the
 * configured durations into whole frames.
 */
#pragma once

#include <memory>
#include <string>

#include "Audio/SoundPlayer.h"
#include "Character/LightAttackController.h"
#include "Character/MultiToolShatters.h"
#include "Character/ScannerController.h"
#include "Multitool/Shatter.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/render/DepthOfField.h"
#include "platform/render/LensDistortion.h"
#include "platform/render/ScreenEffectProfile.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/ui/UiImage.h"
#include "support/BladeAngle.h"
#include "support/SceneFields.h"
#include "support/SceneFileTest.h"
#include "support/TweenFixture.h"

// Which effects the lens pulse's profile holds.
struct ProfileEffects {
  bool lens = true;
  bool depthOfField = true;
};

struct MultitoolSettings {
  // In seconds: at 1/8 s a frame, 1.0 is 8 frames and the 0.5 below is 4.
  float cooldownTime = 1.0f;
  float distortionAnimDuration = 0.5f;
  ProfileEffects effects = {};
};

// The player's multitool, built in code. The player carries the light attack and the scanner.
// Below it: the tool "Tool" at rest at its origin (with the blade group "Blades" and one blade),
// the recoil marker at (0, 0, -1) turned 40°
// about y, the raised marker at (0, 1, 0), the scan spawn point, and the effect, light, meter,
// screen, camera and sound objects. Sounds play through their own looping sources.
// The attack: recoil 2 frames in and 4 back, light 2 frames, cooldown 8 frames, lens pulse 4
// frames from (10, 2) towards (50, 6). The scanner moves 2 units a second: the raise, 4 frames.
struct MultitoolRig {
  // Builds the multitool onto `player`, inside a scene build, with a new profile holding the
  // effects asked for, both switched off.
  void AddMultitool(platform::Engine& e, platform::SceneObject& player, const platform::ObjectTemplate& scanFx,
                    const MultitoolSettings& settings = {}) {
    // The rig owns the profile while the attack gets a bare pointer to it, so the rig must outlive
    // the scene's use of it; a second call on the same rig would destroy the profile the first
    // attack still points to.
    profile = std::make_unique<platform::ScreenEffectProfile>("Profile");
    lens = settings.effects.lens ? &profile->Add<platform::LensDistortion>() : nullptr;
    depthOfField = settings.effects.depthOfField ? &profile->Add<platform::DepthOfField>() : nullptr;
    // The casts give both pointers one type, as the braced list needs, and keep a null pointer
    // null for the check below.
    for (platform::ScreenEffect* effect : {static_cast<platform::ScreenEffect*>(lens),
                                           static_cast<platform::ScreenEffect*>(depthOfField)}) {
      if (effect) effect->SetActive(false);
    }
    platform::Transform* root = &player.GetTransform();
    tool = &e.CreateObject("Tool", root).GetTransform();
    platform::SceneObject& blades = e.CreateObject("Blades", tool);
    group = &blades.AddComponent<MultiToolShatters>();
    // Fields can be set after AddComponent because creation and enable hooks wait until the whole
    // build is done.
    SetField(*group, "_idleAngle", 30.0f);
    // At 1/8 s a frame this is 4 frames; the delay, timeout and release below are 2, 8 and 2.
    SetField(*group, "_idleAnimTime", 0.5f);
    SetField(*group, "_shatterIdleEnableDelay", 0.25f);
    SetField(*group, "_idleEnableTimeout", 1.0f);
    SetField(*group, "_releaseAnimTime", 0.25f);
    blade = &e.CreateObject("Blade", &blades.GetTransform()).AddComponent<Shatter>();
    platform::Transform& recoil = e.CreateObject("Recoil Holder", root).GetTransform();
    recoil.SetLocalPosition(platform::Vector3(0.0f, 0.0f, -1.0f));
    recoil.SetLocalRotation(platform::EulerRotation(platform::Vector3(0.0f, 40.0f, 0.0f)));
    platform::Transform& raised = e.CreateObject("Raised Holder", root).GetTransform();
    raised.SetLocalPosition(platform::Vector3(0.0f, 1.0f, 0.0f));
    spawn = &e.CreateObject("Scan Spawn", root).GetTransform();
    light = &Inactive(e, "Light", root);
    smoke = &Inactive(e, "Smoke", root);
    sparkle = &Inactive(e, "Sparkle", root);
    // Left active, unlike the light, smoke and sparkle, so it shows until something switches it
    // off.
    charge = &e.CreateObject("Charge", root);
    meter = &e.CreateObject("Meter", root).AddComponent<platform::UiImage>();
    screen = &Inactive(e, "Scanner Screen", root);
    scannerCamera = &Inactive(e, "Scanner Camera", root);
    playerLight = &e.CreateObject("Player Light", root);
    attackSound = &Sound(e, "Attack Sound", root);
    chargeSound = &Sound(e, "Charge Sound", root);
    loopSound = &Sound(e, "Loop Sound", root);

    attack = &player.AddComponent<LightAttackController>();
    SetField(*attack, "_shatters", group);
    SetField(*attack, "_multiToolTransform", tool);
    SetField(*attack, "_multiToolRecoilPositionHolder", &recoil);
    SetField(*attack, "_recoilInTime", 0.25f);
    SetField(*attack, "_recoilOutTime", 0.5f);
    SetField(*attack, "_lightObject", light);
    SetField(*attack, "_cooldownTime", settings.cooldownTime);
    SetField(*attack, "_postProcessVolumeProfile", profile.get());
    SetField(*attack, "_lightDuration", 0.25f);
    SetField(*attack, "_distortionAnimDuration", settings.distortionAnimDuration);
    // In this vector and the next, x is the start and y the end: the pulse's (10, 2) and (50, 6)
    // take one number from each.
    SetField(*attack, "_distortionAnimationLimits", platform::Vector2(10.0f, 50.0f));
    SetField(*attack, "_dofAnimationLimits", platform::Vector2(2.0f, 6.0f));
    SetField(*attack, "_scanSpawnPoint", spawn);
    SetField(*attack, "_scanFxPrefab", &scanFx);
    SetField(*attack, "_attackSound", attackSound);
    SetField(*attack, "_chargeSound", chargeSound);
    SetField(*attack, "_cooldownSlider", meter);
    SetField(*attack, "_smokeFx", smoke);
    SetField(*attack, "_sparkleFx", sparkle);
    SetField(*attack, "_chargeFx", charge);

    scanner = &player.AddComponent<ScannerController>();
    // The raised marker is 1 unit up, so the way takes 1 / 2 = 0.5 s, or 4 frames; moving the
    // marker or changing the speed changes that count.
    SetField(*scanner, "_multiToolSwitchAnimSpeed", 2.0f);
    SetField(*scanner, "_scannerScreen", screen);
    SetField(*scanner, "_scannerCamera", scannerCamera);
    SetField(*scanner, "_playerLightSource", playerLight);
    SetField(*scanner, "_multiToolTransform", tool);
    SetField(*scanner, "_multiToolOnPositionHolder", &raised);
    SetField(*scanner, "_scannerLoopSound", loopSound);
  }

  // The clip loops, so this stays true until something stops the source; the lookup relies on
  // Sound having put the source on the same object as the sound player.
  bool Playing(const SoundPlayer& sound) const { return sound.Owner().Find<platform::SoundSource>()->IsPlaying(); }
  // 0 at rest, 1 at the raised marker.
  float ToolHeight() const { return tool->LocalPosition().y; }
  // 0 at rest, -1 at the recoil marker.
  float ToolDepth() const { return tool->LocalPosition().z; }
  // The tool's turn about y, in degrees.
  float ToolTurn() const { return platform::EulerAngles(tool->LocalRotation()).y; }
  float BladeTurn() const { return BladeAngle(blade->OwnTransform().LocalRotation()); }
  bool Shows(const platform::SceneObject& object) const { return object.ActiveSelf(); }

  std::unique_ptr<platform::ScreenEffectProfile> profile;
  // Points into the profile, so it is valid only as long as the profile is; null when the effect
  // was left out.
  platform::LensDistortion* lens = nullptr;
  platform::DepthOfField* depthOfField = nullptr;
  platform::Transform* tool = nullptr;
  platform::Transform* spawn = nullptr;
  MultiToolShatters* group = nullptr;
  Shatter* blade = nullptr;
  platform::SceneObject* light = nullptr;
  platform::SceneObject* smoke = nullptr;
  platform::SceneObject* sparkle = nullptr;
  platform::SceneObject* charge = nullptr;
  platform::UiImage* meter = nullptr;
  platform::SceneObject* screen = nullptr;
  platform::SceneObject* scannerCamera = nullptr;
  platform::SceneObject* playerLight = nullptr;
  SoundPlayer* attackSound = nullptr;
  SoundPlayer* chargeSound = nullptr;
  SoundPlayer* loopSound = nullptr;
  LightAttackController* attack = nullptr;
  ScannerController* scanner = nullptr;

 private:
  // Switches the object off during the build, so it is already inactive when the enable hooks run.
  static platform::SceneObject& Inactive(platform::Engine& e, const char* name, platform::Transform* parent) {
    platform::SceneObject& object = e.CreateObject(name, parent);
    object.SetActive(false);
    return object;
  }

  SoundPlayer& Sound(platform::Engine& e, const char* name, platform::Transform* parent) {
    platform::SceneObject& object = e.CreateObject(name, parent);
    auto& source = object.AddComponent<platform::SoundSource>();
    source.SetClip(clip.get());
    source.SetLoop(true);
    // Off, so that nothing is heard, and Playing stays false, until the sound is asked for.
    source.SetPlayOnAwake(false);
    auto& sound = object.AddComponent<SoundPlayer>();
    SetField(sound, "_customSource", &source);
    return sound;
  }

  // Shared by the three sources as a bare pointer, so it has to live as long as they use it.
  std::unique_ptr<platform::SoundClip> clip = platform::SoundClip::Silent("Hum", 100, 100000);
};

// The multitool on "Player", alone in a scene read from tests/data, with frames of 1/8 s.
class MultitoolScene : public SceneFileTest, protected MultitoolRig {
 protected:
  // A power of two, exact in binary, so adding up frame times does not drift: 8 frames make
  // exactly 1 s.
  static constexpr float kFrame = 0.125f;

  void BuildMultitool(MultitoolSettings settings = {}) {
    const platform::ObjectTemplate& scanFx = Store().Load<platform::ObjectTemplate>("Assets/Templates/ScanFx.template");
    Build([&](platform::Engine& e) {
      player = &e.CreateObject("Player");
      AddMultitool(e, *player, scanFx, settings);
    });
  }

  // Hides the base version, whose default of 0.1 s would break the frame counts given above.
  void Frames(int count) { EngineTest::Frames(count, kFrame); }

  platform::SceneObject* player = nullptr;
};
