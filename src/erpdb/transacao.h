#pragma once

#include "db/connection.h"

namespace kovrel::erpdb {

// Runs `work` in the caller's transaction when one is open, else in one of
// its own, committed on success and rolled back when `work` raises: a
// routine that writes several rows never leaves part of them behind.
template <class Work> auto naTransacao(db::Connection& c, Work work) {
    if (c.inTransaction())
        return work();
    c.startTransaction();
    try {
        auto result = work();
        c.commit();
        return result;
    } catch (...) {
        c.rollback();
        throw;
    }
}

} // namespace kovrel::erpdb
