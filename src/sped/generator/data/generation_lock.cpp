#include "sped/generator/data/generation_lock.h"

#include "common/db/record_set.h"
#include "common/db/row_insert.h"

namespace vel::sped {

namespace {

const QString kTitle = QStringLiteral("ATENÇÃO MENSAGEM DO SISTEMA VELDRANO AO USUARIO");

}  // namespace

Refusal generationBusyRefusal() {
    return {
        QStringLiteral("OUTRA ESTAÇÃO ESTÁ GERANDO O SPED FISCAL NESTE MOMENTO. AGUARDE O TÉRMINO E TENTE "
                       "NOVAMENTE"),
        kTitle, Icon::Exclamation};
}

Refusal foreignPreparationRefusal() {
    return {QStringLiteral("OS DADOS DO SPED FORAM PREPARADOS POR OUTRA ESTAÇÃO OU OUTRO PERIODO. EXECUTE O "
                           "SALVAR NOVAMENTE ANTES DE GERAR O TXT"),
            kTitle, Icon::Exclamation};
}

GenerationLock::GenerationLock(std::unique_ptr<db::Connection> connection)
    : connection_(std::move(connection)), name_(connection_->settings().database) {}

Outcome<std::shared_ptr<GenerationLock>> GenerationLock::take(const db::ConnectionSettings& staging) {
    // A connection of its own, kept for the run: the lock lives and dies with its session.
    std::shared_ptr<GenerationLock> held(new GenerationLock(std::make_unique<db::Connection>(staging)));
    held->lock_ = std::make_unique<db::AdvisoryLock>(*held->connection_, held->name_);
    if (!held->lock_->acquired()) return generationBusyRefusal();
    return held;
}

void GenerationLock::ensureHeld() {
    lock_->ensureHeld();
}

Preparation beginPreparation(db::Connection& veldrano, const QString& stagingDatabase,
                             const QString& workstation, qint64 nAEF, qint64 userCode, const QDate& day,
                             const QString& time) {
    const db::RowInsert generation = db::rowInsert(QStringLiteral("fiscal_sped_geracao"),
                                                   {{"BANCO_SPED", stagingDatabase},
                                                    {"nGERACAO", 1},
                                                    {"COMPUTADOR", workstation},
                                                    {"nAEF", nAEF},
                                                    {"CUS", userCode > 0 ? db::Param(userCode) : db::Param()},
                                                    {"DT_GERACAO", day},
                                                    {"HR_GERACAO", time},
                                                    {"COMPLETA", "N"}});
    veldrano.execute(
        generation.sql +
            QStringLiteral(" ON DUPLICATE KEY UPDATE nGERACAO = nGERACAO + 1, COMPUTADOR = "
                           "VALUES(COMPUTADOR), nAEF = VALUES(nAEF), CUS = VALUES(CUS), DT_GERACAO = "
                           "VALUES(DT_GERACAO), HR_GERACAO = VALUES(HR_GERACAO), COMPLETA = 'N'"),
        generation.params);
    const db::RecordSet rs = veldrano.query(
        QStringLiteral("SELECT nGERACAO FROM fiscal_sped_geracao WHERE BANCO_SPED = ?"), {stagingDatabase});
    return {rs.integer(0, QStringLiteral("nGERACAO")), workstation, nAEF};
}

void finishPreparation(db::Connection& veldrano, const QString& stagingDatabase, const Preparation& p) {
    veldrano.execute(QStringLiteral("UPDATE fiscal_sped_geracao SET COMPLETA = 'S' WHERE BANCO_SPED = ? AND "
                                    "nGERACAO = ?"),
                     {stagingDatabase, p.generation});
}

Check checkPreparation(db::Connection& veldrano, const QString& stagingDatabase, const Preparation& mine,
                       qint64 nAEF) {
    const db::RecordSet rs = veldrano.query(
        QStringLiteral(
            "SELECT nGERACAO, COMPUTADOR, nAEF, COMPLETA FROM fiscal_sped_geracao WHERE BANCO_SPED = ?"),
        {stagingDatabase});
    const bool same = !rs.empty() && mine.generation > 0 &&
                      rs.integer(0, QStringLiteral("nGERACAO")) == mine.generation &&
                      rs.text(0, QStringLiteral("COMPUTADOR")) == mine.workstation &&
                      rs.integer(0, QStringLiteral("nAEF")) == mine.nAEF && mine.nAEF == nAEF &&
                      rs.text(0, QStringLiteral("COMPLETA")) == QLatin1String("S");
    if (same) return std::nullopt;
    return foreignPreparationRefusal();
}

}  // namespace vel::sped
