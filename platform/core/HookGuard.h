#pragma once

#include <exception>

namespace platform {

class Component;

// Writes one error line naming the hook, the component and its object.
void LogHookFailure(const Component& component, const char* hook, const char* what);

// Runs f; an exception becomes one error line and the caller goes on with the next component.
template <class F>
void RunGuarded(const Component& component, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    LogHookFailure(component, hook, e.what());
  } catch (...) {
    LogHookFailure(component, hook, "unknown exception");
  }
}

}  // namespace platform
