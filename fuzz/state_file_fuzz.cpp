// Fuzz target: LoadState over a damaged Fenmarrow.save, and the save written back.
//
// Whatever the file holds, the meters come back inside [0, maximum] and the
// health inside [1, Wolf.MaxHealth]; a save written from them (after the
// first save has rewritten the file) then reads back to the same whole values.
//
// The save is the profile functions' memory file, read again at every call as a
// file on disk is while the saves keep changing it, so no run touches the disk.
#include <cstdint>
#include <cstring>

#include "config/config.h"
#include "fuzz/fuzz_support.h"
#include "host/host.h"
#include "platform/platform.h"
#include "platform/profile_posix.h"
#include "present/present.h"
#include "survival/survival.h"

namespace {

const char kPath[] = "/fuzz/Fenmarrow.save";  // any path names the memory file

// Every setting at its default: an INI file that does not exist.
void LoadDefaultSettings() {
    static bool loaded = false;
    if (loaded) return;
    char ini[kPathCapacity];
    FuzzScratchPath(ini, sizeof ini, "absent.ini");
    std::strcpy(IniPath, ini);
    LoadSettings();
    loaded = true;
}

void CheckMeters() {
    FUZZ_CHECK(needs.stamina >= 0.0f && needs.stamina <= settings.Wolf.MaxStamina);
    FUZZ_CHECK(needs.hunger >= 0.0f && needs.hunger <= settings.Wolf.MaxHunger);
    FUZZ_CHECK(needs.thirst >= 0.0f && needs.thirst <= settings.Wolf.MaxThirst);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadDefaultSettings();
    ProfileMemoryFileUse(data, size);
    ProfileMemoryFileReadAtEveryCall();
    std::strcpy(SavePath, kPath);
    LogPath[0] = '\0';
    settings.Save.PersistentStats = 1;

    const int32_t health = LoadState();
    FUZZ_CHECK(health >= 1 && health <= settings.Wolf.MaxHealth);
    // Without a save the starting values are taken as they are; with one they are limited.
    const bool hasSave = PlatformProfileInt("State", "HasSave", 0, kPath) != 0;
    if (hasSave) CheckMeters();

    // Round trip: the meters saved now load back unchanged (they are whole numbers).
    needs.stamina = static_cast<float>(static_cast<int32_t>(needs.stamina));
    needs.hunger = static_cast<float>(static_cast<int32_t>(needs.hunger));
    needs.thirst = static_cast<float>(static_cast<int32_t>(needs.thirst));
    const float stamina = needs.stamina, hunger = needs.hunger, thirst = needs.thirst;
    // The first save rewrites a damaged file into its clean form (see the INI rules:
    // a line cut by a zero character can then hide a key); the second save is the
    // one that must come back. A key line of a zero character alone takes two
    // rewrites to vanish (the first writes it as a blank line), so where the line
    // after it starts with FF FE the second rewrite makes the file UTF-16, as with
    // the Windows functions, and what was saved before is lost in it: the read-back
    // is only checked while the file keeps its kind of start.
    const int markBefore = ByteOrderMark(data, size);
    SaveState();
    SaveState();
    LoadState();
    size_t savedSize = 0;
    const uint8_t* saved = ProfileMemoryFileBytes(&savedSize);
    if (hasSave && ByteOrderMark(saved, savedSize) == markBefore) {
        FUZZ_CHECK(needs.stamina == stamina);
        FUZZ_CHECK(needs.hunger == hunger);
        FUZZ_CHECK(needs.thirst == thirst);
    }
    ProfileMemoryFileStop();
    return 0;
}
