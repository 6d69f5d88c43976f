// Brings to an installation's databases what the program adds to them (its own tables, the staging
// tables' later columns, the indexes its statements rely on), for each database that the
// configuration files name:
//   veldrano18-instalar               adds what is missing, with each file's own login
//   veldrano18-instalar --verificar   only lists what is missing or in another shape (exit status 1
//                                     when something is)
//   veldrano18-instalar --usuario U   adds it with the login U, whose password is read from the
//                                     standard input (so that it never shows in a process list)
// A second run changes nothing. Exit status 1: something is left that only the administrator can mend
// (another application's column, a column the command may not widen); 2: a database could not be
// reached, refused the login or refused a change.
#include <QCoreApplication>
#include <QString>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "common/db/database.h"
#include "common/db/installation.h"

namespace {

void say(const QString& text) {
    std::printf("%s\n", text.toLocal8Bit().constData());
}
void complain(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bool checkOnly = false;
    std::optional<QString> user;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--verificar") == 0) {
            checkOnly = true;
        } else if (std::strcmp(argv[i], "--usuario") == 0 && i + 1 < argc) {
            user = QString::fromLocal8Bit(argv[++i]);
        } else {
            complain(QStringLiteral("uso: %1 [--verificar] [--usuario USUARIO < senha]")
                         .arg(QString::fromLocal8Bit(argv[0])));
            return 2;
        }
    }
    QString password;
    if (user) password = QTextStream(stdin).readLine();

    const QStringList logicals = vel::db::checkedDatabases();

    int status = 0;
    // The release record lies in "VELDRANO", whose additions come first: the other databases'
    // releases are recorded through its connection.
    std::optional<vel::db::Connection> releases;
    for (const QString& logical : logicals) {
        vel::db::Handle configured = vel::db::CONECTAR_BANCODADOS(logical);
        if (!configured.isOpen()) {
            complain(QStringLiteral("%1: O BANCO NÃO PÔDE SER ABERTO: %2")
                         .arg(logical, vel::db::lastConnectionFailure()));
            status = 2;
            continue;
        }
        vel::db::ConnectionSettings settings = configured.connection().settings();
        if (user) {
            settings.user = *user;
            settings.password = password;
        }
        const QString where = QStringLiteral("%1 (%2)").arg(logical, settings.database);
        std::optional<vel::db::Connection> opened;
        try {
            opened.emplace(settings);
        } catch (const vel::db::DbError& e) {
            const QString why = QString::fromUtf8(e.what());
            // SQLSTATE 28000: the server refused the login itself (an unknown user, a wrong password).
            complain(
                why.contains(QLatin1String("[28000]"))
                    ? QStringLiteral("%1: O SERVIDOR RECUSOU O LOGIN DO USUÁRIO %2 (USUÁRIO DESCONHECIDO "
                                     "OU SENHA ERRADA): %3")
                          .arg(where, settings.user, why)
                    : QStringLiteral("%1: O BANCO NÃO PÔDE SER ABERTO COM O USUÁRIO %2: %3")
                          .arg(where, settings.user, why));
            status = 2;
            continue;
        }
        vel::db::Connection& c = *opened;
        try {
            // The server's setting is only the database administrator's to change.
            const QString names = c.query(QStringLiteral("SELECT @@lower_case_table_names")).text(0, 0);
            if (names != QLatin1String("1")) {
                say(QStringLiteral("%1: %2 %3")
                        .arg(where,
                             checkOnly ? QStringLiteral("FALTA") : QStringLiteral("FICA SEM CORREÇÃO:"),
                             vel::db::tableNameCaseMessage(settings.server, names)));
                status = std::max(status, 1);
                continue;
            }
            if (logical.compare(QLatin1String("VELDRANO"), Qt::CaseInsensitive) == 0)
                releases.emplace(c.settings());
            const auto listDifferences = [&](const QString& head, bool blockingOnly) {
                int listed = 0;
                for (const vel::db::InstallationDifference& d :
                     vel::db::installationDifferences(c, logical)) {
                    if (blockingOnly && !d.blocks) continue;
                    say(QStringLiteral("%1: %2 %3")
                            .arg(where, d.blocks ? head : QStringLiteral("AVISO"), d.describe()));
                    if (d.blocks) ++listed;
                }
                return listed;
            };
            // A database a newer release brought up is left to that release's command.
            const int recorded = releases ? vel::db::installedRelease(*releases, logical) : 0;
            if (recorded > vel::db::additionsRelease()) {
                say(QStringLiteral("%1: %2 %3")
                        .arg(where,
                             checkOnly ? QStringLiteral("FALTA") : QStringLiteral("FICA SEM CORREÇÃO:"),
                             vel::db::releaseDifference(recorded)));
                status = std::max(status, 1);
                continue;
            }
            if (checkOnly) {
                int listed = listDifferences(QStringLiteral("FALTA"), false);
                if (recorded < vel::db::additionsRelease()) {
                    say(QStringLiteral("%1: FALTA %2").arg(where, vel::db::releaseDifference(recorded)));
                    ++listed;
                }
                if (listed == 0)
                    say(QStringLiteral("%1: NADA A ACRESCENTAR").arg(where));
                else
                    status = std::max(status, 1);
                continue;
            }
            // A release's own changes (a column's data moved, a key the program no longer keeps)
            // run first, on the shape the earlier release left; then the catalogue is brought to
            // this release's definitions.
            QStringList run;
            if (releases) {
                const int held = vel::db::installedRelease(*releases, logical);
                run = vel::db::bringRelease(c, *releases, logical);
                for (const QString& statement : run)
                    say(QStringLiteral("%1: %2").arg(where, statement.section(QLatin1Char('\n'), 0, 0)));
                if (held < vel::db::additionsRelease())
                    say(QStringLiteral("%1: REGISTRADAS AS ADIÇÕES DA VERSÃO %2")
                            .arg(where)
                            .arg(vel::db::additionsRelease()));
            }
            const QStringList added = vel::db::installAdditions(c, logical);
            for (const QString& statement : added)
                say(QStringLiteral("%1: %2").arg(where, statement.section(QLatin1Char('\n'), 0, 0)));
            run += added;
            // What the command may not mend is left for the administrator, item by item.
            if (listDifferences(QStringLiteral("FICA SEM CORREÇÃO:"), true) > 0)
                status = std::max(status, 1);
            else if (run.isEmpty())
                say(QStringLiteral("%1: NADA A ACRESCENTAR").arg(where));
        } catch (const vel::db::DbError& e) {
            const QString why = QString::fromUtf8(e.what());
            // A missing right is the server's "denied"; anything else (a stored value that would not
            // fit a widened column, say) is the server's own words alone.
            complain(
                why.contains(QLatin1String("denied"), Qt::CaseInsensitive)
                    ? QStringLiteral("%1: O SERVIDOR RECUSOU A ALTERAÇÃO PARA O USUÁRIO %2: %3\n"
                                     "O USUÁRIO PRECISA DOS DIREITOS CREATE, ALTER E INDEX NESTE BANCO; "
                                     "EXECUTE O COMANDO COM --usuario DE UM ADMINISTRADOR.")
                          .arg(where, settings.user, why)
                    : QStringLiteral("%1: O SERVIDOR RECUSOU A ALTERAÇÃO: %2\nO QUE FOI FEITO ANTES FICA; "
                                     "O QUE FALTA ESTÁ EM --verificar.")
                          .arg(where, why));
            status = 2;
        }
    }
    releases.reset();
    vel::db::closeAllConnections();
    return status;
}
