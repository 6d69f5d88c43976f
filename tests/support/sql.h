#pragma once

#include <QString>
#include <utility>

#include "common/db/connection.h"

namespace vel::test {

// The statements a test runs itself on one logical database of its test databases, outside the
// program's own connections: to build a fixture and to read what the program wrote.
class SqlOn {
  public:
    explicit SqlOn(QString logical) : logical_(std::move(logical)) {}
    void operator()(const QString& statement, const db::Params& params = {}) const;
    db::RecordSet rows(const QString& statement, const db::Params& params = {}) const;
    // The whole number in the first column of the first row: a COUNT(*), a MAX of a key.
    qint64 number(const QString& statement, const db::Params& params = {}) const;
    const QString& logical() const { return logical_; }

  private:
    QString logical_;
};

inline const SqlOn sql{QStringLiteral("VELDRANO")};
inline const SqlOn confvel{QStringLiteral("CONFVEL")};
inline const SqlOn sqlDoc{QStringLiteral("VELDRANO_DOC")};
inline const SqlOn sqlLog{QStringLiteral("VELDRANO_LOG")};

}  // namespace vel::test
