#pragma once
// Counts the heap allocations (operator new, of any form) that the calling thread makes while an
// AllocationCount is alive; other threads are not counted. alloc_count.cpp replaces the global
// operator new of the test and benchmark programs for this.
//
//   AllocationCount count;
//   stream->Prefetch(eng.workers());
//   EXPECT_EQ(count.made(), 0);
class AllocationCount {
 public:
  AllocationCount();
  ~AllocationCount();
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;
  long long made() const;

 private:
  long long start_;
};
