#pragma once

#include <cstddef>

// Counts the global operator new calls made while it exists (this test binary replaces them).
class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  std::size_t Count() const;

 private:
  std::size_t start_;
};
