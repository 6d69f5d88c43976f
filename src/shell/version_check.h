#pragma once

#include <QString>
#include <optional>

#include "common/db/connection.h"

namespace vel {

// The running program's version: the application version that main() sets from the build
// ("major.minor.revision"), and the build's comment text.
struct ProgramVersion {
    qint64 major = 0;
    qint64 minor = 0;
    qint64 revision = 0;
    QString text() const;  // major.minor.revision
};
ProgramVersion programVersion();
QString programComments();
void setProgramComments(const QString& comments);

// The answer of VERIFICAR_VERSAO, with the version the module's record held when it was read
// (0.0.0 without a record): the one an update stages.
struct VersionAnswer {
    QString answer;  // "SIM", "ATUALIZAR" or "ATUALIZADO-OK"
    ProgramVersion recorded;
    QString notice;  // what the screen tells the user after "ATUALIZAR"; empty otherwise
};

// Compares `program` with the module's record in veldrano18_modulo_atversao (connection on
// "VELDRANO_DOC"). "SIM": the record is ahead (or of another major version, or missing): the
// program must be updated. "ATUALIZAR": the program is ahead; the record now holds its version,
// with a history row, both written in one transaction, and `notice` says so. "ATUALIZADO-OK": both
// agree.
VersionAnswer VERIFICAR_VERSAO(db::Connection& c, qint64 module, qint64 code, const ProgramVersion& program);

// The installation's update record (first live row of veldrano18_atversao); empty texts when none.
struct UpdateRecord {
    QString ORIGEM;
    QString DESTINO;
    QString TipoAT;
};
UpdateRecord readUpdateRecord(db::Connection& veldrano);

// Copies every file that `source` names (a path, or a folder and a wildcard pattern) into
// `folder`, replacing files of the same name. Throws when nothing matches or a copy fails. The
// copied files are only staged: nothing here ever runs them.
void CopiaArquivo(const QString& source, const QString& folder);
// Creates the folder when it does not exist; throws when it cannot.
void ensureFolder(const QString& folder);

// The update of the "FTP" kind transfers nothing: it reads the installation's live account row
// (connection on "CONFVEL") and answers it, none when there is no such row. The account's password
// is not read: no step uses it.
struct FtpAccount {
    QString DOMINIO;
    QString USUARIO;
    QString LOCAL_VERSAO;
    QString LOCAL_ARQATUA;
};
std::optional<FtpAccount> ATUALIZAR_VERSAO_FTP(db::Connection& confvel, qint64 cRSS);

// The workstation's row of the staged update (connection on "VELDRANO"): the version it staged, the
// user who started it.
void GRAVAR_VELDRANO18_COMPUTADOR_ATVERSAO(db::Connection& veldrano, qint64 cCUVEL, qint64 module,
                                           const ProgramVersion& staged, qint64 cus);

}  // namespace vel
