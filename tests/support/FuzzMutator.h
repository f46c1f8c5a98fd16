#pragma once

#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Changes one thing of a document, the same way for the same seed. A JSON document mostly in its
// structure (a value swapped for another of the document, so ids point elsewhere and lists may
// hold themselves; a member or element dropped or doubled; extreme numbers; deep nesting; long
// strings), sometimes in its bytes; a binary file in its bytes, its header's fields most of all.
class FuzzMutator {
 public:
  explicit FuzzMutator(unsigned seed) : random_(seed) {}

  std::string Mutate(const std::string& text);
  std::string MutateBinary(std::string bytes);

 private:
  using Json = nlohmann::ordered_json;

  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool Chance(int oneIn) { return Below(oneIn) == 0; }

  static void Collect(Json& node, std::vector<Json*>& out);
  Json Extreme();
  static Json Deep(int levels);
  void MutateNode(Json& node, const std::vector<Json*>& nodes);
  std::string MutateBytes(std::string text);

  std::mt19937 random_;
};
