// Brings to an installation's databases what the program adds to them (its own tables, the staging
// tables' later columns, the indexes its statements rely on), for each database that the
// configuration files name:
//   veldrano18-instalar               adds what is missing, with each file's own login
//   veldrano18-instalar --verificar   only lists what is missing (exit status 1 when something is)
//   veldrano18-instalar --usuario U   adds it with the login U, whose password is read from the
//                                     standard input (so that it never shows in a process list)
// A second run changes nothing. Exit status 2: a database could not be reached or refused a change.
#include <QCoreApplication>
#include <QString>
#include <QTextStream>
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

    QStringList logicals;
    for (const vel::db::ProgramAddition& a : vel::db::programAdditions())
        if (!logicals.contains(a.logical)) logicals << a.logical;

    int status = 0;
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
        try {
            vel::db::Connection c(settings);
            const std::vector<vel::db::ProgramAddition> missing = vel::db::missingAdditions(c, logical);
            if (missing.empty()) {
                say(QStringLiteral("%1 (%2): NADA A ACRESCENTAR").arg(logical, settings.database));
                continue;
            }
            if (checkOnly) {
                for (const vel::db::ProgramAddition& a : missing)
                    say(QStringLiteral("%1 (%2): FALTA %3").arg(logical, settings.database, a.describe()));
                status = std::max(status, 1);
                continue;
            }
            for (const QString& statement : vel::db::installAdditions(c, logical))
                say(QStringLiteral("%1 (%2): %3")
                        .arg(logical, settings.database, statement.section(QLatin1Char('\n'), 0, 0)));
            for (const vel::db::ProgramAddition& a : missing)
                say(QStringLiteral("%1 (%2): ACRESCENTADA %3").arg(logical, settings.database, a.describe()));
        } catch (const vel::db::DbError& e) {
            complain(
                QStringLiteral("%1 (%2): O SERVIDOR RECUSOU A ALTERAÇÃO PARA O USUÁRIO %3: %4\n"
                               "O USUÁRIO PRECISA DOS DIREITOS CREATE, ALTER E INDEX NESTE BANCO; EXECUTE O "
                               "COMANDO COM --usuario DE UM ADMINISTRADOR.")
                    .arg(logical, settings.database, settings.user, QString::fromUtf8(e.what())));
            status = 2;
        }
    }
    vel::db::closeAllConnections();
    return status;
}
