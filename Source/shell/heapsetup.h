#pragma once

// Lets the heap grow in large pages where the C library and the kernel allow it. Called once at
// the start of a program, before the first score is read.
void prepareHeap();
