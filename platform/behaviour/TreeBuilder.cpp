/*
 * Turns the parsed nodes of a tree file into live tasks, recursively from the root. For each node
 * it makes the task, reads its fields, then visits those fields again to check the variables they
 * name, and finally builds the children. Build and Check share this path; Check merely has no tree
 * to attach the tasks to. Field errors found by the variable checks are rethrown as load errors
 * that carry the place in the file.
 */
#include "platform/behaviour/TreeBuilder.h"

#include <optional>
#include <string_view>

#include "platform/behaviour/BehaviourTreeFile.h"
#include "platform/behaviour/CompositeTask.h"
#include "platform/behaviour/ParentTask.h"
#include "platform/scene/FieldReader.h"

namespace platform {
namespace {

// Maps the C++ type behind a field to the variable kind that can supply it. References count only
// when they point to a Transform or a SceneObject; other types give nullopt.
std::optional<VariableKind> KindOfField(const FieldRef& field) {
  if (std::holds_alternative<float*>(field.value)) return VariableKind::Float;
  if (std::holds_alternative<int*>(field.value)) return VariableKind::Int;
  if (std::holds_alternative<bool*>(field.value)) return VariableKind::Bool;
  if (std::holds_alternative<std::string*>(field.value)) return VariableKind::String;
  if (std::holds_alternative<Vector3*>(field.value)) return VariableKind::Vector;
  if (const auto* ref = std::get_if<RefField>(&field.value)) {
    if (*ref->type == typeid(Transform)) return VariableKind::Transform;
    if (*ref->type == typeid(SceneObject)) return VariableKind::Object;
  }
  return std::nullopt;
}

// What a record field that may name a variable holds: the name, and the kind of its plain value
// (none for a reference to a component through an object variable).
class SharedProbe final : public FieldVisitor {
 public:
  // Stays null when the record has no text field called "variable", which marks it as a record
  // that cannot name one.
  const std::string* variable = nullptr;
  bool hasValue = false;
  std::optional<VariableKind> valueKind;

  void Visit(const char* name, FieldRef field) override {
    if (std::string_view(name) == "variable") {
      if (auto* text = std::get_if<std::string*>(&field.value)) variable = *text;
    } else if (std::string_view(name) == "value") {
      hasValue = true;
      valueKind = KindOfField(field);
    }
  }
};

// Throws FieldError for a task field naming a variable that the tree lacks or has of another kind.
class VariableCheck final : public FieldVisitor {
 public:
  explicit VariableCheck(const TreeVariables& variables) : variables_(variables) {}

  // Recognises a shared field by its shape, not its type: the record is declared into a probe,
  // which looks for "variable" and "value". An empty variable name means the plain value is used,
  // so there is nothing to check. List elements are visited under an indexed name, so a bad second
  // entry of "targets" is reported as "targets[1].variable".
  void Visit(const char* name, FieldRef field) override {
    if (auto* record = std::get_if<RecordField>(&field.value)) {
      SharedProbe probe;
      record->declare(record->record, probe);
      if (probe.variable && !probe.variable->empty()) Check(name, *probe.variable, probe);
    } else if (auto* list = std::get_if<ListField>(&field.value)) {
      for (std::size_t i = 0; i < list->size(list->list); ++i) {
        const std::string element = std::string(name) + "[" + std::to_string(i) + "]";
        Visit(element.c_str(), list->element(list->list, i));
      }
    }
  }

 private:
  void Check(const std::string& field, const std::string& variableName, const SharedProbe& probe) const {
    const TreeVariable* variable = variables_.Find(variableName);
    const std::string at = field + ".variable";
    if (!variable) throw FieldError(at, "no variable '" + variableName + "' in this tree");
    const VariableKind kind = variable->Kind();
    // A record with a plain value needs a variable of that value's kind. One without refers to a
    // component, which can only be found through a variable that holds a scene object.
    if (probe.hasValue) {
      if (probe.valueKind && *probe.valueKind != kind) {
        throw FieldError(at, "variable '" + variableName + "' is a " + VariableKindName(kind) + ", not a " +
                                 VariableKindName(*probe.valueKind));
      }
    } else if (kind != VariableKind::Object && kind != VariableKind::Transform) {
      throw FieldError(at, "variable '" + variableName + "' is a " + VariableKindName(kind) +
                               ", not an object or transform that holds the component");
    }
  }

  const TreeVariables& variables_;
};

}  // namespace

std::unique_ptr<Task> TreeBuilder::Build(const BehaviourTreeFile& file, BehaviourTree& tree, AssetStore& store,
                                         std::vector<Task*>& tasks) {
  return TreeBuilder(file, &tree, store, tasks).BuildNode(file.Root());
}

// The variables are checked against the file's own list, so no tree is needed. The tasks are
// destroyed at the end of the statement, and the pointers left in the local list are not used.
void TreeBuilder::Check(const BehaviourTreeFile& file, AssetStore& store) {
  std::vector<Task*> tasks;
  TreeBuilder(file, nullptr, store, tasks).BuildNode(file.Root());
}

std::unique_ptr<Task> TreeBuilder::BuildNode(const TreeNode& node) {
  std::unique_ptr<Task> task = node.kind->make();
  task->tree_ = tree_;
  task->name_ = node.name;
  task->kind_ = node.kind->name;
  // Fields must be read before the checks below, which look at the variable names now stored in
  // the task. A node without fields keeps the task's defaults.
  if (node.fields) FieldReader(*node.fields, node.where, store_, nullptr).Read(*task);
  try {
    VariableCheck check(file_.Variables());
    task->DeclareFields(check);
    // Covers names that the visitor passes over, such as a "variable" declared directly on the
    // task and not inside a record.
    task->CheckVariables(file_.Variables());
  } catch (const FieldError& e) {
    throw LoadError(AtKey(node.where, e.Field()), e.what());
  }
  if (CompositeTask* composite = task->AsComposite()) {
    if (node.abort != AbortType::None && !composite->TakesAborts()) {
      DataLocation at = node.where;
      // The location points at the node's "fields", so the last 7 characters are cut to reach the
      // node itself: "/root/fields" becomes "/root", and the error then names its "abort" key.
      at.position.resize(at.position.size() - std::string_view("/fields").size());
      throw LoadError(AtKey(at, "abort"), "a " + node.kind->name + " task takes no conditional abort");
    }
    composite->SetAbort(node.abort);
  }
  // Added before recursing, so a parent precedes its children: a root with children A (holding B)
  // and C gives root, A, B, C.
  tasks_.push_back(task.get());
  // Null for a task that takes no children, so such a node must come with an empty child list.
  auto* parent = dynamic_cast<ParentTask*>(task.get());
  for (const TreeNode& child : node.children) parent->AddChild(BuildNode(child));
  return task;
}

}  // namespace platform
