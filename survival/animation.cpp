// Animation and sound helpers shared by the wolf's actions: dictionary choice and loading,
// starting and stopping animations, vocalisations and the rotating mouth sounds.
#include "game/game_time.h"
#include "game/natives.h"
#include "present/present.h"
#include "survival/dictionaries.h"
#include "survival/survival.h"

namespace {

// How long a dictionary may take to load before the caller goes on without it.
constexpr uint32_t kDictionaryLoadLimitMs = 2500;

// The mouth sounds cycle through this many names.
constexpr uint32_t kRotatingSoundSteps = 3;

}  // namespace

// Picks the dictionary name that fits the ped's model family, by the ped's model in this frame.
const char* WolfDictionary(int32_t ped, const char* defaultName, const char* mediumName,
                           const char* smallName) {
    const uint32_t model = FrameEntityModel(ped);
    if (model == kSmallWolfModel) return smallName;
    if (model == kMediumWolfModel) return mediumName;
    return defaultName;
}

// The dictionary of one of the wolf's animations for the ped's model family.
const char* AnimationDictionary(int32_t ped, const WolfAnimation& animation) {
    return WolfDictionary(ped, animation.defaultDictionary, animation.mediumDictionary,
                          animation.smallDictionary);
}

// Makes sure a dictionary is loaded. Requests it when needed and waits one frame at a time,
// for at most 2,500 ms; the script (and the tick that called this) stands still meanwhile.
bool LoadAnimDictionary(const char* dictionary) {
    if (!AnimDictExists(dictionary)) {
        LogEvent("ANIM_DICT_MISSING", 0, 0, 0);
        return false;
    }
    if (IsAnimDictLoaded(dictionary)) return true;
    RequestAnimDict(dictionary);
    const uint32_t start = GameTimer();
    if (IsAnimDictLoaded(dictionary)) return true;
    for (;;) {
        // Not IntervalPassed: start is this call's own time (0 is a time here), and the wait
        // ends only once the limit is exceeded, not when it is reached.
        if (GameTimer() - start > kDictionaryLoadLimitMs) {
            LogEvent("ANIM_DICT_TIMEOUT", 0, 0, 0);
            return false;
        }
        WaitScript(0);
        if (IsAnimDictLoaded(dictionary)) return true;
    }
}

// The one load-and-play sequence of the wolf's actions. The dictionary is chosen once, before
// the load that may wait. The lying loop asks first: a loop that plays needs no load.
bool PlayWolfAnimation(int32_t ped, const WolfAnimation& animation, AnimationStart start) {
    const char* dictionary = AnimationDictionary(ped, animation);
    if (start == AnimationStart::UnlessPlayingAskFirst &&
        IsPlayingAnimation(ped, dictionary, animation.animation)) {
        return true;
    }
    if (!LoadAnimDictionary(dictionary)) return false;
    if (start == AnimationStart::UnlessPlaying &&
        IsPlayingAnimation(ped, dictionary, animation.animation)) {
        return true;
    }
    PlayPedAnimation(ped, dictionary, animation.animation, animation.durationMs, animation.flags);
    return true;
}

// Starts an animation task on the ped with the fixed blend speeds.
void PlayPedAnimation(int32_t ped, const char* dictionary, const char* animation,
                      int32_t durationMs, int32_t flags) {
    StartPedAnimTask(ped, dictionary, animation, durationMs, flags);
}

// Stops the ped's tasks and animations at once.
void StopPedAnimation(int32_t ped) { ClearPedTasksNow(ped); }

// True while the ped plays that animation of that dictionary.
bool IsPlayingAnimation(int32_t ped, const char* dictionary, const char* animation) {
    return IsPedPlayingAnim(ped, dictionary, animation);
}

// Starts a named vocal sound on the ped.
void PlayVocalisation(int32_t ped, const char* name, int32_t flag) {
    StartVocalisation(ped, name, flag);
}

// True while the ped is voicing a sound.
bool IsVocalising(int32_t ped) { return IsPedVocalising(ped); }

// One attempt of the feeding or drinking mouth-sound cycle: "CHOP_LICKS_MOUTH", "PANT", then
// the caller's third name, at most once per interval and never over a sound still playing.
// lastTime (ms, 0 = none yet) and step (0..2) belong to the caller.
void PlayRotatingSound(int32_t ped, uint32_t now, int32_t enabled, int32_t intervalMs,
                       uint32_t& lastTime, uint32_t& step, const char* thirdName,
                       const char* eventName) {
    if (!enabled) return;
    if (!IntervalPassed(now, lastTime, static_cast<uint32_t>(intervalMs))) return;
    if (IsVocalising(ped)) return;
    const char* name = thirdName;
    if (step == 0) {
        name = "CHOP_LICKS_MOUTH";
    } else if (step == 1) {
        name = "PANT";
    }
    step = (step + 1) % kRotatingSoundSteps;
    lastTime = StoredTime(now);  // 0 would mean "no sound yet"
    PlayVocalisation(ped, name, 0);
    LogEvent(eventName, ped, static_cast<int32_t>(step), 0);
}
