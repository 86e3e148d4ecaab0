// Screen messages: one line on screen at a time, taken down 5,500 ms after
// the latest one, and the bounded message buffer the composed texts use.
#include "config/decimal_text.h"
#include "game/game_time.h"
#include "game/natives.h"
#include "present/present.h"

uint32_t MessageShownUntil = 0;  // game time, ms; 0 = nothing to take down
char messageBuffer[kMessageBufferCapacity];

namespace {

// The number of characters in messageBuffer before its terminating zero.
int MessageLength() {
    int length = 0;
    while (length < kMessageBufferCapacity - 1 && messageBuffer[length] != '\0') {
        ++length;
    }
    return length;
}

// Appends one character when a byte is left for it besides the zero.
void PutMessageCharacter(int* length, char character) {
    if (*length >= kMessageBufferCapacity - 1) {
        return;
    }
    messageBuffer[*length] = character;
    *length += 1;
    messageBuffer[*length] = '\0';
}

}  // namespace

// Shows one message and restarts its time: it is taken down 5,500 ms after
// this call. A null or empty text is ignored.
void ShowScreenMessage(const char* text) {
    if (text == nullptr || text[0] == '\0') {
        return;
    }
    SetMessageText(text);
    ShowMessageText();
    MessageShownUntil = DeadlineAfter(GameTimer(), kMessageDurationMs);
}

// Called by the main loop once per iteration with that iteration's time:
// takes the message down once that time has reached the deadline.
void ExpireScreenMessage(uint32_t now) {
    if (MessageShownUntil == 0u) {
        return;
    }
    if (!DeadlineReached(now, MessageShownUntil)) {
        return;
    }
    ClearMessageText();
    MessageShownUntil = 0u;
}

// Empties messageBuffer before a new text is composed in it.
void ClearMessageBuffer() {
    for (int i = 0; i < kMessageBufferCapacity; ++i) {
        messageBuffer[i] = '\0';
    }
}

// Appends text to messageBuffer; stops when only the byte for the zero is left.
void AppendText(const char* text) {
    if (text == nullptr) {
        return;
    }
    int length = MessageLength();
    for (const char* p = text; *p != '\0' && length < kMessageBufferCapacity - 1; ++p) {
        PutMessageCharacter(&length, *p);
    }
}

// Appends a signed value: a minus sign when negative, then its digits.
void AppendNumber(int32_t value) {
    char text[kDecimalCapacity];
    FormatDecimal(value, text);
    AppendText(text);
}

// Appends an unsigned value's digits.
void AppendUnsigned(uint32_t value) {
    char text[kDecimalCapacity];
    FormatUnsignedDecimal(value, text);
    AppendText(text);
}
