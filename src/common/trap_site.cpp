#include "common/trap_site.h"

#include <algorithm>
#include <stdexcept>

namespace vel {

TrapTable::TrapTable(std::initializer_list<TrapSite> sites) {
    for (const TrapSite& s : sites) set(s);
}

TrapTable TrapTable::with(const std::vector<TrapSite>& changes) const {
    TrapTable t = *this;
    for (const TrapSite& s : changes) t.set(s);
    return t;
}

TrapTable TrapTable::prefixed(const QByteArray& prefix) const {
    TrapTable t = *this;
    for (TrapSite& s : t.sites_) s.code.prepend(prefix);
    return t;
}

void TrapTable::set(const TrapSite& site) {
    auto it = std::find_if(sites_.begin(), sites_.end(),
                           [&](const TrapSite& s) { return s.procedure == site.procedure; });
    if (it == sites_.end())
        sites_.push_back(site);
    else
        *it = site;
}

const TrapSite& TrapTable::operator[](const char* procedure) const {
    for (const TrapSite& s : sites_)
        if (s.procedure == procedure) return s;
    throw std::logic_error(std::string("no location code for the procedure ") + procedure);
}

}  // namespace vel
