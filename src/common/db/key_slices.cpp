#include "common/db/key_slices.h"

#include <algorithm>
#include <utility>

namespace vel::db {

namespace {

template <class Each>
void forEachSlice(const Params& keys, std::size_t perSlice, Each&& each) {
    if (perSlice == 0) throw DbError("a slice of a key list must hold at least one key");
    for (std::size_t from = 0; from < keys.size(); from += perSlice) {
        const std::size_t to = std::min(keys.size(), from + perSlice);
        each(Params(keys.begin() + static_cast<std::ptrdiff_t>(from),
                    keys.begin() + static_cast<std::ptrdiff_t>(to)));
    }
}

}  // namespace

void appendRows(RecordSet& to, const RecordSet& from) {
    const int n = int(from.columns().size());
    for (int r = 0; r < from.size(); ++r) {
        for (int c = 0; c < n; ++c) to.appendCellOf(from, r, c);
        to.endRow();
    }
}

RecordSet readInSlices(const Params& keys, const std::function<RecordSet(const Params& slice)>& read,
                       std::size_t perSlice) {
    RecordSet all;
    bool first = true;
    forEachSlice(keys, perSlice, [&](const Params& slice) {
        RecordSet part = read(slice);
        if (first) {
            all = std::move(part);
            first = false;
        } else {
            appendRows(all, part);
        }
    });
    return all;
}

qint64 executeInSlices(const Params& keys, const std::function<qint64(const Params& slice)>& run,
                       std::size_t perSlice) {
    qint64 changed = 0;
    forEachSlice(keys, perSlice, [&](const Params& slice) { changed += run(slice); });
    return changed;
}

}  // namespace vel::db
