#pragma once

namespace FreedMemory {

// Hands the memory freed by a large piece of work back to the system. The C library keeps what a
// thread frees for that thread's next allocations, and a worker that read a whole catalogue never
// asks for as much again: without this the program stays that much larger for the whole lesson.
void giveBack();

} // namespace FreedMemory
