#pragma once

namespace platform {

// What a task answers each time its tree reaches it.
enum class TaskStatus { Success, Failure, Running };

// Which running tasks a composite's conditional tasks may interrupt when their answer changes:
// its own later children (Self), the tasks after it under its parent (LowerPriority), or both.
enum class AbortType { None, Self, LowerPriority, Both };

}  // namespace platform
