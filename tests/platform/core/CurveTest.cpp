/*
 * Checks what a keyed curve evaluates to, which tangents a linear curve gets, and how a curve
 * presents itself to a field visitor. The first part is a table of curves with samples that a
 * single parameterised test walks through. The last part uses a small visitor that records the
 * path and address of each float it meets, so the test can check the names and then fill the curve
 * through those addresses.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Curve.h"
#include "platform/core/Fields.h"

using platform::Curve;

namespace {

// A time and the value the curve should give there.
struct Sample {
  float t, expected;
};

struct CurveCase {
  const char* name;
  Curve curve;
  std::vector<Sample> samples;
};

// Stores the keys in the order given, without sorting, so callers list them by ascending time. The
// four numbers of a key are time, value, in tangent and out tangent.
Curve Keys(std::vector<Curve::Key> keys) {
  Curve c;
  c.keys = std::move(keys);
  return c;
}

// Smoothstep-shaped: flat at both ends.
Curve EaseInOut() { return Keys({{0, 0, 0, 0}, {1, 1, 0, 0}}); }

// NaN compares false with any key time, so a table entry pins down which key such a time falls
// back to.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class CurveCases : public ::testing::TestWithParam<CurveCase> {};

INSTANTIATE_TEST_SUITE_P(
    Curve, CurveCases,
    ::testing::Values(
        CurveCase{"Linear", Curve::Linear(0, 0, 1, 10), {{0, 0}, {0.25f, 2.5f}, {0.5f, 5}, {1, 10}}},
        CurveCase{"LinearFromEndsGivenBackwards", Curve::Linear(4, 2, 2, 0), {{2, 0}, {2.5f, 0.5f}, {3, 1}, {4, 2}}},
        CurveCase{"LinearHeldOutside", Curve::Linear(0, 0, 1, 10), {{-3, 0}, {1.5f, 10}, {100, 10}}},
        CurveCase{"LinearAtOneTimeIsAStep", Curve::Linear(2, 1, 2, 5), {{1.9f, 1}, {2, 5}, {2.1f, 5}}},
        CurveCase{"EaseInOut", EaseInOut(), {{0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1, 1}}},
        // The look input evaluates far above the last key.
        CurveCase{"EaseInOutHeldOutside", EaseInOut(), {{-1, 0}, {7, 1}, {kInfinity, 1}, {-kInfinity, 0}}},
        // Slopes are per unit of time: over a span of 2 they still give a straight line.
        CurveCase{"TangentsAreSlopes", Keys({{0, 0, 0, 1}, {2, 2, 1, 0}}), {{0.5f, 0.5f}, {1, 1}, {1.5f, 1.5f}}},
        // A segment leaves along its first key's out tangent and arrives along the next key's in tangent.
        CurveCase{"OutThenInTangent", Keys({{0, 0, 99, 1}, {1, 1, 1, 99}}), {{0.25f, 0.25f}, {0.75f, 0.75f}}},
        CurveCase{"SegmentOfTheTime",
                  Keys({{0, 0, 0, 0}, {1, 1, 0, 0}, {3, 0, 0, 0}, {4, 2, 0, 0}}),
                  {{0.5f, 0.5f}, {1, 1}, {1.5f, 0.84375f}, {2, 0.5f}, {3, 0}, {3.5f, 1}, {5, 2}}},
        CurveCase{"KeysAtOneTimeStepToTheLater",
                  Keys({{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}}),
                  {{0.99f, 0}, {1, 5}, {1.5f, 5}}},
        CurveCase{"SingleKey", Keys({{2, 4, 1, 1}}), {{-10, 4}, {2, 4}, {10, 4}}},
        CurveCase{"Constant", Curve::Constant(3), {{-10, 3}, {0, 3}, {10, 3}}},
        CurveCase{"NoKeys", Curve{}, {{-1, 0}, {0, 0}, {1, 0}}},
        CurveCase{"NotANumberTakesTheFirstKey", Curve::Linear(0, 6, 1, 10), {{kNaN, 6}}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_P(CurveCases, EvaluatesToTheExpectedValues) {
  const CurveCase& c = GetParam();
  for (const Sample& s : c.samples) {
    EXPECT_NEAR(c.curve.Evaluate(s.t), s.expected, 1e-5f) << "at " << s.t;
  }
}

// From (1, 2) to (3, -2) the value falls by 4 over 2 units of time, so both tangents of both keys
// are -2.
TEST(Curve, LinearKeysCarryTheSlopeBothWays) {
  const Curve line = Curve::Linear(1, 2, 3, -2);
  // Without this check an empty key list would let the loop below pass without testing anything.
  ASSERT_EQ(line.keys.size(), 2u);
  for (const Curve::Key& key : line.keys) {
    EXPECT_FLOAT_EQ(key.inTangent, -2.0f);
    EXPECT_FLOAT_EQ(key.outTangent, -2.0f);
  }
  // A step has no slope to carry: its keys stay flat rather than infinitely steep.
  for (const Curve::Key& key : Curve::Linear(2, 1, 2, 5).keys) {
    EXPECT_EQ(key.inTangent, 0.0f);
    EXPECT_EQ(key.outTangent, 0.0f);
  }
}

// Writes what it is given in the way a scene file would name it: "keys[1].value" and so on.
class FieldPaths final : public platform::FieldVisitor {
 public:
  // The pointer leads into the visited object itself, so it goes stale if the list that holds the
  // float is resized later.
  struct Entry {
    std::string path;
    float* value;
  };
  std::vector<Entry> floats;
  std::vector<std::string> lists;
  // The size given to each list that is met. At 0 a list is recorded but left empty.
  std::size_t keysToCreate = 0;

  void Visit(const char* name, platform::FieldRef field) override { Walk(prefix_ + name, field); }

 private:
  // Handles one field by its kind: a float is recorded, a list is sized and its elements walked,
  // and a record declares its own fields, which come back through Visit.
  void Walk(const std::string& path, platform::FieldRef& field) {
    if (auto* f = std::get_if<float*>(&field.value)) {
      floats.push_back({path, *f});
    } else if (auto* list = std::get_if<platform::ListField>(&field.value)) {
      lists.push_back(path);
      // The resize has to come before the elements are fetched, since they refer to storage inside
      // the list.
      list->resize(list->list, keysToCreate);
      for (std::size_t i = 0; i < keysToCreate; ++i) {
        platform::FieldRef element = list->element(list->list, i);
        Walk(path + "[" + std::to_string(i) + "]", element);
      }
    } else if (auto* record = std::get_if<platform::RecordField>(&field.value)) {
      // Visit puts prefix_ before each name, so the record's path is set while it declares its
      // fields and the outer one restored afterwards. Otherwise a field following a nested record
      // would be named as if it were inside it.
      const std::string outer = prefix_;
      prefix_ = path + ".";
      record->declare(record->record, *this);
      prefix_ = outer;
    } else {
      // A field of another kind fails the test, so a new member of the curve cannot go unnoticed.
      ADD_FAILURE() << path << " is not a float, a list or a record";
    }
  }

  // Path of the record being declared, with its trailing dot. Empty at the outermost level.
  std::string prefix_;
};

TEST(Curve, AsAFieldItIsARecordWithAListOfKeys) {
  Curve ease;
  FieldPaths paths;
  paths.keysToCreate = 2;
  paths("_ease", ease);

  EXPECT_EQ(paths.lists, std::vector<std::string>{"_ease.keys"});
  ASSERT_EQ(ease.keys.size(), 2u);
  std::vector<std::string> names;
  for (const auto& entry : paths.floats) names.push_back(entry.path);
  EXPECT_EQ(names, (std::vector<std::string>{"_ease.keys[0].time", "_ease.keys[0].value", "_ease.keys[0].inTangent",
                                             "_ease.keys[0].outTangent", "_ease.keys[1].time", "_ease.keys[1].value",
                                             "_ease.keys[1].inTangent", "_ease.keys[1].outTangent"}));

  // Writing through the declared fields, as a loader does, gives the curve its keys.
  const std::vector<float> written = {0, 0, 0, 0, 1, 1, 0, 0};
  // The loop indexes both lists together, so a difference in length has to end the test here.
  ASSERT_EQ(paths.floats.size(), written.size());
  // The order is that of the recorded names, four floats per key, and gives the keys (0, 0) and
  // (1, 1) with flat tangents. That is the eased curve of the table, hence 0.15625 at a quarter.
  for (std::size_t i = 0; i < written.size(); ++i) *paths.floats[i].value = written[i];
  EXPECT_FLOAT_EQ(ease.keys[1].time, 1.0f);
  EXPECT_FLOAT_EQ(ease.keys[1].value, 1.0f);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
}

}  // namespace
