#pragma once

#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <vector>

#include "common/error_logger.h"

namespace vel {

// Where a screen procedure's failure is recorded: its location code and the name the error register
// stores for it (the procedure's own name unless given; trailing blanks are kept as given).
struct TrapSite {
    QByteArray procedure;
    QByteArray code;
    QByteArray storedName = {};

    const QByteArray& recordedName() const { return storedName.isEmpty() ? procedure : storedName; }
};

// A screen's procedures and where each records its failure, held as data. A member of a family
// takes the family's table and replaces only the entries its own procedures change.
class TrapTable {
  public:
    TrapTable() = default;
    TrapTable(std::initializer_list<TrapSite> sites);

    // This table with the entries given added, or replacing those of the same procedure.
    TrapTable with(const std::vector<TrapSite>& changes) const;
    // This table with every code behind the prefix given (a family's tables hold sequences).
    TrapTable prefixed(const QByteArray& prefix) const;
    void set(const TrapSite& site);

    // The site of a procedure; a procedure the table does not name is a fault of the screen's code.
    const TrapSite& operator[](const char* procedure) const;
    const std::vector<TrapSite>& sites() const { return sites_; }

  private:
    std::vector<TrapSite> sites_;
};

// The trap helper for a procedure of a table.
template <class F>
void trap(const TrapSite& site, const QString& lblPse, const QString& lblPrc, F&& body) {
    trap(site.code.constData(), site.recordedName().constData(), lblPse, lblPrc, std::forward<F>(body));
}

}  // namespace vel
