/*
 * Reads a behaviour tree from JSON into a list of declared variables and a tree of nodes, checking
 * its structure on the way. Load reads the variables, then the root; ReadNode and ReadChildren
 * call each other to go down the tree. Each node records its kind, its abort setting and its
 * unread fields, and TreeBuilder::Check gets the finished file last. Errors are thrown with a
 * location that grows with the depth, so a half-read file never reaches the caller.
 */
#include "platform/behaviour/BehaviourTreeFile.h"

#include <set>

#include "platform/behaviour/TreeBuilder.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/AssetStore.h"
#include "platform/scene/FieldReader.h"

namespace platform {
namespace {

using Json = JsonValue;

static const RegisterAssetKind<BehaviourTreeFile> kind([](const std::string& path, AssetStore& store) {
  return BehaviourTreeFile::Load(path, store);
});

AbortType ReadAbort(const Json& value, const DataLocation& where) {
  static const std::pair<const char*, AbortType> kNames[] = {
      {"none", AbortType::None}, {"self", AbortType::Self}, {"lowerPriority", AbortType::LowerPriority},
      {"both", AbortType::Both}};
  // A value that is no string and a string that matches no name both fall through to the same
  // refusal.
  if (value.IsString()) {
    for (const auto& [name, abort] : kNames) {
      if (value.String() == name) return abort;
    }
  }
  RefuseValue(where, "\"none\", \"self\", \"lowerPriority\" or \"both\"", value);
}

// A variable's value goes under its own kind's key only.
void CheckValueKey(const Json& entry, const TreeVariable& variable, const DataLocation& where) {
  // For a variable of kind "float", the key "float" is accepted while "int" is refused, so a value
  // under the wrong key is not silently ignored.
  for (const auto& [key, value] : entry.Fields()) {
    if (key == "name" || key == "kind" || key == variable.kind) continue;
    throw LoadError(AtKey(where, std::string(key)),
                    "a " + variable.kind + " variable takes its value under \"" + variable.kind + "\"");
  }
}

}  // namespace

std::unique_ptr<BehaviourTreeFile> BehaviourTreeFile::Load(const std::string& path, AssetStore& store) {
  auto file = std::make_unique<BehaviourTreeFile>();
  // The document is stored in the file itself, whose nodes go on holding the "fields" values found
  // in it.
  file->document_ = store.ReadJson(path);
  const Json document = file->document_.Root();
  const DataLocation where{path, {}, {}, {}, {}};
  if (!document.IsObject()) RefuseValue(where, "an object with a \"root\" task", document);
  CheckJsonKeys(document, {"variables", "root"}, where, "a tree file");
  file->path_ = path;
  if (const auto variables = document.Find("variables")) {
    file->ReadVariables(*variables, AtKey(where, "variables"), store);
  }
  const auto root = document.Find("root");
  if (!root) throw LoadError(where, "no \"root\" task");
  DataLocation at = where;
  at.position = "/root";
  file->root_ = file->ReadNode(*root, at);
  // The check comes after both parts are read, because it is given the whole file, variables and
  // tasks together.
  TreeBuilder::Check(*file, store);
  return file;
}

void BehaviourTreeFile::ReadVariables(const Json& list, const DataLocation& where, AssetStore& store) {
  if (!list.IsArray()) RefuseValue(where, "an array of variables", list);
  std::set<std::string> names;
  std::size_t i = 0;
  for (const Json entry : list.Items()) {
    DataLocation at = where;
    at.field += "[" + std::to_string(i) + "]";
    at.position += "/" + std::to_string(i);
    ++i;
    TreeVariable variable;
    FieldReader(entry, at, store, nullptr).Read(variable);
    if (variable.name.empty()) throw LoadError(AtKey(at, "name"), "a variable needs a name");
    // insert reports whether the name was new, which finds a repeat without a second lookup.
    if (!names.insert(variable.name).second) {
      throw LoadError(AtKey(at, "name"), "variable '" + variable.name + "' is declared twice");
    }
    // The kind has to be known before CheckValueKey runs, since that accepts the kind's own name
    // as the value's key.
    if (!VariableKindNamed(variable.kind)) {
      RefuseValue(AtKey(at, "kind"), "\"transform\", \"object\", \"float\", \"int\", \"bool\", \"vector\" or \"string\"",
                  entry.Find("kind").value_or(Json()));
    }
    CheckValueKey(entry, variable, at);
    variables_.All().push_back(std::move(variable));
  }
}

TreeNode BehaviourTreeFile::ReadNode(const Json& entry, const DataLocation& where) const {
  if (!entry.IsObject()) RefuseValue(where, "a task", entry);
  const auto kindValue = entry.Find("task");
  if (!kindValue) throw LoadError(where, "a task without its \"task\" kind");
  if (!kindValue->IsString()) RefuseValue(AtKey(where, "task"), "a task kind name", *kindValue);
  const std::string kindName(kindValue->String());
  TreeNode node;
  node.name = kindName;
  if (const auto label = entry.Find("name")) {
    if (!label->IsString()) RefuseValue(AtKey(where, "name"), "a string", *label);
    node.name = label->String();
  }
  DataLocation at = where;
  // Error messages name the task by its label with the kind in brackets: label "Guard" on kind
  // "Wait" gives "Guard (Wait)". Without a label, or with one equal to the kind, the name appears
  // once.
  at.task = node.name == kindName ? node.name : node.name + " (" + kindName + ")";
  node.kind = TaskRegistry::Instance().Get(kindName);
  if (!node.kind) {
    DataLocation kindAt = at;
    kindAt.position += "/task";
    throw LoadError(kindAt, "no task kind of this name is registered");
  }
  // Checked only now, so that a stray key is reported with the task's name in the location.
  CheckJsonKeys(entry, {"task", "name", "abort", "fields", "children"}, at, "a task");
  if (const auto abort = entry.Find("abort")) {
    if (node.kind->shape != TaskRegistry::Shape::Composite) {
      throw LoadError(AtKey(at, "abort"), "only a composite task takes a conditional abort");
    }
    node.abort = ReadAbort(*abort, AtKey(at, "abort"));
  }
  // Kept for errors found when the fields are read later. Only the node's copy is pointed at
  // "/fields"; `at` stays on the task itself, as the children's positions are built from it.
  node.where = at;
  node.where.position += "/fields";
  // Stays empty when the task lists no fields. The values are not interpreted here.
  node.fields = entry.Find("fields");
  ReadChildren(entry, at, node);
  return node;
}

void BehaviourTreeFile::ReadChildren(const Json& entry, const DataLocation& where, TreeNode& node) const {
  const auto children = entry.Find("children");
  // A missing list counts as zero children, which suits a leaf and is refused for the other
  // shapes.
  const std::size_t count = children ? children->Size() : 0;
  if (children && !children->IsArray()) RefuseValue(AtKey(where, "children"), "an array", *children);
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
  std::size_t i = 0;
  // `children` is certain to hold a list here: leaves have returned, and the other shapes have
  // thrown on a count of zero.
  for (const Json child : children->Items()) {
    DataLocation at = where;
    // The second child of the root's first child gets the position "/root/children/0/children/1".
    at.position += "/children/" + std::to_string(i++);
    // Until the child's own kind is read, an error in it must not carry the parent's name.
    at.task.clear();
    node.children.push_back(ReadNode(child, at));
  }
}

}  // namespace platform
