#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/behaviour/CompositeTask.h"
#include "platform/behaviour/DecoratorTask.h"
#include "platform/behaviour/Task.h"

namespace platform {

// The task kinds that tree files name, each under a category of the palette.
class TaskRegistry {
 public:
  // How many children a task of the kind takes: none, exactly one, or one or more.
  enum class Shape { Leaf, Decorator, Composite };
  struct Entry {
    std::string name;
    std::string category;
    Shape shape = Shape::Leaf;
    std::function<std::unique_ptr<Task>()> make;
  };

  static TaskRegistry& Instance();

  void Add(Entry entry);
  const Entry* Get(const std::string& name) const;
  // Category -> task names, both in alphabetical order.
  std::map<std::string, std::vector<std::string>> Palette() const;

 private:
  std::map<std::string, Entry> entries_;
};

// Registration at static-initialisation time, in one line of the task's .cpp:
//   static const platform::RegisterTask<Wait> registration("Wait", "Utility");
template <class T>
struct RegisterTask {
  RegisterTask(const char* name, const char* category)
      : RegisterTask(name, category, [] { return std::make_unique<T>(); }) {}
  RegisterTask(const char* name, const char* category, std::function<std::unique_ptr<Task>()> make) {
    TaskRegistry::Instance().Add(TaskRegistry::Entry{name, category, ShapeOf(), std::move(make)});
  }

 private:
  static constexpr TaskRegistry::Shape ShapeOf() {
    if constexpr (std::is_base_of_v<CompositeTask, T>) return TaskRegistry::Shape::Composite;
    if constexpr (std::is_base_of_v<DecoratorTask, T>) return TaskRegistry::Shape::Decorator;
    return TaskRegistry::Shape::Leaf;
  }
};

}  // namespace platform
