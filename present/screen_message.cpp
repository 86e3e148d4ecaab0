// Screen messages: one line on screen at a time, taken down 5,500 ms after
// the latest one, and the bounded message buffer the composed texts use.
#include "host/natives.h"
#include "present/present.h"

uint32_t MessageShownUntil = 0;  // game time, ms; 0 = nothing to take down
char messageBuffer[kMessageBufferCapacity];

namespace {

constexpr int kDecimalDigitsCapacity = 10;  // digits of a 32-bit value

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

// Appends the decimal digits of magnitude, most significant first.
void PutMessageDigits(int* length, uint32_t magnitude) {
    char digits[kDecimalDigitsCapacity];
    int count = 0;
    do {
        digits[count] = static_cast<char>('0' + magnitude % 10u);
        magnitude /= 10u;
        ++count;
    } while (magnitude != 0u);
    while (count > 0) {
        --count;
        PutMessageCharacter(length, digits[count]);
    }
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
    uint32_t until = GameTimer() + kMessageDurationMs;  // wraps at 32 bits
    if (until == 0u) {
        until = 1u;  // 0 would mean "nothing to take down"
    }
    MessageShownUntil = until;
}

// Called by the main loop once per iteration with that iteration's time:
// takes the message down when the signed difference now - deadline is >= 0.
void ExpireScreenMessage(uint32_t now) {
    if (MessageShownUntil == 0u) {
        return;
    }
    if (static_cast<int32_t>(now - MessageShownUntil) < 0) {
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
    int length = MessageLength();
    uint32_t magnitude = static_cast<uint32_t>(value);
    if (value < 0) {
        PutMessageCharacter(&length, '-');
        magnitude = 0u - magnitude;  // also right for the most negative value
    }
    PutMessageDigits(&length, magnitude);
}

// Appends an unsigned value's digits.
void AppendUnsigned(uint32_t value) {
    int length = MessageLength();
    PutMessageDigits(&length, value);
}
