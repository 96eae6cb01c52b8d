#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace kovrel::host {

// The host's managed 8-bit text, as it crosses the boundary inside the
// host objects: a pointer to the first of the Windows-1252 characters,
// which end in a zero; the 32-bit length sits in the four bytes before
// them and a 32-bit reference count in the four bytes before that. A null
// pointer is the empty text. A negative count marks a text that is never
// freed (a constant); retain and release leave it alone.
struct HostTextHeader {
    std::int32_t refCount;
    std::int32_t length;
};

inline constexpr std::int32_t kConstantRefCount = -1;

// A new text with one reference, from Unicode through Windows-1252
// (characters outside the code page become '?'). Empty gives null.
char* makeHostText(const QString& text);
// The same from bytes already in Windows-1252.
char* makeHostTextFromBytes(QByteArrayView cp1252);

// Reading a text in place; null reads as empty. The length word decides
// where the text ends, not the first zero byte.
QString readHostText(const char* text);
QByteArray hostTextBytes(const char* text);
std::int32_t hostTextLength(const char* text);
std::int32_t hostTextRefCount(const char* text);
// The characters as a zero-terminated string: "" for the empty text, so
// callers that hand a text on as a plain string never hand on null.
const char* hostTextChars(const char* text);

// Reference counting; the count changes atomically. release frees the
// memory when the last reference goes. Both accept null.
char* retainHostText(char* text);
void releaseHostText(char* text);

// Assigning a text field of a host object: the old text is released, the
// new one stored (a new text, or one more reference to another's).
void assignHostText(char*& slot, const QString& text);
void shareHostText(char*& slot, char* other);
void clearHostText(char*& slot);

// Owner of one reference to a host text, for the host program and tests.
class HostText {
public:
    HostText() = default;
    explicit HostText(const QString& text) : text_(makeHostText(text)) {}
    HostText(const HostText& other) : text_(retainHostText(other.text_)) {}
    HostText(HostText&& other) noexcept : text_(other.text_) { other.text_ = nullptr; }
    HostText& operator=(HostText other) noexcept {
        std::swap(text_, other.text_);
        return *this;
    }
    ~HostText() { releaseHostText(text_); }

    // Takes over a reference the caller already holds.
    static HostText adopt(char* text) {
        HostText owner;
        owner.text_ = text;
        return owner;
    }

    char* get() const { return text_; }
    // Gives the reference up to the caller (for storing into an object).
    char* take() {
        char* text = text_;
        text_ = nullptr;
        return text;
    }
    QString toString() const { return readHostText(text_); }
    std::int32_t length() const { return hostTextLength(text_); }
    std::int32_t refCount() const { return hostTextRefCount(text_); }
    bool isEmpty() const { return text_ == nullptr; }

private:
    char* text_ = nullptr;
};

} // namespace kovrel::host
