#pragma once

namespace kovrel::db {

class Connection;

// The private database of the running program for its local work tables
// (the original kept them as files in the current folder). It lives in
// memory, so no other program, nor a second instance of this one, can see
// or replace its tables. Made on first use; lives as long as the process.
Connection& localDatabase();

} // namespace kovrel::db
