/*
 * Answers the player's capture by resetting the level's monsters and then telling the advert and
 * analytics services, in that order.
 */
#include "Game Flow/GameOverManager.h"

#include "Ads/AdsManager.h"
#include "Analytics/AnalyticManager.h"
#include "NPC/Monsters/Monster.h"
#include "platform/core/Fields.h"
#include "platform/scene/ComponentRegistry.h"

static const platform::RegisterComponent<GameOverManager> registration("GameOverManager");

platform::Ref<GameOverManager> GameOverManager::Instance;

void GameOverManager::DeclareFields(platform::FieldVisitor& f) {
  Script::DeclareFields(f);
  f("_monsters", _monsters);
}

// Callers reach the manager through Instance, which is null until this has run.
void GameOverManager::OnCreate() { Instance = this; }

void GameOverManager::OnPlayerCaptured() {
  for (const platform::Ref<Monster>& monster : _monsters) {
    // Entries can be empty references, so each is tested before the call.
    if (monster) monster->ResetBehaviourAndPosition();
  }
  if (AdsManager::Instance) AdsManager::Instance->ShowInterstitial(AdPlacement::MonsterCapturePlayer, nullptr);
  if (AnalyticManager::Instance) AnalyticManager::Instance->ReportPlayerCaptured();
}
