// The files of the portable private-profile functions: reading and writing
// them whole, and keeping their parsed form between calls.
#pragma once

#include <cstdint>

#include "platform/profile_posix_buffer.h"
#include "platform/profile_posix_rules.h"

namespace profile {

// What identifies one state of a file: any change to it changes one of these.
struct FileIdentity {
    bool exists = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modified = 0;  // nanoseconds since 1970
    int64_t changed = 0;
};

// A parsed file kept between calls.
struct KeptFile {
    bool used = false;
    Buffer<char> path;
    FileIdentity identity;
    uint64_t lastUse = 0;
    Profile profile;
};

// Holds the lock that every profile call takes while it uses the kept files.
struct ProfileLock {
    ProfileLock();
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;
};

// The parsed file at path: kept from an earlier call while the file has not
// changed, otherwise read now. Null when the file is refused (too large or
// unreadable) or memory ran out.
KeptFile* OpenProfile(const char* path);

// Writes the kept file that a call changed: on disk at once; while the memory
// file is on, when its bytes are next needed. False when the file could not be
// written (the kept file is then dropped, to be read again).
bool StoreKeptFile(const char* path, KeptFile* kept);

}  // namespace profile
