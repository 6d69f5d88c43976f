#pragma once

#include <cstddef>
#include <functional>

#include "common/db/connection.h"

// Statements over a list of keys that the data makes as long as it likes (the documents of a
// period, the codes a file names): one statement binds at most 32767 values, so the list is taken
// a slice at a time, and the slices' results make the one result a single statement would give.
namespace vel::db {

// The keys of one slice: well under the limit, with room for the statement's other values.
constexpr std::size_t kKeysPerSlice = 10000;

// Calls `read` for each slice of `keys` in turn, consecutive slices of at most `perSlice` keys (its
// statement writes the list with placeholders(slice.size())), and answers the rows of every slice
// one after the other. Keys in ascending order, read by a statement that orders its rows by them,
// give the rows in the order of one statement, and take their locks (FOR UPDATE) in that order.
// Without a key nothing is read: the answer has no row and no column. Throws DbError for a slice
// of no key.
RecordSet readInSlices(const Params& keys, const std::function<RecordSet(const Params& slice)>& read,
                       std::size_t perSlice = kKeysPerSlice);

// Calls `run` for each slice of `keys` in turn, as readInSlices does, and answers the sum of the
// rows the slices' statements changed.
qint64 executeInSlices(const Params& keys, const std::function<qint64(const Params& slice)>& run,
                       std::size_t perSlice = kKeysPerSlice);

// The rows of `from` added after those of `to`, cell by cell (the same columns).
void appendRows(RecordSet& to, const RecordSet& from);

}  // namespace vel::db
