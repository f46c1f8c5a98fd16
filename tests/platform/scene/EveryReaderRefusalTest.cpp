// One table of bad inputs against every kind of JSON the game reads: each is refused by the same
// rules, with one message shape (the file or source first, then the JSON pointer or the line and
// column), and nothing of it is loaded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "Localization/LocalizationManager.h"
#include "platform/audio/SoundMixer.h"
#include "platform/behaviour/BehaviourTreeFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/PreferenceStore.h"
#include "platform/input/InputTimeline.h"
#include "platform/render/ScreenEffectProfile.h"
#include "platform/scene/AssetStore.h"
#include "platform/scene/BuildList.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/RecordReader.h"
#include "platform/scene/SceneContent.h"
#include "platform/scene/SceneReader.h"
#include "platform/scene/TextFile.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/ServiceSettings.h"
#include "support/SceneTestTypes.h"
#include "support/TempFolder.h"

using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

namespace {

// Stands in for a message when nothing was thrown. The test compares against it to tell a text
// that was read from one that was refused.
constexpr const char* kLoaded = "(loaded)";

// Reads `text` as one kind of data and returns the refusal, or kLoaded.
using Reader = std::function<std::string(const std::string& text, const TempFolder& folder)>;

// Runs the callable at once, so callers may capture their locals by reference. Only LoadError
// counts as a refusal: if a reader let some other exception through, it would escape from here and
// fail the case.
template <class Read>
std::string RefusalOf(Read read) {
  try {
    read();
  } catch (const platform::LoadError& e) {
    return e.what();
  }
  return kLoaded;
}

// A file under the project folder, loaded as an asset of kind T by a store that holds nothing
// else: after a refusal it must still hold nothing.
template <class T>
Reader AssetReader(std::string path) {
  // The path is captured by value because the returned Reader is kept in a Kind row long after
  // AssetReader has returned.
  return [path](const std::string& text, const TempFolder& folder) {
    platform::TextFile::Write(folder / path, text);
    // A new engine for each call brings an empty store, so the count after a refusal can only come
    // from this file.
    platform::Engine engine;
    platform::AssetStore& store = engine.System<platform::AssetStore>();
    store.SetRoot(folder.Path());
    const std::string refusal = RefusalOf([&] { store.Load<T>(path); });
    if (refusal != kLoaded) {
      EXPECT_EQ(store.Count(), 0u) << path << " keeps something of a refused file";
    }
    return refusal;
  };
}

// The text is handed over directly and the path serves as the source named in messages, so it must
// equal the source of the Scene row. The folder is unused and is there to fit the Reader
// signature.
std::string SceneRefusal(const std::string& text, const TempFolder&) {
  platform::Engine engine;
  return RefusalOf([&] { platform::SceneReader::Read(text, "Assets/_Scenes/Bad.scene", engine.System<platform::AssetStore>()); });
}

std::string BuildListRefusal(const std::string& text, const TempFolder& folder) {
  // The list's good value names this scene, so the file has to exist for the Good and
  // ByteOrderMark cases to load.
  platform::TextFile::Write(folder / "Assets/_Scenes/A.scene", R"({"objects": []})");
  platform::TextFile::Write(folder / "Assets/build.json", text);
  platform::Engine engine;
  engine.System<platform::AssetStore>().SetRoot(folder.Path());
  const std::string refusal = RefusalOf([&] { platform::BuildList::Register(engine, "Assets/build.json"); });
  if (refusal != kLoaded) {
    EXPECT_EQ(engine.SceneCount(), 0);
  }
  return refusal;
}

// Parses from memory; the path given here is the one the InputTimeline row expects at the start of
// each refusal.
std::string TimelineRefusal(const std::string& text, const TempFolder&) {
  return RefusalOf([&] { platform::InputTimeline::Parse(text, "Assets/Input/Bad.json"); });
}

std::string LocalizationRefusal(const std::string& text, const TempFolder&) {
  return RefusalOf([&] { platform::ReadRecord<LocalizationData>(text, "Assets/Resources/LocalizationData.txt"); });
}

// The store logs its refusal and starts empty: the refusal is the log line's message.
std::string PreferencesRefusal(const std::string& text, const TempFolder& folder) {
  const std::filesystem::path file = folder / "preferences.json";
  platform::TextFile::Write(file, text);
  // The log is shared by the whole process. Without clearing it, errors[0] could be the line of an
  // earlier case.
  platform::Log::Clear();
  const platform::PreferenceStore store(file);
  const std::vector<std::string> errors = platform::Log::Texts(platform::LogLevel::Error);
  if (errors.empty()) return kLoaded;
  // The key is the slot key of the Preferences row; if that row changes its key, this check has to
  // follow.
  EXPECT_FALSE(store.HasKey("SoundVolume")) << "a refused file loads nothing";
  const std::string lead = "Preferences are unreadable: ";
  const std::string tail = "; starting with no stored values.";
  EXPECT_THAT(errors[0], AllOf(StartsWith(lead), EndsWith(tail)));
  // Cuts the log's own wording away so the rest starts with the file path, as other readers'
  // messages do. The lead has 28 characters and the tail 33, so a line of 100 characters yields
  // the 39 that start at index 28.
  return errors[0].substr(lead.size(), errors[0].size() - lead.size() - tail.size());
}

// The full path goes to the loader, and messages name the file by it. The folder differs from run
// to run, which is why the row leaves its source empty.
std::string SettingsRefusal(const std::string& text, const TempFolder& folder) {
  platform::TextFile::Write(folder / "services.json", text);
  return RefusalOf([&] { platform::ServiceSettings::Load(folder / "services.json"); });
}

std::string RemoteValuesRefusal(const std::string& text, const TempFolder&) {
  return RefusalOf([&] { platform::RemoteConfigService::ReadValues(text, "the configuration answer"); });
}

// The second argument is a label for messages rather than a file, and it must match the source of
// the SignInAnswer row.
std::string PlayerIdRefusal(const std::string& text, const TempFolder&) {
  return RefusalOf([&] { platform::RemoteConfigService::ReadPlayerId(text, "the sign-in answer"); });
}

// A format with one slot for a value: the text is `before`, the value, `after`.
struct Kind {
  const char* name;
  // Empty where the source is a full path inside the temporary folder, which is known only once
  // the test runs; the test body then builds it.
  std::string source;
  std::string before;
  std::string after;
  // JSON text as it stands in the document, so a string value carries its own quotes.
  std::string goodValue;
  std::string pointer;  // of the slot
  // Repeated by the RepeatedKey fault, so it must be the very key that `before` ends with.
  std::string key;      // the slot's key
  std::string wrongValue;
  std::string wrongProblem;  // "" where the format takes any kind of value there
  std::string rangeProblem;  // for 1e39 in the slot
  Reader read;

  // For the DataAsset row, With("0.5") gives {"Weight": 0.5}. The value is not checked or escaped,
  // which lets the faults put broken JSON in the slot.
  std::string With(const std::string& value) const { return before + value + after; }
};

// The texts write 1e39, but messages echo the number as 1e+39. A float ends near 3.4e38, while a
// double holds this value easily.
const std::string kFloatRange = "expected a number in the range of a float, found 1e+39";

std::vector<Kind> Kinds() {
  // Each row must be a valid document once its good value is in the slot, or its faults would be
  // refused for the wrong reason. Where the slot takes no number, as in the build list, 1e39 is
  // reported as the wrong kind of value and not as out of range.
  return {
      {"Scene", "Assets/_Scenes/Bad.scene",
       R"({"objects": [{"name": "A", "components": [{"type": "TestMover", "fields": {"_speed": )", "}}]}]}", "0.5",
       "/objects/0/components/0/fields/_speed", "_speed", "\"fast\"", "expected a number, found a string", kFloatRange,
       &SceneRefusal},
      {"DataAsset", "Assets/Items/Bad.asset", R"({"Weight": )", "}", "0.5", "/Weight", "Weight", "\"heavy\"",
       "expected a number, found a string", kFloatRange, AssetReader<TestItem>("Assets/Items/Bad.asset")},
      {"Mixer", "Assets/Audio/Bad.mixer", R"({"parameters": {"MasterVolume": )", R"(}, "groups": ["Master"]})", "0.5",
       "/parameters/MasterVolume", "MasterVolume", "\"loud\"", "expected a number, found a string", kFloatRange,
       AssetReader<platform::SoundMixer>("Assets/Audio/Bad.mixer")},
      {"BehaviourTree", "Assets/Trees/Bad.tree", R"({"root": {"task": "Wait", "fields": {"waitTime": {"value": )",
       "}}}}", "0.5", "/root/fields/waitTime/value", "value", "\"long\"", "expected a number, found a string",
       kFloatRange, AssetReader<platform::BehaviourTreeFile>("Assets/Trees/Bad.tree")},
      {"EffectProfile", "Assets/Effects/Bad.profile", R"({"LensDistortion": {"intensity": )", "}}", "0.5",
       "/LensDistortion/intensity", "intensity", "\"wide\"", "expected a number, found a string", kFloatRange,
       AssetReader<platform::ScreenEffectProfile>("Assets/Effects/Bad.profile")},
      {"BuildList", "Assets/build.json", R"({"scenes": )", "}", R"(["Assets/_Scenes/A.scene"])", "/scenes", "scenes",
       "\"Assets/_Scenes/A.scene\"", "expected an array of scene paths, found a string",
       "expected an array of scene paths, found 1e+39", &BuildListRefusal},
      {"InputTimeline", "Assets/Input/Bad.json", R"({"frames": [{"frame": 1, "axes": {"Mouse X": )", "}}]}", "0.5",
       "/frames/0/axes/Mouse X", "Mouse X", "\"left\"", "expected a number, found a string", kFloatRange,
       &TimelineRefusal},
      {"LocalizationTable", "Assets/Resources/LocalizationData.txt", R"({"LocalizationItems": [{"Name": )", "}]}",
       "\"Door\"", "/LocalizationItems/0/Name", "Name", "1.5", "expected a string, found 1.5",
       "expected a string, found 1e+39", &LocalizationRefusal},
      {"Preferences", "", R"({"SoundVolume": )", "}", "0.5", "/SoundVolume", "SoundVolume", "\"loud\"",
       "expected a number, found a string", kFloatRange, &PreferencesRefusal},
      {"ServiceSettings", "", R"({"analyticsBatchSeconds": )", "}", "0.5", "/analyticsBatchSeconds",
       "analyticsBatchSeconds", "\"often\"", "expected a number, found a string", kFloatRange, &SettingsRefusal},
      // The service keeps values of any kind; only a number must be one a float holds.
      {"RemoteConfigAnswer", "the configuration answer", R"({"TimerAdDelay": )", "}", "0.5", "/TimerAdDelay",
       "TimerAdDelay", "\"soon\"", "", kFloatRange, &RemoteValuesRefusal},
      {"SignInAnswer", "the sign-in answer", R"({"playerId": )", R"(, "extra": 1})", "\"p-1\"", "/playerId",
       "playerId", "7", "expected a string, found 7", "expected a string, found 1e+39", &PlayerIdRefusal},
  };
}

// Describes one way to spoil a document independently of the format: `text` builds the input from
// a row of Kinds() and `problem` gives the wording to look for. Faults in the JSON syntax or its
// depth are placed by line and column, those found in a value or key by pointer.
struct Fault {
  const char* name;
  std::function<std::string(const Kind&)> text;
  // What the refusal must hold besides its source, or "" for a text that is read.
  std::function<std::string(const Kind&)> problem;
  bool atLineAndColumn;  // else at the slot's pointer
};

// Nested(2) is "[[]]".
std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

std::vector<Fault> Faults() {
  // Wraps a wording that is the same for every format. The lambda keeps only the pointer, which is
  // fine for string literals because they live as long as the program.
  const auto fixed = [](const char* problem) { return [problem](const Kind&) { return std::string(problem); }; };
  // 1e400 exceeds even a double and fails in parsing, whereas 1e39 parses and is refused later, at
  // its slot. RepeatedKey writes the good value twice, as in {"Weight": 0.5, "Weight": 0.5}, so
  // only the repetition can be at fault. Truncated leaves out `after`, and with it at least one
  // closing brace. The NUL is added as a string of length one, since a "\0" literal would count as
  // empty.
  return {
      {"TooDeep", [](const Kind& k) { return k.With(Nested(200)); }, fixed("nested deeper than 128 levels"), true},
      {"NotANumber", [](const Kind& k) { return k.With("NaN"); }, fixed("not valid JSON: "), true},
      {"Infinity", [](const Kind& k) { return k.With("-Infinity"); }, fixed("not valid JSON: "), true},
      {"BeyondADouble", [](const Kind& k) { return k.With("1e400"); },
       fixed("not valid JSON: a number is malformed, beyond the range of a double"), true},
      {"BeyondAFloat", [](const Kind& k) { return k.With("1e39"); }, [](const Kind& k) { return k.rangeProblem; },
       false},
      {"RepeatedKey",
       [](const Kind& k) { return k.With(k.goodValue + ", \"" + k.key + "\": " + k.goodValue); },
       [](const Kind& k) { return "the key '" + k.key + "' is written twice in one object"; }, false},
      {"WrongKind", [](const Kind& k) { return k.With(k.wrongValue); }, [](const Kind& k) { return k.wrongProblem; },
       false},
      {"Truncated", [](const Kind& k) { return k.before + k.goodValue; }, fixed("not valid JSON: "), true},
      {"NulAfterTheDocument", [](const Kind& k) { return k.With(k.goodValue) + std::string(1, '\0'); },
       fixed("not valid JSON: something follows the document"), true},
      // The one rule for a mark: skipped, by every reader alike.
      {"ByteOrderMark", [](const Kind& k) { return "\xEF\xBB\xBF" + k.With(k.goodValue); }, fixed(""), false},
      {"Good", [](const Kind& k) { return k.With(k.goodValue); }, fixed(""), false},
  };
}

struct Case {
  // Held by value, because the vectors returned by Kinds() and Faults() are gone once Cases()
  // returns.
  Kind kind;
  Fault fault;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// A failure then shows a name such as Mixer/TooDeep and not the bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.kind.name << "/" << c.fault.name; }

// Pairs every format with every fault: 12 kinds and 11 faults make 132 cases. A new row in either
// table is tested against the whole of the other without further code.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const Kind& kind : Kinds()) {
    for (const Fault& fault : Faults()) cases.push_back({kind, fault});
  }
  return cases;
}

class EveryReader : public ::testing::TestWithParam<Case> {
 protected:
  // GoogleTest builds a new fixture for each case, so files written by one reader are not seen by
  // the next.
  TempFolder folder;
};

// Builds the spoiled text, has the format's reader take it, then checks the refusal from front to
// back: source, problem, position.
TEST_P(EveryReader, RefusesTheFaultWithTheOneMessageShape) {
  const Kind& kind = GetParam().kind;
  const Fault& fault = GetParam().fault;
  // The preferences and the settings are named by their full path.
  const std::string source = kind.source.empty() ? (folder / (kind.name == std::string("Preferences")
                                                                   ? "preferences.json"
                                                                   : "services.json"))
                                                       .string()
                                                 : kind.source;
  const std::string refusal = kind.read(fault.text(kind), folder);
  const std::string problem = fault.problem(kind);
  // An empty problem means the text must load: the good value, the byte order mark, and the wrong
  // kind of value for RemoteConfigAnswer, which takes any. Returning here matters, as "(loaded)"
  // would fail the checks on the message below.
  if (problem.empty()) {
    EXPECT_EQ(refusal, kLoaded);
    return;
  }
  EXPECT_THAT(refusal, StartsWith(source + ": "));
  EXPECT_THAT(refusal, HasSubstr(problem));
  if (fault.atLineAndColumn) {
    // MatchesRegex has to match the whole message, so the position must be its very end.
    EXPECT_THAT(refusal, MatchesRegex(".* \\(at line [0-9]+, column [0-9]+\\)"));
  } else {
    // The leading space and closing bracket pin the pointer down exactly: for the DataAsset row
    // the message must end in " (at /Weight)".
    EXPECT_THAT(refusal, EndsWith(" (at " + kind.pointer + ")"));
  }
}

// Test names may hold only letters, digits and underscores and must be unique, so the names in
// both tables have to keep to that. A pair gives, for example, Mixer_TooDeep, which can be used in
// a test filter.
INSTANTIATE_TEST_SUITE_P(Formats, EveryReader, ::testing::ValuesIn(Cases()), [](const auto& row) {
  std::string name = std::string(row.param.kind.name) + "_" + row.param.fault.name;
  return name;
});

}  // namespace
