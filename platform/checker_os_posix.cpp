// The INI checker's operating-system part on POSIX: files through stdio, UTF-8 as it is.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/checker_os.h"
#include "platform/checker_os_posix.h"
#include "platform/profile_posix.h"

namespace {

// Read by the make, write and remove functions below, so it must not change between making a
// temporary file and removing it.
bool tempInMemory = false;
constexpr char kMemoryTempPath[] = "/fenmarrow-check-in-memory";  // the memory file's name

// Copies what fits and always ends it with a zero unless capacity is 0: "abcd" into 4 bytes leaves
// "abc" and returns false.
bool CopyText(const char* text, char* out, size_t capacity) {
    if (capacity == 0) return false;
    const size_t length = strlen(text);
    const size_t kept = length < capacity ? length : capacity - 1;
    memcpy(out, text, kept);
    out[kept] = '\0';
    return kept == length;
}

}  // namespace

CheckerRead CheckerReadFile(const char* path, char* buffer, size_t capacity, size_t* length) {
    *length = 0;
    struct stat info;
    // Only ENOENT counts as missing; a folder without search permission, for example, gives
    // Unreadable.
    if (stat(path, &info) != 0)
        return errno == ENOENT ? CheckerRead::Missing : CheckerRead::Unreadable;
    // Checked before opening, because fopen can open a folder for reading on POSIX and only the
    // read would then fail.
    if (S_ISDIR(info.st_mode)) return CheckerRead::Folder;
    FILE* file = fopen(path, "rb");
    if (file == nullptr) return CheckerRead::Unreadable;
    size_t total = 0;
    bool tooLarge = false;
    for (;;) {
        // A full buffer does not yet mean too large: one more byte is tried, so a file of exactly
        // capacity bytes still gives Read.
        if (total == capacity) {
            char probe;
            tooLarge = fread(&probe, 1, 1, file) == 1;
            break;
        }
        const size_t n = fread(buffer + total, 1, capacity - total, file);
        if (n == 0) break;
        total += n;
    }
    // fread returns 0 both at the end and on an error, and the stream must be asked which before
    // it is closed.
    const bool failed = ferror(file) != 0;
    fclose(file);
    if (failed) return CheckerRead::Unreadable;
    if (tooLarge) return CheckerRead::TooLarge;
    *length = total;
    return CheckerRead::Read;
}

bool CheckerFullPath(const char* path, char* out, size_t capacity) {
    char resolved[PATH_MAX];
    // realpath also follows symbolic links and fails for a missing file, which then gets the plain
    // join below, with any ".." left in.
    if (path[0] != '/' && realpath(path, resolved) != nullptr)
        return CopyText(resolved, out, capacity);
    if (path[0] == '/') {
        if (realpath(path, resolved) != nullptr) return CopyText(resolved, out, capacity);
        return CopyText(path, out, capacity);
    }
    char folder[PATH_MAX];
    if (getcwd(folder, sizeof folder) == nullptr) {
        CopyText(path, out, capacity);
        return false;
    }
    const int written = snprintf(out, capacity, "%s/%s", folder, path);
    return written > 0 && static_cast<size_t>(written) < capacity;
}

void CheckerTempFilesInMemory(bool on) { tempInMemory = on; }

bool CheckerMakeTempFile(char* out, size_t capacity) {
    if (tempInMemory) return CopyText(kMemoryTempPath, out, capacity);
    const char* base = getenv("TMPDIR");
    if (base == nullptr || base[0] == '\0') base = "/tmp";
    const int written = snprintf(out, capacity, "%s/fenmarrow-check-XXXXXX", base);
    if (written <= 0 || static_cast<size_t>(written) >= capacity) return false;
    // Replaces the six X's in out with a unique name and creates the file; only the name is
    // needed, so the descriptor is closed.
    const int fd = mkstemp(out);
    if (fd < 0) return false;
    close(fd);
    return true;
}

bool CheckerWriteFile(const char* path, const char* bytes, size_t count) {
    if (tempInMemory && strcmp(path, kMemoryTempPath) == 0) {
        ProfileMemoryFileUse(reinterpret_cast<const uint8_t*>(bytes), count);
        return true;
    }
    FILE* file = fopen(path, "wb");
    if (file == nullptr) return false;
    const bool written = fwrite(bytes, 1, count, file) == count;
    // fclose comes first so that the file is closed even after a short write; it also reports a
    // failed flush of buffered bytes.
    return fclose(file) == 0 && written;
}

bool CheckerRemoveFile(const char* path) {
    if (tempInMemory && strcmp(path, kMemoryTempPath) == 0) return true;
    // A file that was already gone counts as removed.
    return remove(path) == 0 || errno == ENOENT;
}

bool CheckerProgramFolder(char* out, size_t capacity) {
    char name[PATH_MAX];
    // readlink adds no zero, so one byte is kept back for it.
    const ssize_t length = readlink("/proc/self/exe", name, sizeof name - 1);
    if (length <= 0) return false;
    name[length] = '\0';
    char* slash = strrchr(name, '/');
    if (slash == nullptr) return false;
    *slash = '\0';
    return CopyText(name, out, capacity);
}

bool CheckerConsoleIsOwn() { return false; }

void CheckerWriteOut(const char* text, size_t length) {
    fwrite(text, 1, length, stdout);
    // Shows the text at once, even when no line end follows or the program then waits for Enter.
    fflush(stdout);
}

void CheckerWaitForEnter() {
    int c;
    do {
        c = getchar();
    } while (c != '\n' && c != EOF);
}
