#pragma once

#include <QString>

namespace vel {

// The running program's version: the application version that main() sets from the build
// ("major.minor.revision"), and the build's comment text.
struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;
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
};

// Compares the program with the module's record in veldrano18_modulo_atversao. "SIM": the record
// is ahead (or of another major version, or missing): the program must be updated. "ATUALIZAR":
// the program is ahead; the record now holds its version, with a history row, and the user has
// been told. "ATUALIZADO-OK": both agree.
VersionAnswer VERIFICAR_VERSAO(const QString& module, int code);

// The installation's update record (first live row of veldrano18_atversao); empty texts when none.
struct UpdateRecord {
    QString ORIGEM;
    QString DESTINO;
    QString TipoAT;
};
UpdateRecord readUpdateRecord();

// Copies every file that `source` names (a path, or a folder and a wildcard pattern) into
// `folder`, replacing files of the same name. Throws when nothing matches or a copy fails. The
// copied files are only staged: nothing here ever runs them.
void CopiaArquivo(const QString& source, const QString& folder);
// Creates the folder when it does not exist; throws when it cannot.
void ensureFolder(const QString& folder);

// Reads the installation's account row of the "FTP" kind; nothing is fetched. The account's
// password column is not read: no step uses it.
void ATUALIZAR_VERSAO_FTP(qint64 cRSS);

// The workstation's row of the staged update: the version it staged, the user who started it.
void GRAVAR_VELDRANO18_COMPUTADOR_ATVERSAO(int cCUVEL, int module, const ProgramVersion& staged, int cus);

}  // namespace vel
