#include "shell/version_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <stdexcept>

#include "common/checks.h"
#include "common/db/record_set.h"
#include "common/db/row_insert.h"

namespace vel {

namespace {

QString& comments() {
    static QString c;
    return c;
}

[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

}  // namespace

QString ProgramVersion::text() const {
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
}

ProgramVersion programVersion() {
    const QStringList parts = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
    ProgramVersion v;
    if (parts.size() > 0) v.major = parts[0].toLongLong();
    if (parts.size() > 1) v.minor = parts[1].toLongLong();
    if (parts.size() > 2) v.revision = parts[2].toLongLong();
    return v;
}

QString programComments() {
    return comments();
}
void setProgramComments(const QString& text) {
    comments() = text;
}

VersionAnswer VERIFICAR_VERSAO(db::Connection& c, qint64 cms, qint64 code, const ProgramVersion& program) {
    db::RecordSet rs = c.query(QStringLiteral("SELECT MAIOR, MENOR, REV FROM veldrano18_modulo_atversao "
                                              "WHERE CMS = ? AND SIT_REG = 'E' LIMIT 1"),
                               {cms});
    VersionAnswer out;
    if (!rs.empty()) {
        out.recorded.major = rs.integer(0, QStringLiteral("MAIOR"));
        out.recorded.minor = rs.integer(0, QStringLiteral("MENOR"));
        out.recorded.revision = rs.integer(0, QStringLiteral("REV"));
    }
    const ProgramVersion& rec = out.recorded;
    if (program.major != rec.major) {
        out.answer = QStringLiteral("SIM");
    } else if (program.minor != rec.minor) {
        out.answer = rec.minor < program.minor ? QStringLiteral("ATUALIZAR") : QStringLiteral("SIM");
    } else if (program.revision == rec.revision) {
        out.answer = QStringLiteral("ATUALIZADO-OK");
    } else {
        out.answer = rec.revision < program.revision ? QStringLiteral("ATUALIZAR") : QStringLiteral("SIM");
    }
    if (out.answer != QLatin1String("ATUALIZAR")) return out;

    const QString dt = todaySql();
    const QString hr = clockNow();
    {
        // The record and its history row belong together.
        db::Transaction tx(c);
        c.execute(QStringLiteral(
                      "UPDATE veldrano18_modulo_atversao SET MAIOR = ?, MENOR = ?, REV = ?, CF_ATUA = ?, "
                      "DT_ATUA = ?, HR_ATUA = ? WHERE CMS = ? AND SIT_REG = 'E'"),
                  {program.major, program.minor, program.revision, code, dt, hr, cms});
        db::insertRow(c, QStringLiteral("veldrano18_modulo_atversao_atualizacao"),
                      {{"CMS", cms},
                       {"MAIOR", program.major},
                       {"MENOR", program.minor},
                       {"REV", program.revision},
                       {"CF_ATUA", code},
                       {"DT_ATUA", dt},
                       {"HR_ATUA", hr},
                       {"SIT_REG", "E"}});
        tx.commit();
    }
    out.notice =
        QStringLiteral(
            "SISTEMA FOI ATUALIZADO A SUA VERSAO NO BANCO DE DADOS - VELDRANO18 Versão Anterior >> ") +
        rec.text() + QStringLiteral(" Nova Versao ") + program.text();
    return out;
}

UpdateRecord readUpdateRecord(db::Connection& c) {
    db::RecordSet rs = c.query(QStringLiteral(
        "SELECT ORIGEM, DESTINO, TipoAT FROM veldrano18_atversao WHERE SIT_REG = 'E' LIMIT 1"));
    UpdateRecord r;
    if (rs.empty()) return r;
    r.ORIGEM = rs.text(0, QStringLiteral("ORIGEM"));
    r.DESTINO = rs.text(0, QStringLiteral("DESTINO"));
    r.TipoAT = rs.text(0, QStringLiteral("TipoAT"));
    return r;
}

void ensureFolder(const QString& folder) {
    const QString path = QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!QDir().mkpath(path)) fail(QStringLiteral("the folder %1 cannot be created").arg(folder));
}

void CopiaArquivo(const QString& source, const QString& folder) {
    // The installation writes Windows paths; a backslash separates folders on every platform here.
    const QString src = QString(source).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QDir target(QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/')));
    const QFileInfo info(src);
    const QDir from = info.dir();
    const QString pattern = info.fileName();
    QStringList names;
    if (pattern.contains(QLatin1Char('*')) || pattern.contains(QLatin1Char('?'))) {
        names = from.entryList({pattern}, QDir::Files);
    } else if (info.isFile()) {
        names << pattern;
    }
    if (names.isEmpty()) fail(QStringLiteral("no file matches %1").arg(source));
    for (const QString& name : names) {
        const QString to = target.filePath(name);
        if (QFile::exists(to) && !QFile::remove(to)) fail(QStringLiteral("%1 cannot be replaced").arg(to));
        if (!QFile::copy(from.filePath(name), to))
            fail(QStringLiteral("%1 cannot be copied").arg(from.filePath(name)));
    }
}

std::optional<FtpAccount> ATUALIZAR_VERSAO_FTP(db::Connection& c, qint64 cRSS) {
    const db::RecordSet rs = c.query(
        QStringLiteral("SELECT DOMINIO, USUARIO, LOCAL_VERSAO, LOCAL_ARQATUA FROM confvel_arquivo_acesso "
                       "WHERE cRSS = ? AND SIT_REG = 'E' LIMIT 1"),
        {cRSS});
    if (rs.empty()) return std::nullopt;
    return FtpAccount{rs.text(0, QStringLiteral("DOMINIO")), rs.text(0, QStringLiteral("USUARIO")),
                      rs.text(0, QStringLiteral("LOCAL_VERSAO")),
                      rs.text(0, QStringLiteral("LOCAL_ARQATUA"))};
}

void GRAVAR_VELDRANO18_COMPUTADOR_ATVERSAO(db::Connection& c, qint64 cCUVEL, qint64 module,
                                           const ProgramVersion& staged, qint64 cus) {
    db::insertRow(c, QStringLiteral("veldrano_computador_atversao"),
                  {{"cCUVEL", cCUVEL},
                   {"CMS", module},
                   {"MAIOR", staged.major},
                   {"MENOR", staged.minor},
                   {"REV", staged.revision},
                   {"CF_ATUA", cus},
                   {"DT_ATUA", todaySql()},
                   {"HR_ATUA", clockNow()},
                   {"SIT_REG", "E"}});
}

}  // namespace vel
