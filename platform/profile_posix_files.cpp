// The files of the portable private-profile functions, with the behaviour of
// the Windows functions as measured on Wine's kernel32:
// - The parsed file is kept between calls, for a few files at once. It is used
//   again while the file on disk has the same device, inode, size, modification
//   and change times, and both times are more than 2.1 seconds old (a file
//   changed within the last 2.1 seconds is read again at every call, since a
//   change in the same clock tick would not show in its times). After a write
//   the kept file is the one written, with the names as created: until the file
//   is read again a section created as "A " is not found (asked names lose their
//   blanks), and a write to "A" adds a second [A].
//   The 2.1 seconds are Wine's own rule, so both keep and reread alike.
// - Files larger than 64 MiB are not read and not written: reads give the
//   defaults and writes fail, leaving the file as it is. So does a file that
//   cannot be read to its end. Whatever size a file reports, the read takes what
//   is there up to its end (a file that grows or shrinks meanwhile included).
//   Every size is checked before it is computed, so none can wrap; text
//   positions are 32-bit, which the 64 MiB bound keeps far from their limit.
// - For tests and fuzzing, a memory file can stand for every path (the test
//   seams at the end).
//
// Not modelled:
// - Wine keeps the changed file when a write fails (the failed write stays
//   visible to later reads of the same process); here the file is read again.
// - Wine reads only the low 32 bits of a file's size (a file of 4 GiB and 10
//   bytes reads as 10 bytes) and treats a file it cannot hold as empty, so that
//   the next write replaces it; here both are refused as above.
#include "platform/profile_posix_files.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/profile_posix.h"
#include "platform/profile_posix_text.h"

namespace profile {

namespace {

constexpr uint64_t kLargestFileBytes = 64ull << 20;  // larger files are refused
constexpr int64_t kSettledNanoseconds = 2100000000;  // older files are kept between calls
constexpr size_t kReadChunkBytes = 1 << 20;          // growth of the read buffer past the size
constexpr int kKeptFiles = 4;

bool SameIdentity(const FileIdentity& a, const FileIdentity& b) {
    if (a.exists != b.exists) return false;
    if (!a.exists) return true;
    return a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modified == b.modified && a.changed == b.changed;
}

// The one file that stands for every path while the memory file is on.
struct MemoryFile {
    bool active = false;
    bool exists = false;
    Buffer<uint8_t> bytes;
    bool sizeClaimed = false;
    uint64_t claimedSize = 0;
    bool readEveryCall = false;  // as a file on disk that changed within the last 2.1 seconds
    uint64_t generation = 0;
    KeptFile* dirty = nullptr;  // the kept file holding writes not yet in bytes
};

pthread_mutex_t profileLock = PTHREAD_MUTEX_INITIALIZER;
KeptFile keptFiles[kKeptFiles];
uint64_t useCount = 0;
MemoryFile memoryFile;
// Buffers that every read and write reuses; freed after use when they grew large.
Buffer<uint8_t> scratchBytes;
Profile spareProfile;  // a rewrite's text, which then swaps places with the kept file
constexpr size_t kScratchKeptBytes = 1 << 20;

void TrimScratch() {
    scratchBytes.Clear();
    if (scratchBytes.capacity > kScratchKeptBytes) scratchBytes.Release();
    spareProfile.Reset();
    if (spareProfile.text.capacity * sizeof(Unit) > kScratchKeptBytes) {
        spareProfile.text.Release();
        spareProfile.entries.Release();
    }
}

int64_t Nanoseconds(const struct timespec& t) {
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void IdentityFromStat(const struct stat& info, FileIdentity* identity) {
    identity->exists = true;
    identity->device = static_cast<uint64_t>(info.st_dev);
    identity->inode = static_cast<uint64_t>(info.st_ino);
    identity->size = info.st_size > 0 ? static_cast<uint64_t>(info.st_size) : 0;
    identity->modified = Nanoseconds(info.st_mtim);
    identity->changed = Nanoseconds(info.st_ctim);
}

void IdentifyMemoryFile(FileIdentity* identity) {
    *identity = FileIdentity{};
    if (!memoryFile.exists) return;
    identity->exists = true;
    identity->inode = memoryFile.generation;
    identity->size = memoryFile.sizeClaimed ? memoryFile.claimedSize : memoryFile.bytes.length;
}

// The file's present identity; a path that is not a regular file counts as missing.
void IdentifyFile(const char* path, FileIdentity* identity) {
    if (memoryFile.active) {
        IdentifyMemoryFile(identity);
        return;
    }
    *identity = FileIdentity{};
    struct stat info;
    if (::stat(path, &info) == 0 && S_ISREG(info.st_mode)) IdentityFromStat(info, identity);
}

// Whether a file in this state may be used from memory: it has not changed
// within the last 2.1 seconds, so a later change shows in its times.
bool Settled(const FileIdentity& identity) {
    if (!identity.exists) return true;
    if (memoryFile.active) return !memoryFile.readEveryCall;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    int64_t limit = Nanoseconds(now) - kSettledNanoseconds;
    return identity.modified < limit && identity.changed < limit;
}

enum class ReadResult { Missing, Read, Refused };

// Reads up to the end of the file, whatever its size claimed; more than the
// largest file size is refused. readSome returns the bytes read (0 at the end,
// negative on failure).
template <typename ReadSome>
ReadResult ReadToEnd(uint64_t claimedSize, ReadSome readSome, Buffer<uint8_t>* bytes) {
    if (claimedSize > kLargestFileBytes) return ReadResult::Refused;
    // One more byte than claimed, so a file of the claimed size ends in one read.
    if (!bytes->Reserve(static_cast<size_t>(claimedSize) + 1)) return ReadResult::Refused;
    for (;;) {
        if (bytes->length == bytes->capacity) {
            if (bytes->length > kLargestFileBytes || !bytes->Room(kReadChunkBytes))
                return ReadResult::Refused;
        }
        size_t room = bytes->capacity - bytes->length;
        ssize_t got = readSome(bytes->data + bytes->length, room);
        if (got == 0) break;
        if (got < 0 || static_cast<size_t>(got) > room) return ReadResult::Refused;
        bytes->length += static_cast<size_t>(got);
    }
    return bytes->length > kLargestFileBytes ? ReadResult::Refused : ReadResult::Read;
}

ReadResult ReadMemoryFile(FileIdentity* identity, Buffer<uint8_t>* bytes) {
    IdentifyMemoryFile(identity);
    if (!identity->exists) return ReadResult::Missing;
    size_t offset = 0;
    return ReadToEnd(
        identity->size,
        [&](uint8_t* into, size_t room) -> ssize_t {
            size_t left = memoryFile.bytes.length - offset;
            size_t count = left < room ? left : room;
            if (count > 0) std::memcpy(into, memoryFile.bytes.data + offset, count);
            offset += count;
            return static_cast<ssize_t>(count);
        },
        bytes);
}

// Reads the whole file and the identity of what was read.
ReadResult ReadFileBytes(const char* path, FileIdentity* identity, Buffer<uint8_t>* bytes) {
    if (memoryFile.active) return ReadMemoryFile(identity, bytes);
    *identity = FileIdentity{};
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ReadResult::Missing;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return ReadResult::Missing;
    }
    IdentityFromStat(info, identity);
    ReadResult result = ReadToEnd(
        identity->size,
        [fd](uint8_t* into, size_t room) -> ssize_t {
            for (;;) {
                ssize_t got = ::read(fd, into, room);
                if (got >= 0 || errno != EINTR) return got;
            }
        },
        bytes);
    ::close(fd);
    return result;
}

// Forgets every kept file.
void ForgetKeptFiles() {
    memoryFile.dirty = nullptr;
    for (KeptFile& kept : keptFiles) {
        kept.used = false;
        kept.profile.text.Release();
        kept.profile.entries.Release();
        kept.path.Release();
    }
}

// The kept slot for path: the one holding it, else the least recently used.
// While the memory file is on every path names that one file, which has one slot.
KeptFile* SlotFor(const char* path, bool* holdsPath) {
    if (memoryFile.active) {
        *holdsPath = keptFiles[0].used;
        return &keptFiles[0];
    }
    KeptFile* oldest = &keptFiles[0];
    for (KeptFile& kept : keptFiles) {
        if (kept.used && std::strcmp(kept.path.data, path) == 0) {
            *holdsPath = true;
            return &kept;
        }
        if (!kept.used || (oldest->used && kept.lastUse < oldest->lastUse)) oldest = &kept;
    }
    *holdsPath = false;
    return oldest;
}

// Replaces the file by bytes; sets the identity of what was written.
bool WriteFileBytes(const char* path, const Buffer<uint8_t>& bytes, FileIdentity* identity) {
    if (memoryFile.active) {
        memoryFile.bytes.Clear();
        memoryFile.bytes.AppendMany(bytes.data, bytes.length);
        memoryFile.exists = !memoryFile.bytes.failed;
        memoryFile.sizeClaimed = false;
        ++memoryFile.generation;
        IdentifyMemoryFile(identity);
        return memoryFile.exists;
    }
    int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    while (done < bytes.length) {
        ssize_t put = ::write(fd, bytes.data + done, bytes.length - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            ok = false;
            break;
        }
        done += static_cast<size_t>(put);
    }
    struct stat info;
    if (ok && ::fstat(fd, &info) == 0) {
        IdentityFromStat(info, identity);
    } else {
        ok = false;
    }
    if (::close(fd) != 0) ok = false;
    return ok;
}

// Rewrites the file from its kept form; the kept form becomes the file
// written. On failure the kept file is dropped, to be read again.
bool SaveKeptFile(const char* path, KeptFile* kept) {
    Profile& written = spareProfile;
    written.Reset();
    scratchBytes.Clear();
    Serialise(kept->profile, &written);
    if (!kept->profile.exists) written.encoding = Encoding::Ansi;  // a new file
    FileIdentity identity;
    bool ok = !written.text.failed && !written.entries.failed &&
              written.text.length <= kLargestTextUnits &&
              EncodeUnits(written.text, written.encoding, &scratchBytes) &&
              WriteFileBytes(path, scratchBytes, &identity);
    if (ok) {
        kept->identity = identity;
        kept->profile.exists = true;
        kept->profile.encoding = written.encoding;
        kept->profile.text.Swap(&written.text);
        kept->profile.entries.Swap(&written.entries);
        kept->profile.memo.valid = false;
    } else {
        kept->used = false;
        if (memoryFile.dirty == kept) memoryFile.dirty = nullptr;
    }
    TrimScratch();
    return ok;
}

// Writes the memory file's bytes from the kept file that a write changed.
void FlushMemoryFile() {
    KeptFile* dirty = memoryFile.dirty;
    if (dirty == nullptr) return;
    memoryFile.dirty = nullptr;
    SaveKeptFile(dirty->path.data, dirty);
}

// Frees the kept files when the module that holds them is unloaded.
struct KeptFilesRelease {
    ~KeptFilesRelease() {
        ForgetKeptFiles();
        memoryFile.bytes.Release();
        scratchBytes.Release();
        spareProfile.text.Release();
        spareProfile.entries.Release();
    }
} keptFilesRelease;

}  // namespace

ProfileLock::ProfileLock() { pthread_mutex_lock(&profileLock); }

ProfileLock::~ProfileLock() { pthread_mutex_unlock(&profileLock); }

// The parsed file at path: kept from an earlier call while the file has not
// changed, otherwise read now. Null when the file is refused (too large or
// unreadable) or memory ran out.
KeptFile* OpenProfile(const char* path) {
    bool holdsPath = false;
    KeptFile* kept = SlotFor(path, &holdsPath);
    kept->lastUse = ++useCount;
    if (holdsPath) {
        FileIdentity now;
        IdentifyFile(path, &now);
        if (SameIdentity(now, kept->identity) && Settled(now)) return kept;
    }
    FlushMemoryFile();  // writes not yet in the memory file's bytes go there first
    kept->used = false;
    kept->profile.Reset();
    size_t pathLength = std::strlen(path);
    kept->path.Clear();
    kept->path.AppendMany(path, pathLength + 1);
    if (kept->path.failed) return nullptr;

    scratchBytes.Clear();
    ReadResult result = ReadFileBytes(path, &kept->identity, &scratchBytes);
    bool decoded = result == ReadResult::Read ? ParseProfile(scratchBytes, &kept->profile)
                                              : result == ReadResult::Missing;
    TrimScratch();
    if (!decoded) return nullptr;
    kept->used = true;
    return kept;
}

bool StoreKeptFile(const char* path, KeptFile* kept) {
    if (!memoryFile.active) return SaveKeptFile(path, kept);
    // The memory file is written when its bytes are next needed; the kept file
    // holds the change meanwhile, with a new identity.
    memoryFile.dirty = kept;
    memoryFile.exists = true;
    memoryFile.sizeClaimed = false;
    ++memoryFile.generation;
    IdentifyMemoryFile(&kept->identity);
    if (kept->profile.text.length > (1u << 20) + 4 * memoryFile.bytes.length) FlushMemoryFile();
    return true;
}

}  // namespace profile

// ---- The memory file -------------------------------------------------------
using namespace profile;

namespace {

// Forgets every kept file; the buffers stay allocated for the next use (a fuzz
// run makes a memory file per input), and are freed with the module.
void DropKeptFiles() {
    for (KeptFile& kept : keptFiles) {
        kept.used = false;
        kept.profile.Reset();
    }
}

}  // namespace

void ProfileMemoryFileUse(const uint8_t* bytes, size_t size) {
    ProfileLock lock;
    memoryFile.active = true;
    memoryFile.dirty = nullptr;
    memoryFile.bytes.Clear();
    memoryFile.exists = bytes != nullptr;
    if (bytes != nullptr) memoryFile.bytes.AppendMany(bytes, size);
    if (memoryFile.bytes.failed) memoryFile.exists = false;
    memoryFile.sizeClaimed = false;
    memoryFile.readEveryCall = false;
    ++memoryFile.generation;
}

void ProfileMemoryFileReadAtEveryCall() {
    ProfileLock lock;
    memoryFile.readEveryCall = true;
}

void ProfileMemoryFileClaimSize(uint64_t size) {
    ProfileLock lock;
    FlushMemoryFile();
    memoryFile.sizeClaimed = true;
    memoryFile.claimedSize = size;
    ++memoryFile.generation;
}

const uint8_t* ProfileMemoryFileBytes(size_t* size) {
    ProfileLock lock;
    FlushMemoryFile();
    static const uint8_t kNoBytes = 0;  // an empty file has no buffer of its own, yet exists
    *size = memoryFile.exists ? memoryFile.bytes.length : 0;
    if (!memoryFile.exists) return nullptr;
    return memoryFile.bytes.data != nullptr ? memoryFile.bytes.data : &kNoBytes;
}

void ProfileMemoryFileStop() {
    ProfileLock lock;
    memoryFile.active = false;
    memoryFile.exists = false;
    memoryFile.dirty = nullptr;
    memoryFile.bytes.Clear();
    DropKeptFiles();
}

void ProfileForgetKeptFiles() {
    ProfileLock lock;
    FlushMemoryFile();
    DropKeptFiles();
}
