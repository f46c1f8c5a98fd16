/*
 * Plays dialogues through DialoguePlayer in a built scene and checks subtitle, voice and start/end
 * reports against the clock. Most tests make a dialogue from silent clips, build a scene with one
 * or two players and step it in quarter-second frames. Timeline notes the state at its start and
 * then each change of subtitle or sounding clip, while TakeReports hands over the reports gathered
 * since it was last called. The device is Russian unless a test sets another language. Players
 * share one subtitle view, where the last speaker to show a line owns it, but each has its own
 * voice.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "support/DialogueScene.h"
#include "support/TraceRecorder.h"

using platform::SoundClip;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Clips at 1000 samples a second; each is named after its language and length.
std::unique_ptr<SoundClip> Clip(const std::string& name, int milliseconds) {
  // At 1000 samples a second the sample count equals the length in milliseconds, so 500 samples
  // last half a second.
  return SoundClip::Silent(name, 1000, milliseconds);
}

class DialoguePlayerTest : public DialogueScene {
 protected:
  // The lines hold bare pointers to these clips, so the fixture owns them for the whole test.
  // Lengths are multiples of the quarter-second frame, which lets changes fall exactly on a frame.
  std::unique_ptr<SoundClip> ru2 = Clip("RU2", 2000), ru3 = Clip("RU3", 3000), ru1 = Clip("RU1", 1000);
  std::unique_ptr<SoundClip> en3 = Clip("EN3", 3000), en05 = Clip("EN05", 500), en2 = Clip("EN2", 2000);
};

TEST_F(DialoguePlayerTest, PlayShowsEachLineForItsRussianClipThenHidesAndReportsTheEnd) {
  auto dialogue = MakeDialogue("Three", {MakeLine("L0", ru2.get(), en3.get()), MakeLine("L1", ru3.get(), en05.get()),
                                         MakeLine("L2", ru1.get(), en2.get())});
  DialoguePlayer* player = nullptr;
  BuildScene([&](platform::Engine& e) { player = &AddPlayer(e, "Guide", dialogue.get()); });
  Listen(*player, "Guide");
  player->Play();
  EXPECT_THAT(TakeReports(), ElementsAre("0.00 Guide true (ru L0)")) << "true comes once line 0 has begun";
  // The clips last 2, 3 and 1 s, so the lines begin at 0, 2 and 5 s and the end comes at 6 s; 28
  // frames are 7 s, enough to see that nothing follows.
  EXPECT_THAT(Timeline(*player, 28), ElementsAre("0.00 ru L0 / RU2", "2.00 ru L1 / RU3", "5.00 ru L2 / RU1",
                                                 "6.00 - / silent"));
  EXPECT_THAT(TakeReports(), ElementsAre("6.00 Guide false (-)"));
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(DialoguePlayerTest, OnANonRussianDeviceTheEnglishVoicePlaysForTheRussianClipsLength) {
  localization.SetLanguage("en_US");
  auto dialogue = MakeDialogue("Mixed", {MakeLine("L0", ru2.get(), en3.get()), MakeLine("L1", ru1.get(), en05.get()),
                                         MakeLine("L2", ru1.get(), en2.get())});
  DialoguePlayer* player = nullptr;
  BuildScene([&](platform::Engine& e) { player = &AddPlayer(e, "Guide", dialogue.get()); });
  player->Play();
  // The Russian lengths 2, 1 and 1 s put the line starts at 0, 2 and 3 s and the end at 4 s,
  // whatever the English clips last. EN2 starts at 3 s and so sounds until 5 s.
  EXPECT_THAT(Timeline(*player, 24), ElementsAre("0.00 en L0 / EN3",      // cut by the next line at 2 s
                                                 "2.00 en L1 / EN05",     // shorter: silence until 3 s
                                                 "2.50 en L1 / silent",   //
                                                 "3.00 en L2 / EN2",      // longer: sounds on past the end
                                                 "4.00 - / EN2",          //
                                                 "5.00 - / silent"));
}

TEST_F(DialoguePlayerTest, OnlyARussianDeviceGetsTheRussianVoiceWhileTheSubtitleFollowsTheTable) {
  // Voice and subtitle are chosen separately: French has its own text but hears the English clip,
  // and Japanese, having no text here, falls back to English for the subtitle too.
  const struct {
    const char* locale;
    const char* expected;
  } cases[] = {
      {"ru_RU", "ru L0 / RU2"},
      {"fr_FR", "fr L0 / EN3"},
      {"tr_TR", "tr L0 / EN3"},
      {"ja_JP", "en L0 / EN3"},
  };
  auto dialogue = MakeDialogue("One", {MakeLine("L0", ru2.get(), en3.get())});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    localization.SetLanguage(c.locale);
    DialoguePlayer* player = nullptr;
    BuildScene([&](platform::Engine& e) { player = &AddPlayer(e, "Guide", dialogue.get()); });
    player->Play();
    EXPECT_EQ(Subtitle() + " / " + Sounding(*player), c.expected);
    engine.UnloadScene();
  }
}

TEST_F(DialoguePlayerTest, ALineWithoutARussianClipLastsItsDelayEvenWithAnEnglishClip) {
  auto dialogue = MakeDialogue("Delayed", {MakeLine("L0", nullptr, en3.get(), 1.5f), MakeLine("L1", ru1.get(), en2.get())});
  DialoguePlayer* player = nullptr;
  BuildScene([&](platform::Engine& e) { player = &AddPlayer(e, "Guide", dialogue.get()); });
  player->Play();
  EXPECT_THAT(Timeline(*player, 12), ElementsAre("0.00 ru L0 / silent", "1.50 ru L1 / RU1", "2.50 - / silent"))
      << "a Russian device has no voice for line 0";
}

TEST_F(DialoguePlayerTest, AnEmptyDialogueHidesItsOwnSubtitleAndReportsFalseThenTrueWithNothingPlayed) {
  const struct {
    const char* name;
    bool ownsSubtitle;
    const char* afterPlay;
  } cases[] = {{"this player owns the subtitle", true, "-"}, {"another player owns it", false, "ru L2"}};
  auto empty = MakeDialogue("Empty", {});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DialoguePlayer* player = nullptr;
    DialoguePlayer* other = nullptr;
    BuildScene([&](platform::Engine& e) {
      player = &AddPlayer(e, "Guide", empty.get());
      other = &AddPlayer(e, "Other", nullptr);
    });
    // Puts a line on screen before Play, owned by one player or the other, to show that the empty
    // dialogue's hide respects ownership.
    view->ShowDialogueLine(MakeLine("L2", nullptr, nullptr), c.ownsSubtitle ? player : other);
    Listen(*player, "Guide");
    player->Play();
    // Both reports come inside the Play call: the sequence reaches its end, hides and reports
    // false before Play gets to report true. A listener that keeps only the last report therefore
    // ends on true.
    EXPECT_THAT(TakeReports(), ElementsAre(std::string("0.00 Guide false (") + c.afterPlay + ")",
                                           std::string("0.00 Guide true (") + c.afterPlay + ")"));
    EXPECT_EQ(Voice(*player), nullptr) << "no voice source is even made";
    EXPECT_THAT(ErrorLines(), IsEmpty());
    engine.UnloadScene();
  }
}

TEST_F(DialoguePlayerTest, APlayerWithoutADialogueReportsItAndEndsAsAnEmptyOneDoes) {
  DialoguePlayer* player = nullptr;
  BuildScene([&](platform::Engine& e) { player = &AddPlayer(e, "Mute", nullptr); });
  Listen(*player, "Mute");
  player->Play();
  EXPECT_THAT(TakeReports(), ElementsAre("0.00 Mute false (-)", "0.00 Mute true (-)"));
  EXPECT_EQ(player->PlayRandomLine(false), 0.0f);
  // One error from Play and one from PlayRandomLine, which returns a length of 0. A dialogue that
  // exists but has no lines logs nothing.
  EXPECT_THAT(ErrorLines(), ElementsAre("DialoguePlayer on Mute has no dialogue to play.",
                                        "DialoguePlayer on Mute has no dialogue to play."));
}

TEST_F(DialoguePlayerTest, StopHidesTheSubtitleAndReportsAtOnceWhileTheVoicePlaysOn) {
  auto dialogue = MakeDialogue("Two", {MakeLine("L0", ru2.get(), nullptr), MakeLine("L1", ru1.get(), nullptr)});
  DialoguePlayer* player = nullptr;
  BuildScene([&](platform::Engine& e) { player = &AddPlayer(e, "Guide", dialogue.get()); });
  Listen(*player, "Guide");
  player->Play();
  Frames(2, kFrame);
  player->Stop();
  EXPECT_THAT(TakeReports(), ElementsAre("0.00 Guide true (ru L0)", "0.50 Guide false (-)"));
  EXPECT_THAT(Timeline(*player, 12), ElementsAre("0.50 - / RU2", "2.00 - / silent")) << "no next line either";
  EXPECT_THAT(TakeReports(), IsEmpty());
}

TEST_F(DialoguePlayerTest, TheNewestSpeakerOwnsTheSubtitleAndOnlyItsHideRemovesIt) {
  auto dialogue = MakeDialogue("Two", {MakeLine("L0", ru3.get(), nullptr), MakeLine("L1", ru1.get(), nullptr)});
  DialoguePlayer* a = nullptr;
  DialoguePlayer* b = nullptr;
  BuildScene([&](platform::Engine& e) {
    a = &AddPlayer(e, "A", dialogue.get());
    b = &AddPlayer(e, "B", dialogue.get());
  });
  // A shows its line first and B half a second later, so ownership passes to B while A's 3 s clip
  // is still sounding.
  a->PlayLine(0, false);
  Frames(2, kFrame);
  b->PlayLine(1, false);
  a->HideLine();
  EXPECT_EQ(Subtitle(), "ru L1") << "A no longer owns it";
  b->HideLine();
  EXPECT_EQ(Subtitle(), "-");
  EXPECT_EQ(Sounding(*a), "RU3") << "B's hide leaves A's voice alone";
}

TEST_F(DialoguePlayerTest, TwoRandomLinesWithHideWithinOneLineEachHideAndReportWhenTheirTimeIsUp) {
  auto dialogue = MakeDialogue("Pair", {MakeLine("L0", ru3.get(), nullptr), MakeLine("L1", ru2.get(), nullptr)});
  DialoguePlayer* player = nullptr;
  BuildScene([&](platform::Engine& e) { player = &AddPlayer(e, "Guide", dialogue.get()); });
  Listen(*player, "Guide");
  // With two lines the picks alternate, and the first is never line 0.
  EXPECT_EQ(player->PlayRandomLine(true), 2.0f);
  std::vector<std::string> timeline = Timeline(*player, 4);
  // The second line starts at 1 s, while the first one's 2 s are still running. The first hide is
  // not cancelled: at 2 s it takes away the second line's subtitle, as both belong to the same
  // player, and the second hide still reports at 1 + 3 = 4 s.
  EXPECT_EQ(player->PlayRandomLine(true), 3.0f);
  const std::vector<std::string> rest = Timeline(*player, 12);
  timeline.insert(timeline.end(), rest.begin(), rest.end());
  EXPECT_THAT(timeline, ElementsAre("0.00 ru L1 / RU2", "1.00 ru L0 / RU3", "2.00 - / RU3", "4.00 - / silent"));
  EXPECT_THAT(TakeReports(), ElementsAre("2.00 Guide false (-)", "4.00 Guide false (-)")) << "and never a true";
}

TEST_F(DialoguePlayerTest, ARandomLineNeverRepeatsAndTheNextIndexIsTwiceAsLikelyAsEachOther) {
  // Line i lasts i + 1 seconds, so a pick shows in the duration it returns.
  auto four = MakeDialogue("Four", {MakeLine("L0", nullptr, nullptr, 1.0f), MakeLine("L1", nullptr, nullptr, 2.0f),
                                    MakeLine("L2", nullptr, nullptr, 3.0f), MakeLine("L0", nullptr, nullptr, 4.0f)});
  DialoguePlayer* player = nullptr;
  BuildScene([&](platform::Engine& e) { player = &AddPlayer(e, "Guide", four.get()); });
  // A fixed seed makes the picks the same on each run, so the shares below cannot pass one time
  // and fail the next.
  platform::Random::Seed(7);
  std::map<int, int> afterLast;  // how far past the previous pick each pick lies, 0..3
  int previous = static_cast<int>(player->PlayRandomLine(false)) - 1;
  EXPECT_NE(previous, 0) << "the first pick is never line 0";
  constexpr int kPicks = 8000;
  for (int i = 0; i < kPicks; ++i) {
    const int pick = static_cast<int>(player->PlayRandomLine(false)) - 1;
    // Adding 4 keeps the remainder from going negative: pick 0 after previous 3 gives (0 - 3 + 4)
    // % 4 = 1, the next index with wrap-around.
    ++afterLast[(pick - previous + 4) % 4];
    previous = pick;
  }
  EXPECT_EQ(afterLast[0], 0) << "never the same line twice in a row";
  // These are the shares of an even draw over four lines in which a repeat moves on to the next
  // index: 2/4 for the next, 1/4 for each of the others. Over 8000 picks the standard deviation is
  // below 0.006, so the 0.03 allowed leaves wide room.
  EXPECT_NEAR(afterLast[1] / double(kPicks), 0.5, 0.03);
  EXPECT_NEAR(afterLast[2] / double(kPicks), 0.25, 0.03);
  EXPECT_NEAR(afterLast[3] / double(kPicks), 0.25, 0.03);
}

TEST_F(DialoguePlayerTest, TheFirstRandomLineIsNeverLineZeroWhileAOneLineDialogueAlwaysPicksIt) {
  const struct {
    int lines;
    bool zeroAllowed;
  } cases[] = {{1, true}, {2, false}, {3, false}, {6, false}};
  for (const auto& c : cases) {
    std::vector<DialogueLineData> lines;
    for (int i = 0; i < c.lines; ++i) lines.push_back(MakeLine("L0", nullptr, nullptr, static_cast<float>(i + 1)));
    auto dialogue = MakeDialogue("Lines", lines);
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
      platform::Random::Seed(seed);
      DialoguePlayer* player = nullptr;
      // The rule is about a player's first pick, so each seed needs a newly built player.
      BuildScene([&](platform::Engine& e) { player = &AddPlayer(e, "Guide", dialogue.get()); });
      const bool zero = player->PlayRandomLine(false) == 1.0f;
      EXPECT_EQ(zero, c.zeroAllowed) << c.lines << " lines, seed " << seed;
      engine.UnloadScene();
    }
  }
}

TEST_F(DialoguePlayerTest, TheRandomLoopPlaysAHundredLinesWithPausesThenReportsTheEnd) {
  auto dialogue = MakeDialogue("Pair", {MakeLine("L0", nullptr, nullptr, 1.0f), MakeLine("L1", nullptr, nullptr, 1.0f)});
  DialoguePlayer* player = nullptr;
  BuildScene([&](platform::Engine& e) {
    player = &AddPlayer(e, "Guide", dialogue.get());
    SetField(*player, "_randomLoopDelay", 0.5f);
  });
  Listen(*player, "Guide");
  player->PlayRandomLoop();
  // A hundred lines of 1 s, each with a 0.5 s pause, take 150 s; 604 frames are 151 s, so the end
  // and a little after it are covered.
  const std::vector<std::string> timeline = Timeline(*player, 604);
  // The slices below step five entries from the start and two from the end, which would run
  // outside a shorter list.
  ASSERT_GE(timeline.size(), 5u);
  EXPECT_THAT(std::vector<std::string>(timeline.begin(), timeline.begin() + 5),
              ElementsAre("0.00 ru L1 / silent", "1.00 - / silent", "1.50 ru L0 / silent", "2.50 - / silent",
                          "3.00 ru L1 / silent"));
  // The 100th line starts after 99 rounds of 1.5 s, at 148.5 s. Picks alternate beginning with L1,
  // so the even-numbered ones, the 100th among them, are L0.
  EXPECT_THAT(std::vector<std::string>(timeline.end() - 2, timeline.end()),
              ElementsAre("148.50 ru L0 / silent", "149.50 - / silent"))
      << "the 100th line, then its pause";
  // The hides between lines report nothing; the false comes only after the last pause, half a
  // second after the last subtitle went.
  EXPECT_THAT(TakeReports(), ElementsAre("0.00 Guide true (ru L1)", "150.00 Guide false (-)"));
}

TEST_F(DialoguePlayerTest, WhileDisabledLinesPlayWithoutASubtitleAndAnEarlierOneCanStillBeHidden) {
  auto dialogue = MakeDialogue("Two", {MakeLine("L0", ru2.get(), nullptr), MakeLine("L1", ru1.get(), nullptr)});
  DialoguePlayer* player = nullptr;
  BuildScene([&](platform::Engine& e) { player = &AddPlayer(e, "Guide", dialogue.get()); });
  player->PlayLine(0, false);
  player->Disable(true);
  player->PlayLine(1, false);
  EXPECT_EQ(Subtitle() + " / " + Sounding(*player), "ru L0 / RU1");
  player->HideLine();
  EXPECT_EQ(Subtitle(), "-");
}

TEST_F(DialoguePlayerTest, AtTimeScaleZeroTheLinesStandStillWhileAStartedVoiceSoundsOn) {
  auto dialogue = MakeDialogue("Two", {MakeLine("L0", ru2.get(), nullptr), MakeLine("L1", ru1.get(), nullptr)});
  DialoguePlayer* player = nullptr;
  BuildScene([&](platform::Engine& e) { player = &AddPlayer(e, "Guide", dialogue.get()); });
  player->Play();
  Frames(2, kFrame);
  engine.SetTimeScale(0.0f);
  // Both entries read 0.50 because the stamp is scaled time. The 12 frames are 3 s of real time,
  // and RU2 had 1.5 s left.
  EXPECT_THAT(Timeline(*player, 12), ElementsAre("0.50 ru L0 / RU2", "0.50 ru L0 / silent"))
      << "the voice ends on real time, the line waits on scaled time";
  Resume();
  EXPECT_THAT(Timeline(*player, 6), ElementsAre("0.50 ru L0 / silent", "2.00 ru L1 / RU1"));
}

TEST_F(DialoguePlayerTest, DeactivatingThePlayerEndsItsSequenceWithoutAReport) {
  auto dialogue = MakeDialogue("One", {MakeLine("L0", ru2.get(), nullptr)});
  DialoguePlayer* player = nullptr;
  BuildScene([&](platform::Engine& e) { player = &AddPlayer(e, "Guide", dialogue.get()); });
  Listen(*player, "Guide");
  player->Play();
  player->Owner().SetActive(false);
  // 3 s, past the 2 s at which the line would have ended. Code that waits for the false report
  // waits in vain once the player's object is deactivated.
  Frames(12, kFrame);
  EXPECT_THAT(TakeReports(), ElementsAre("0.00 Guide true (ru L0)"));
  EXPECT_EQ(Subtitle(), "ru L0") << "nothing hides it any more";
}

TEST_F(DialoguePlayerTest, TheVoiceGoesToTheVoiceGroupWithTheVoiceDistancesOnItsOwnOrTheScenesSource) {
  // The settings a source should have once a line has played, compared member by member; the group
  // compares by address, so it must be the fixture's own.
  struct Setup {
    float blend;
    const platform::MixerGroup* group;
    float minDistance;
    float maxDistance;
    platform::SoundRollOff rollOff;
    bool loop;
    float volume;
    bool playOnAwake;
    bool operator==(const Setup&) const = default;
  };
  const auto setupOf = [](const platform::SoundSource& s) {
    return Setup{s.SpatialBlend(), s.OutputGroup(), s.MinDistance(), s.MaxDistance(),
                 s.RollOff(),      s.Loop(),        s.Volume(),      s.PlayOnAwake()};
  };
  const struct {
    const char* name;
    bool is3D;
    bool custom;
    Setup expected;
  } cases[] = {
      {"own source, 2D", false, false, {0.0f, &voiceGroup, 2.0f, 25.0f, platform::SoundRollOff::Linear, false, 1.0f, false}},
      {"own source, 3D", true, false, {1.0f, &voiceGroup, 2.0f, 25.0f, platform::SoundRollOff::Linear, false, 1.0f, false}},
      {"scene's source keeps its loop and volume", true, true,
       {1.0f, &voiceGroup, 2.0f, 25.0f, platform::SoundRollOff::Linear, true, 0.3f, false}},
  };
  auto dialogue = MakeDialogue("One", {MakeLine("L0", ru2.get(), nullptr)});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DialoguePlayer* player = nullptr;
    platform::SoundSource* custom = nullptr;
    BuildScene([&](platform::Engine& e) {
      player = &AddPlayer(e, "Guide", dialogue.get());
      SetField(*player, "_is3D", c.is3D);
      if (!c.custom) return;
      custom = &e.CreateObject("Speaker").AddComponent<platform::SoundSource>();
      custom->SetPlayOnAwake(false);
      // Loop on and volume 0.3 differ from what the player gives its own source, so the comparison
      // shows that these two are left as the scene set them.
      custom->SetLoop(true);
      custom->SetVolume(0.3f);
      SetField(*player, "_customAudioSource", custom);
    });
    player->PlayLine(0, false);
    // Voice finds only the player's own source, so the scene's one, which sits on another object,
    // has to be looked at directly.
    const platform::SoundSource* voice = c.custom ? custom : Voice(*player);
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(setupOf(*voice) == c.expected);
    EXPECT_EQ(voice->Clip(), ru2.get());
    EXPECT_TRUE(voice->IsPlaying());
    if (c.custom) {
      EXPECT_EQ(Voice(*player), nullptr) << "no source of its own beside the scene's";
    }
    engine.UnloadScene();
  }
}

TEST_F(DialoguePlayerTest, EachLineIsToldAsItsSubtitleThenItsVoiceAndTheEndAsOneHide) {
  auto dialogue = MakeDialogue("Two", {MakeLine("L0", ru2.get(), en3.get()), MakeLine("L1", ru1.get(), en2.get())});
  DialoguePlayer* player = nullptr;
  BuildScene([&](platform::Engine& e) { player = &AddPlayer(e, "Guide", dialogue.get()); });
  // Made after the scene is built, so only what playing tells is recorded.
  const TraceRecorder trace;
  player->Play();
  Frames(16, kFrame);
  EXPECT_THAT(trace.Of({"subtitle", "voice"}),
              ElementsAre("subtitle shown 'Subtitles' (ru L0)", "voice started 'Guide' (RU2)",
                          "subtitle shown 'Subtitles' (ru L1)", "voice started 'Guide' (RU1)",
                          "subtitle hidden 'Subtitles'"));
}

TEST_F(DialoguePlayerTest, ALineWithoutAClipTellsNoVoice) {
  auto dialogue = MakeDialogue("Mute", {MakeLine("L0", nullptr, en3.get())});
  DialoguePlayer* player = nullptr;
  BuildScene([&](platform::Engine& e) { player = &AddPlayer(e, "Guide", dialogue.get()); });
  const TraceRecorder trace;
  player->PlayLine(0, false);
  // The English clip does not stand in on a Russian device, so nothing starts and no voice is
  // told, though the line has a clip.
  EXPECT_THAT(trace.Of({"subtitle", "voice"}), ElementsAre("subtitle shown 'Subtitles' (ru L0)"));
}

// Only the hide that takes the subtitle away tells: not another speaker's, not a second one.
TEST_F(DialoguePlayerTest, TheSubtitleIsToldHiddenOnceAndOnlyByItsOwner) {
  auto dialogue = MakeDialogue("Two", {MakeLine("L0", ru3.get(), nullptr), MakeLine("L1", ru1.get(), nullptr)});
  DialoguePlayer* a = nullptr;
  DialoguePlayer* b = nullptr;
  BuildScene([&](platform::Engine& e) {
    a = &AddPlayer(e, "A", dialogue.get());
    b = &AddPlayer(e, "B", dialogue.get());
  });
  const TraceRecorder trace;
  a->PlayLine(0, false);
  b->PlayLine(1, false);
  // B took the subtitle over with its line, so this hide changes nothing. Of B's two hides below,
  // the first removes the text and tells it, and the second finds nothing left to hide.
  a->HideLine();
  b->HideLine();
  b->HideLine();
  EXPECT_THAT(trace.Of({"subtitle"}), ElementsAre("subtitle shown 'Subtitles' (ru L0)",
                                                  "subtitle shown 'Subtitles' (ru L1)", "subtitle hidden 'Subtitles'"));
}

}  // namespace
