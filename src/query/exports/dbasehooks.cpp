/*
 * Replaces shapelib's default write, seek, flush and close hooks with versions that note the first
 * failing errno in a per-thread variable, using EIO when errno was left at zero. The writer clears
 * that value before creating a table and reads it after writes and after close, so only one table
 * per thread can be watched at a time.
 */
#include "query/exports/dbasehooks.h"

#include <cerrno>
#include <cstdio>

namespace kovrel::localdb {

namespace {

thread_local int falha = 0;

void anota() {
    // Only the first failure is kept, so later errors from a stream that has already broken do not
    // hide its cause.
    if (falha == 0)
        falha = errno != 0 ? errno : EIO;
}

FILE* arquivo(SAFile f) {
    return reinterpret_cast<FILE*>(f);
}

SAOffset grava(void* p, SAOffset size, SAOffset nmemb, SAFile f) {
    // Cleared before each call, so an errno left by earlier code is not blamed on this one.
    errno = 0;
    const SAOffset n = std::fwrite(p, size, nmemb, arquivo(f));
    if (n != nmemb)
        anota();
    return n;
}

// A seek writes out what the stream holds first.
SAOffset busca(SAFile f, SAOffset offset, int whence) {
    errno = 0;
    const int r = std::fseek(arquivo(f), long(offset), whence);
    if (r != 0)
        anota();
    return SAOffset(r);
}

int descarrega(SAFile f) {
    errno = 0;
    const int r = std::fflush(arquivo(f));
    if (r != 0)
        anota();
    return r;
}

int fecha(SAFile f) {
    errno = 0;
    const int r = std::fclose(arquivo(f));
    if (r != 0)
        anota();
    return r;
}

} // namespace

SAHooks* checkedDBaseHooks() {
    static SAHooks hooks = [] {
        SAHooks h;
        SASetupDefaultHooks(&h);
        h.FWrite = grava;
        h.FSeek = busca;
        h.FFlush = descarrega;
        h.FClose = fecha;
        return h;
    }();
    return &hooks;
}

int dbaseWriteFailure() {
    return falha;
}

void resetDBaseWriteFailure() {
    falha = 0;
}

} // namespace kovrel::localdb
