#pragma once
// How the process's heap gives memory back to the system. Pictures come and go in blocks of
// tens of kilobytes to megabytes, made on worker threads and freed on the main one; left to
// itself the C library keeps what a freed block took (for reuse, in the arena of the thread that
// made it), so each scene visited would leave the process a little larger.
namespace engine::heap {

// Blocks of a picture's size and up are mapped on their own and go back to the system when
// freed. Once, at start, before other threads run.
void returnLargeBlocks();
// Gives the free pages inside the heap back to the system (a few milliseconds at most: idle
// work, after a scene's predecessor is gone).
void returnFreedMemory();

} // namespace engine::heap
