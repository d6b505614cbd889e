#pragma once

namespace engine {

// Upkeep of the C allocator, for a small resident size. Only glibc's needs it; elsewhere these
// do nothing.

// Every thread allocates from the one main arena. Worker threads run only while the game loads;
// an arena of their own would keep the pages they freed (about 10 MB each) for the whole run.
// Call first thing, before any thread starts.
void UseOneHeapArena();

// Hands the whole free pages of the heap back to the system: after loading, when its temporary
// buffers are gone.
void ReturnFreeHeap();

}  // namespace engine
