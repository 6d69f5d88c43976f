// The releases of the program's additions: what each changes beyond a plain addition, and the
// record of the releases each database holds.
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "common/db/database.h"
#include "common/db/installation.h"
#include "common/db/installation_schema.h"

namespace vel::db {

using namespace installation_detail;

int additionsRelease() {
    return 2;
}

const std::vector<ReleaseChange>& releaseChanges() {
    // Release 1 is the first to be recorded: everything it brings is a plain addition or a widening.
    // Each change is written to run again without harm: a run stopped half-way goes on from where
    // it stopped.
    static const std::vector<ReleaseChange> changes = {
        // The error register is the other applications' table, which they write by looking the
        // open row up and then inserting: release 1's unique key on the open code made their
        // racing insert fail, and an office that had met an error twice could not install it. The
        // program counts its repeats under a lock of its own instead.
        {2, QStringLiteral("VELDRANO_DOC"),
         QStringLiteral("ALTER TABLE VELDRANO_ERRO DROP INDEX IF EXISTS ux_erro_aberto, "
                        "DROP COLUMN IF EXISTS COD_ERRO_ABERTO")},
    };
    return changes;
}

int installedRelease(Connection& veldrano, const QString& logical) {
    const RecordSet t = veldrano.query(
        QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
                       "TABLE_NAME = 'veldrano_instalacao_versao'"));
    if (t.text(0, 0).toLongLong() == 0) return 0;
    const RecordSet r = veldrano.query(
        QStringLiteral("SELECT COALESCE(MAX(VERSAO), 0) FROM veldrano_instalacao_versao WHERE BANCO = ?"),
        {logical.toUpper()});
    return r.text(0, 0).toInt();
}

QStringList bringRelease(Connection& c, Connection& veldrano, const QString& logical,
                         const std::vector<ReleaseChange>& changes) {
    // The record comes before anything it records.
    const RecordSet t = veldrano.query(
        QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
                       "TABLE_NAME = 'veldrano_instalacao_versao'"));
    if (t.text(0, 0).toLongLong() == 0)
        veldrano.execute(
            definition(QStringLiteral("VELDRANO"), QStringLiteral("veldrano_instalacao_versao")).statement);
    const int held = installedRelease(veldrano, logical);
    QStringList run;
    if (held >= additionsRelease()) return run;
    std::map<int, QStringList> byRelease;
    for (const ReleaseChange& ch : changes)
        if (ch.logical.compare(logical, Qt::CaseInsensitive) == 0 && ch.release > held &&
            ch.release <= additionsRelease())
            byRelease[ch.release] << ch.statement;
    byRelease[additionsRelease()];
    const QString record = QStringLiteral(
        "INSERT INTO veldrano_instalacao_versao (BANCO, VERSAO, DT_INSTALACAO) VALUES (?, ?, NOW())");
    for (const auto& [release, statements] : byRelease) {
        for (const QString& s : statements) {
            c.execute(s);
            run << s;
        }
        // Each release is recorded as soon as its changes are made, so that a run stopped between
        // two goes on from the next.
        veldrano.execute(record, {logical.toUpper(), release});
    }
    return run;
}

QString releaseDifference(int recorded) {
    if (recorded > additionsRelease())
        return QStringLiteral(
                   "o banco registra as adições da versão %1; este programa traz as da versão %2 e é mais "
                   "antigo que o banco de dados")
            .arg(recorded)
            .arg(additionsRelease());
    if (recorded < additionsRelease())
        return recorded == 0
                   ? QStringLiteral("nenhuma versão das adições registrada; o programa precisa da %1")
                         .arg(additionsRelease())
                   : QStringLiteral("o banco registra as adições da versão %1; o programa precisa da %2")
                         .arg(recorded)
                         .arg(additionsRelease());
    return {};
}

}  // namespace vel::db
