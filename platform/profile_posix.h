// Test seams of the portable private-profile functions.
//
// The memory file: while it is on, every path that the profile functions are
// given names one file held in memory, so a test or a fuzz target can run the
// reader and writer without disk files. Writes replace its bytes.
#pragma once

#include <cstddef>
#include <cstdint>

// Turns the memory file on with a copy of bytes (null: the file is missing).
void ProfileMemoryFileUse(const uint8_t* bytes, size_t size);

// Makes the memory file claim a size other than its own, as a file on disk
// reports one before it is read (a file that grows or shrinks meanwhile, or one
// too large to hold), until the next write or ProfileMemoryFileUse.
void ProfileMemoryFileClaimSize(uint64_t size);

// Makes the memory file behave as a file on disk that changed within the last
// 2.1 seconds, as the files of a run that keeps writing them do: every call
// reads its bytes again, and a write is in them before the next call reads.
// Until the next ProfileMemoryFileUse.
void ProfileMemoryFileReadAtEveryCall();

// The memory file's bytes now; null when it is missing.
const uint8_t* ProfileMemoryFileBytes(size_t* size);

// Back to files on disk; forgets the memory file and every kept file (their
// buffers are kept for the next use).
void ProfileMemoryFileStop();

// Forgets every parsed file kept between calls, so the next call reads its file.
void ProfileForgetKeptFiles();
