/*
 * Makes, reads and reference-counts the host's Windows-1252 texts, whose 8-byte count-and-length
 * header sits just before the characters. One malloc block holds the header, the bytes and a
 * trailing zero, and callers get the pointer past the header. headerOf steps back to that header,
 * and readers take the length from it. Retain and release change the count through atomic_ref and
 * skip negative counts.
 */
#include "host/hosttext.h"

#include "text/cp1252.h"
#include "text/exception.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace kovrel::host {

namespace {

// This is valid only for pointers made by makeHostTextFromBytes or laid out the same way by the
// host.
HostTextHeader* headerOf(const char* text) {
    return reinterpret_cast<HostTextHeader*>(const_cast<char*>(text) - sizeof(HostTextHeader));
}

} // namespace

char* makeHostTextFromBytes(QByteArrayView cp1252) {
    if (cp1252.isEmpty())
        return nullptr;
    // Sixteen bytes of headroom below INT32_MAX keep the length within the header's int32 field.
    if (cp1252.size() > std::numeric_limits<std::int32_t>::max() - 16)
        throw EInvalidOperation(QStringLiteral("Texto longo demais para o host"));
    const auto length = static_cast<std::size_t>(cp1252.size());
    // The host and the libraries share the C library's allocator, so any
    // side may free what another made.
    void* block = std::malloc(sizeof(HostTextHeader) + length + 1);
    if (!block)
        throw std::bad_alloc();
    auto* header = static_cast<HostTextHeader*>(block);
    header->refCount = 1;
    header->length = static_cast<std::int32_t>(length);
    // header + 1 steps past the 8 header bytes; a 3-byte text takes 12 bytes: 8 for the header, 3
    // for the characters and 1 for the zero.
    char* text = reinterpret_cast<char*>(header + 1);
    std::memcpy(text, cp1252.data(), length);
    text[length] = '\0';
    return text;
}

char* makeHostText(const QString& text) {
    return makeHostTextFromBytes(text::toCp1252(text));
}

QString readHostText(const char* text) {
    if (!text)
        return {};
    return text::fromCp1252(text, hostTextLength(text));
}

QByteArray hostTextBytes(const char* text) {
    if (!text)
        return {};
    return QByteArray(text, hostTextLength(text));
}

std::int32_t hostTextLength(const char* text) {
    return text ? headerOf(text)->length : 0;
}

std::int32_t hostTextRefCount(const char* text) {
    if (!text)
        return 0;
    return std::atomic_ref<std::int32_t>(headerOf(text)->refCount).load();
}

const char* hostTextChars(const char* text) {
    return text ? text : "";
}

char* retainHostText(char* text) {
    if (!text)
        return nullptr;
    std::atomic_ref<std::int32_t> count(headerOf(text)->refCount);
    // Constants, whose count is negative, are shared without counting.
    if (count.load() >= 0)
        count.fetch_add(1);
    return text;
}

void releaseHostText(char* text) {
    if (!text)
        return;
    HostTextHeader* header = headerOf(text);
    std::atomic_ref<std::int32_t> count(header->refCount);
    if (count.load() < 0)
        return;
    // fetch_sub returns the count before the decrement, so 1 means this was the last reference and
    // the whole block is freed from the header.
    if (count.fetch_sub(1) == 1)
        std::free(header);
}

void assignHostText(char*& slot, const QString& text) {
    // The new text is made first, so if it throws (too long or out of memory) the slot keeps its
    // old text.
    char* made = makeHostText(text);
    releaseHostText(slot);
    slot = made;
}

void shareHostText(char*& slot, char* other) {
    // Retaining before releasing keeps the text alive when other is already the slot's own text.
    retainHostText(other);
    releaseHostText(slot);
    slot = other;
}

void clearHostText(char*& slot) {
    releaseHostText(slot);
    slot = nullptr;
}

} // namespace kovrel::host
