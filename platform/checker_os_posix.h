// Test seam of the INI checker's operating-system part on POSIX.
#pragma once

// While on, the checker's temporary copy is the profile functions' memory file instead of
// a file on disk: making the temporary file creates nothing, writing it puts its bytes in
// the memory file (which every path then names), and removing it removes nothing. The
// checker's reading is the same, without the disk; the fuzz target checks each input so.
void CheckerTempFilesInMemory(bool on);
