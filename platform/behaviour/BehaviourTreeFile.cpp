#include "platform/behaviour/BehaviourTreeFile.h"

#include <set>

#include "platform/behaviour/TreeBuilder.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/AssetStore.h"
#include "platform/scene/FieldReader.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

static const RegisterAssetKind<BehaviourTreeFile> kind([](const std::string& path, AssetStore& store) {
  return BehaviourTreeFile::Load(path, store);
});

AbortType ReadAbort(const Json& value, const DataLocation& where) {
  static const std::pair<const char*, AbortType> kNames[] = {
      {"none", AbortType::None}, {"self", AbortType::Self}, {"lowerPriority", AbortType::LowerPriority},
      {"both", AbortType::Both}};
  if (value.is_string()) {
    for (const auto& [name, abort] : kNames) {
      if (value.get<std::string>() == name) return abort;
    }
  }
  RefuseValue(where, "\"none\", \"self\", \"lowerPriority\" or \"both\"", value);
}

// A variable's value goes under its own kind's key only.
void CheckValueKey(const Json& entry, const TreeVariable& variable, const DataLocation& where) {
  for (const auto& [key, value] : entry.items()) {
    if (key == "name" || key == "kind" || key == variable.kind) continue;
    throw LoadError(AtKey(where, key), "a " + variable.kind + " variable takes its value under \"" + variable.kind +
                                           "\"");
  }
}

}  // namespace

std::unique_ptr<BehaviourTreeFile> BehaviourTreeFile::Load(const std::string& path, AssetStore& store) {
  const Json document = store.ReadJson(path);
  const DataLocation where{path, {}, {}, {}, {}};
  if (!document.is_object()) RefuseValue(where, "an object with a \"root\" task", document);
  CheckJsonKeys(document, {"variables", "root"}, where, "a tree file");
  auto file = std::make_unique<BehaviourTreeFile>();
  file->path_ = path;
  if (auto variables = document.find("variables"); variables != document.end()) {
    file->ReadVariables(*variables, AtKey(where, "variables"), store);
  }
  auto root = document.find("root");
  if (root == document.end()) throw LoadError(where, "no \"root\" task");
  DataLocation at = where;
  at.position = "/root";
  file->root_ = file->ReadNode(*root, at);
  TreeBuilder::Check(*file, store);
  return file;
}

void BehaviourTreeFile::ReadVariables(const Json& list, const DataLocation& where, AssetStore& store) {
  if (!list.is_array()) RefuseValue(where, "an array of variables", list);
  std::set<std::string> names;
  for (std::size_t i = 0; i < list.size(); ++i) {
    DataLocation at = where;
    at.field += "[" + std::to_string(i) + "]";
    at.position += "/" + std::to_string(i);
    TreeVariable variable;
    FieldReader(list[i], at, store, nullptr).Read(variable);
    if (variable.name.empty()) throw LoadError(AtKey(at, "name"), "a variable needs a name");
    if (!names.insert(variable.name).second) {
      throw LoadError(AtKey(at, "name"), "variable '" + variable.name + "' is declared twice");
    }
    if (!VariableKindNamed(variable.kind)) {
      RefuseValue(AtKey(at, "kind"), "\"transform\", \"object\", \"float\", \"int\", \"bool\", \"vector\" or \"string\"",
                  list[i].contains("kind") ? list[i]["kind"] : Json());
    }
    CheckValueKey(list[i], variable, at);
    variables_.All().push_back(std::move(variable));
  }
}

TreeNode BehaviourTreeFile::ReadNode(const Json& entry, const DataLocation& where) const {
  if (!entry.is_object()) RefuseValue(where, "a task", entry);
  auto kindName = entry.find("task");
  if (kindName == entry.end()) throw LoadError(where, "a task without its \"task\" kind");
  if (!kindName->is_string()) RefuseValue(AtKey(where, "task"), "a task kind name", *kindName);
  TreeNode node;
  node.name = kindName->get<std::string>();
  if (auto label = entry.find("name"); label != entry.end()) {
    if (!label->is_string()) RefuseValue(AtKey(where, "name"), "a string", *label);
    node.name = label->get<std::string>();
  }
  DataLocation at = where;
  at.task = node.name == kindName->get<std::string>() ? node.name : node.name + " (" + kindName->get<std::string>() + ")";
  node.kind = TaskRegistry::Instance().Get(kindName->get<std::string>());
  if (!node.kind) {
    DataLocation kindAt = at;
    kindAt.position += "/task";
    throw LoadError(kindAt, "no task kind of this name is registered");
  }
  CheckJsonKeys(entry, {"task", "name", "abort", "fields", "children"}, at, "a task");
  if (auto abort = entry.find("abort"); abort != entry.end()) {
    if (node.kind->shape != TaskRegistry::Shape::Composite) {
      throw LoadError(AtKey(at, "abort"), "only a composite task takes a conditional abort");
    }
    node.abort = ReadAbort(*abort, AtKey(at, "abort"));
  }
  node.where = at;
  node.where.position += "/fields";
  if (auto fields = entry.find("fields"); fields != entry.end()) node.fields = *fields;
  ReadChildren(entry, at, node);
  return node;
}

void BehaviourTreeFile::ReadChildren(const Json& entry, const DataLocation& where, TreeNode& node) const {
  auto children = entry.find("children");
  const std::size_t count = children == entry.end() ? 0 : children->size();
  if (children != entry.end() && !children->is_array()) RefuseValue(AtKey(where, "children"), "an array", *children);
  switch (node.kind->shape) {
    case TaskRegistry::Shape::Leaf:
      if (count > 0) throw LoadError(AtKey(where, "children"), "a " + node.kind->name + " task takes no children");
      return;
    case TaskRegistry::Shape::Decorator:
      if (count != 1) {
        throw LoadError(AtKey(where, "children"), "a decorator takes exactly one child, not " + std::to_string(count));
      }
      break;
    case TaskRegistry::Shape::Composite:
      if (count == 0) throw LoadError(AtKey(where, "children"), "a composite task needs at least one child");
      break;
  }
  for (std::size_t i = 0; i < count; ++i) {
    DataLocation at = where;
    at.position += "/children/" + std::to_string(i);
    at.task.clear();
    node.children.push_back(ReadNode((*children)[i], at));
  }
}

}  // namespace platform
