/*
 * Builds a level's interface in code for tests and keeps pointers to its parts. LoadLevel stores
 * the wanted shape and registers BuildLevel as a scene; loading that scene creates the player,
 * camera, canvas, menu and game panel anew and sets the pointers. Objects are created first and
 * then joined by setting the scripts' fields by name, as a scene file would. Probes on the game
 * start objects write what they saw on being enabled into the fixture's journal.
 */
#pragma once

#include <string>
#include <vector>

#include "Character/Character.h"
#include "Int Objects/Object dummy view/ObjectsViewManager.h"
#include "UI/DialogueViewUI.h"
#include "UI/Inventory/InventoryBlockUI.h"
#include "UI/Inventory/InventoryItemUI.h"
#include "UI/Panels/GamePanel.h"
#include "UI/Panels/MenuPanel.h"
#include "UI/UIManager.h"
#include "UI/World Markers/WorldMarkersController.h"
#include "UI/World Markers/WorldSpaceMarker.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiRichText.h"
#include "support/EngineTest.h"
#include "support/SceneFields.h"

// Notes when it becomes enabled, with the time scale and the panels' states at that moment.
class ActivationProbe : public platform::Script {
 public:
  // The pointers are not owned and OnEnabled uses them directly, so all three must be set before
  // the object is first activated.
  Journal* journal = nullptr;
  const platform::SceneObject* menu = nullptr;
  const platform::SceneObject* gamePanel = nullptr;

 protected:
  void OnEnabled() override {
    // std::to_string prints six decimals, so an entry reads "Start Object 1 on: time scale
    // 1.000000, menu hidden, panel shown".
    journal->Add(Owner().Name() + " on: time scale " + std::to_string(platform::Time::TimeScale()) +
                 (menu->ActiveSelf() ? ", menu shown" : ", menu hidden") +
                 (gamePanel->ActiveSelf() ? ", panel shown" : ", panel hidden"));
  }
};

// One marker look as the scene gives it.
struct MarkerLook {
  WorldMarkerType type;
  platform::Sprite* icon;
  platform::Color color;
  float scale;
};

// A look record filled through its field declaration, as the scene loader would fill it. A scale
// of 0 leaves the record's own starting value.
inline WorldMarkerInfo MakeLook(const MarkerLook& look) {
  // DeclareFields hands over each field with its name, and Visit writes the matching value. Enum
  // and reference fields are written through functions that the field carries, colour and scale
  // straight through a pointer.
  class Filler final : public platform::FieldVisitor {
   public:
    explicit Filler(const MarkerLook& l) : look_(l) {}
    void Visit(const char* name, platform::FieldRef field) override {
      const std::string n = name;
      if (n == "_markerType") {
        auto& e = std::get<platform::EnumField>(field.value);
        e.set(e.value, static_cast<int>(look_.type));
      } else if (n == "_iconSprite") {
        auto& r = std::get<platform::RefField>(field.value);
        // A refused sprite fails the test and leaves Visit at once; ASSERT_TRUE can be used here
        // because Visit returns void.
        ASSERT_TRUE(r.assign(r.ref, look_.icon));
      } else if (n == "_color") {
        *std::get<platform::Vector4*>(field.value) = look_.color;
      } else if (n == "_scale") {
        // The default level uses both cases: 0.0f for DefaultTarget writes nothing, 0.4f for
        // SmallTarget replaces the starting value.
        if (look_.scale > 0.0f) *std::get<float*>(field.value) = look_.scale;
      } else {
        // A field added to the record but not handled above fails the test instead of silently
        // keeping its default.
        ADD_FAILURE() << "unexpected look field " << n;
      }
    }

   private:
    // Only a reference: the filler is a local of MakeLook and ends before the look it reads.
    const MarkerLook& look_;
  };
  WorldMarkerInfo info;
  Filler filler(look);
  info.DeclareFields(filler);
  return info;
}

// Sets the looks as one list in the order given, so pass every look the controller should have,
// not just an additional one.
inline void SetMarkerLooks(WorldMarkersController& controller, const std::vector<MarkerLook>& looks) {
  std::vector<WorldMarkerInfo> infos;
  for (const MarkerLook& look : looks) infos.push_back(MakeLook(look));
  SetField(controller, "_markersInfo", infos);
}

// What a level's interface is made of; the counts are the sizes of the pools and lists.
struct UiLevelShape {
  // The three counts are plain loop bounds, so 0 builds none of that part.
  int slots = 4;
  int markers = 3;
  int gameStartObjects = 2;
  // Applies to the game panel's own object; the interaction button, the object name and the
  // inventory panel start inactive either way.
  bool gamePanelActive = false;
};

// A level built in code as a scene of the build list, so that it can be reloaded: the player, the
// main camera, the canvas with the manager, the menu with its start button, and the game panel
// with every part it holds. The pointers below name the parts of the level loaded last.
class UiLevelTest : public EngineTest {
 protected:
  // The canvas is twice the pixel size on both axes (1600 / 800 and 1200 / 600), so mixing up the
  // two units shows as a factor of 2.
  static constexpr float kCanvasWidth = 1600.0f;
  static constexpr float kCanvasHeight = 1200.0f;
  static constexpr int kPixelWidth = 800;
  static constexpr int kPixelHeight = 600;

  // The shape is stored first because BuildLevel reads it, also when a test reloads the scene. The
  // builder captures `this`, so it can only run while the fixture lives.
  void LoadLevel(UiLevelShape shape = {}) {
    shape_ = shape;
    engine.RegisterScene("Level", [this](platform::Engine& e) { BuildLevel(e); });
    // Loads by position in the build list, not by name, so "Level" must be the first scene
    // registered.
    engine.LoadSceneNow(0);
  }

  // Presses the start button between frames, as the input phase would.
  void PressStart() { ASSERT_TRUE(startButton->Press()); }

  platform::UiButton& Button(platform::Engine& e, const std::string& name, platform::Transform& parent) {
    return e.CreateObject(name, &parent).AddComponent<platform::UiButton>();
  }

  void BuildLevel(platform::Engine& e) {
    // After a reload the lists still point at the previous level's objects. Without this, the new
    // parts would be appended to them, and `markers` would hold 6 entries instead of 3.
    Clear();
    player = &e.CreateObject("Player");
    auto& hands = e.CreateObject("Hands", &player->GetTransform());
    character = &player->AddComponent<Character>();
    SetField(player->AddComponent<ObjectsViewManager>(), "_viewsHolder", &hands.GetTransform());

    camera = &e.CreateObject("Main Camera").AddComponent<platform::Camera>();
    camera->SetMain(true);
    camera->SetPixelSize(kPixelWidth, kPixelHeight);
    // Half of 90 degrees has a tangent of 1, so along the axis this angle is measured on, a point
    // as far off centre as it is deep lies on the edge of the view.
    camera->SetFieldOfView(90.0f);

    canvas = &e.CreateObject("Canvas");
    canvas->AddComponent<platform::UiRect>().SetSize({kCanvasWidth, kCanvasHeight});
    auto& mainCanvas = canvas->AddComponent<platform::UiCanvas>();
    manager = &canvas->AddComponent<UIManager>();
    platform::Transform& root = canvas->GetTransform();

    menuObject = &e.CreateObject("Menu", &root);
    menu = &menuObject->AddComponent<MenuPanel>();
    startButton = &Button(e, "Start", menuObject->GetTransform());
    SetField(*menu, "_startButton", startButton);

    gamePanelObject = &e.CreateObject("Game Panel", &root);
    // Set before GamePanel is added, so with the default shape the script and all its parts are
    // created under an inactive object.
    gamePanelObject->SetActive(shape_.gamePanelActive);
    gamePanel = &gamePanelObject->AddComponent<GamePanel>();
    BuildGamePanel(e, gamePanelObject->GetTransform());

    for (int i = 0; i < shape_.gameStartObjects; ++i) {
      auto& object = e.CreateObject("Start Object " + std::to_string(i + 1));
      // Must come before the probe is added: on an active object OnEnabled could run while the
      // probe's pointers are still null.
      object.SetActive(false);
      auto& probe = object.AddComponent<ActivationProbe>();
      probe.journal = &journal;
      probe.menu = menuObject;
      probe.gamePanel = gamePanelObject;
      gameStartObjects.push_back(&object);
    }
    // Set only after the loop, when the list is complete.
    SetField(*gamePanel, "_gameStartObjects", gameStartObjects);

    // These strings must match the names the scripts declare, letter for letter: some begin with
    // an underscore, others, like these three, do not.
    SetField(*manager, "GamePanel", gamePanel);
    SetField(*manager, "MenuPanel", menu);
    SetField(*manager, "MainCanvas", &mainCanvas);
  }

  void BuildGamePanel(platform::Engine& e, platform::Transform& panel) {
    pauseButton = &Button(e, "Pause", panel);
    continueButton = &Button(e, "Continue", panel);
    interactionButton = &e.CreateObject("Interaction", &panel);
    interactionButton->SetActive(false);
    auto& nameObject = e.CreateObject("Object Name", &panel);
    nameObject.SetActive(false);
    objectNameText = &nameObject.AddComponent<platform::UiRichText>();
    auto& subtitles = e.CreateObject("Subtitles", &panel).AddComponent<DialogueViewUI>();
    // This call and the next set `markersController` and `inventoryBlock`, so they must run before
    // the fields below are set from those pointers.
    BuildMarkers(e, panel);
    BuildInventoryBar(e, panel);

    SetField(*gamePanel, "DialogueViewUI", &subtitles);
    SetField(*gamePanel, "MarkersController", markersController);
    SetField(*gamePanel, "_inventoryBlock", inventoryBlock);
    SetField(*gamePanel, "_interactionButton", interactionButton);
    SetField(*gamePanel, "_pauseButton", pauseButton);
    SetField(*gamePanel, "_continueButton", continueButton);
    SetField(*gamePanel, "_objectNameText", objectNameText);
  }

  void BuildMarkers(platform::Engine& e, platform::Transform& panel) {
    auto& holder = e.CreateObject("Markers", &panel);
    markersController = &holder.AddComponent<WorldMarkersController>();
    for (int i = 0; i < shape_.markers; ++i) {
      auto& object = e.CreateObject("Marker " + std::to_string(i + 1), &holder.GetTransform());
      object.AddComponent<platform::UiRect>().SetSize({40.0f, 20.0f});
      auto& marker = object.AddComponent<WorldSpaceMarker>();
      auto& view = e.CreateObject("View", &object.GetTransform());
      // Only the child view is switched off. The marker's own object stays active under the
      // holder, while its icon and distance text are hidden with the view.
      view.SetActive(false);
      auto& icon = e.CreateObject("Icon", &view.GetTransform()).AddComponent<platform::UiImage>();
      auto& distance = e.CreateObject("Distance", &view.GetTransform()).AddComponent<platform::UiRichText>();
      SetField(marker, "_view", &view);
      SetField(marker, "_iconImage", &icon);
      SetField(marker, "_distanceText", &distance);
      // The four lists grow together, so one index names the same marker in each: markerTexts[0]
      // is the text of "Marker 1".
      markers.push_back(&marker);
      markerViews.push_back(&view);
      markerIcons.push_back(&icon);
      markerTexts.push_back(&distance);
    }
    SetField(*markersController, "_markers", markers);
    // The two looks differ in icon, colour and scale, so a marker given the wrong one can be told
    // apart.
    SetMarkerLooks(*markersController, {{WorldMarkerType::DefaultTarget, &targetIcon, {1.0f, 0.0f, 0.0f, 1.0f}, 0.0f},
                                        {WorldMarkerType::SmallTarget, &smallIcon, {0.0f, 0.0f, 1.0f, 0.5f}, 0.4f}});
  }

  void BuildInventoryBar(platform::Engine& e, platform::Transform& panel) {
    auto& bar = e.CreateObject("Inventory", &panel);
    inventoryBlock = &bar.AddComponent<InventoryBlockUI>();
    openButton = &Button(e, "Open", bar.GetTransform());
    closeButton = &Button(e, "Close", bar.GetTransform());
    inventoryPanel = &e.CreateObject("Panel", &bar.GetTransform());
    // Closes only the slots. The open and close buttons are siblings of this panel under the bar,
    // so its state does not hide them.
    inventoryPanel->SetActive(false);
    auto& slotsObject = e.CreateObject("Slots", &inventoryPanel->GetTransform());
    auto& slotsRect = slotsObject.AddComponent<platform::UiRect>();
    for (int i = 0; i < shape_.slots; ++i) {
      auto& object = e.CreateObject("Slot " + std::to_string(i + 1), &slotsObject.GetTransform());
      object.AddComponent<platform::UiButton>();
      auto& slot = object.AddComponent<InventoryItemUI>();
      auto& background = e.CreateObject("Background", &object.GetTransform()).AddComponent<platform::UiImage>();
      // Each channel has a different value, so a changed or swapped channel shows when a test
      // compares the colour.
      background.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
      auto& icon = e.CreateObject("Icon", &object.GetTransform()).AddComponent<platform::UiImage>();
      SetField(slot, "_icon", &icon);
      SetField(slot, "_background", &background);
      // As with the markers, index i of these three lists belongs to the same slot, "Slot i + 1".
      slots.push_back(&slot);
      slotIcons.push_back(&icon);
      slotBackgrounds.push_back(&background);
    }
    SetField(*inventoryBlock, "_inventoryPanel", inventoryPanel);
    SetField(*inventoryBlock, "_inventoryButton", openButton);
    SetField(*inventoryBlock, "_closeButton", closeButton);
    // Unlike the markers, the slots are not passed as a list: the block gets only the rect whose
    // children they are.
    SetField(*inventoryBlock, "_itemViewsHolder", &slotsRect);
  }

  // Empties just the lists, since those are appended to; the single pointers are overwritten by
  // each build. The journal is left alone, so its entries survive a reload.
  void Clear() {
    gameStartObjects.clear();
    markers.clear();
    markerViews.clear();
    markerIcons.clear();
    markerTexts.clear();
    slots.clear();
    slotIcons.clear();
    slotBackgrounds.clear();
  }

  Journal journal;
  UiLevelShape shape_;
  // Members, not locals of the builder, because the marker looks refer to them by pointer after
  // BuildLevel has returned.
  platform::Sprite targetIcon{"target", {32.0f, 32.0f}};
  platform::Sprite smallIcon{"small", {16.0f, 16.0f}};

  // Null until the first LoadLevel. The scene owns what these point to, and a reload sets them
  // anew, so a test should read them again afterwards and not keep copies.
  platform::SceneObject* player = nullptr;
  Character* character = nullptr;
  platform::Camera* camera = nullptr;
  platform::SceneObject* canvas = nullptr;
  UIManager* manager = nullptr;
  platform::SceneObject* menuObject = nullptr;
  MenuPanel* menu = nullptr;
  platform::UiButton* startButton = nullptr;
  platform::SceneObject* gamePanelObject = nullptr;
  GamePanel* gamePanel = nullptr;
  platform::UiButton* pauseButton = nullptr;
  platform::UiButton* continueButton = nullptr;
  platform::SceneObject* interactionButton = nullptr;
  platform::UiRichText* objectNameText = nullptr;
  std::vector<platform::SceneObject*> gameStartObjects;
  WorldMarkersController* markersController = nullptr;
  std::vector<WorldSpaceMarker*> markers;
  std::vector<platform::SceneObject*> markerViews;
  std::vector<platform::UiImage*> markerIcons;
  std::vector<platform::UiRichText*> markerTexts;
  InventoryBlockUI* inventoryBlock = nullptr;
  platform::UiButton* openButton = nullptr;
  platform::UiButton* closeButton = nullptr;
  platform::SceneObject* inventoryPanel = nullptr;
  std::vector<InventoryItemUI*> slots;
  std::vector<platform::UiImage*> slotIcons;
  std::vector<platform::UiImage*> slotBackgrounds;
};
