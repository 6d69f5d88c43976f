#include "common/error_logger.h"

#include <QByteArray>
#include <cstdio>
#include <stdexcept>

#include "common/access_log.h"
#include "common/checks.h"
#include "common/db/database.h"
#include "common/db/row_insert.h"
#include "common/interaction.h"
#include "common/lookups.h"
#include "common/shared_state.h"

namespace vel {

namespace {

// A code label as the logger records it: the whole number it holds, 0 when empty or no number.
qint64 labelNumber(const QString& caption) {
    bool ok = false;
    const qint64 v = caption.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

qint64 codeOrOne(const QString& caption) {
    bool ok = false;
    qint64 v = caption.trimmed().toLongLong(&ok);
    return ok ? v : 1;
}

bool isLoginStage(const QString& prc) {
    if (prc.size() != 5) return false;
    for (QChar c : prc)
        if (!c.isDigit()) return false;
    return prc >= QLatin1String("99701") && prc <= QLatin1String("99720");
}

// The failing procedure may still hold a transaction on the kept connection; the logger's rows
// must not join it (and vanish with it when the program ends), so they go through a session of
// their own then.
template <class F>
void writeApart(const QString& logicalName, F&& write) {
    db::Handle kept = db::CONECTAR_BANCODADOS(logicalName);
    if (!kept->inTransaction()) {
        write(kept.connection());
        return;
    }
    db::Connection own(kept->settings());
    write(own);
}

// The lock of a code's count, waited for twice; whether it is held. Not had (another workstation
// holding it through both waits, or the server refusing it), the code is still looked up and counted
// or added, without it, and the error stream says so: two workstations may then each add a row of
// the code.
bool takeCodeLock(db::Connection& c, const QString& code) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const db::RecordSet got =
            c.query(QStringLiteral("SELECT GET_LOCK(LEFT(CONCAT('veldrano.erro.', DATABASE(), '.', ?), 64), "
                                   "10) AS GOT"),
                    {code});
        if (!got.empty() && !got.isNull(0, QStringLiteral("GOT")) &&
            got.integer(0, QStringLiteral("GOT")) == 1)
            return true;
    }
    std::fprintf(stderr,
                 "veldrano: the error register's lock of code %s was not had; the code is counted without "
                 "it\n",
                 code.toUtf8().constData());
    return false;
}

// The lock of a code's count, given back once its row is committed (the server gives it back too
// when the session ends).
void releaseCodeLock(db::Connection& c, const QString& code) noexcept {
    try {
        c.query(QStringLiteral("SELECT RELEASE_LOCK(LEFT(CONCAT('veldrano.erro.', DATABASE(), '.', ?), 64))"),
                {code});
    } catch (const std::exception&) {
    }
}

}  // namespace

const QString kSessionRefused = QStringLiteral("O SERVIDOR DE BANCO DE DADOS RECUSOU A CONEXÃO: ");

namespace {

// The error logger; `serverRefusal`, when not empty, is the server's own words refusing a session,
// which the user reads before the error's messages: the error number alone would not say that the
// server holds as many sessions as it allows.
[[noreturn]] void recordError(const QString& lblPse, const QString& lblPrc, const QString& serverRefusal) {
    // Nothing of the run may still work beside the messages and the end.
    db::settleWorkOfConnections();
    SharedState& st = state();
    const bool login = isLoginStage(lblPrc);
    const LoginContext& ctx = login ? st.loginScreen : st.mainWindow;
    const bool userKnown = !ctx.LBLCUS.isEmpty();
    const qint64 cus = labelNumber(ctx.LBLCUS);
    const qint64 cms = login ? labelNumber(lblPrc.mid(3, 2)) : labelNumber(ctx.LBLCMS);
    const qint64 cCUVEL = labelNumber(ctx.LBLcCUVEL);
    QString computer = ctx.LBLCOMPUTADOR;
    if (!login && computer.isEmpty()) computer = NAO_IDENTIFICADO;
    const QString code = st.ERRO_CODIGO.isEmpty() ? QStringLiteral("999999") : st.ERRO_CODIGO;
    st.ERRO_CODIGO = code;
    const QString routine = st.ERRO_ROTINA;

    // Whatever fails from here on, the program still shows its messages and ends.
    QString userName = login ? QStringLiteral("SENHA-NAO ID") : QStringLiteral("USUARIO-NAO ID");
    if (userKnown) {
        try {
            userName = OBTER_NOME_USUARIO(cus);
        } catch (const std::exception&) {
            userName = NAO_IDENTIFICADO;
        }
        if (!login) {
            try {
                writeApart(QStringLiteral("VELDRANO_LOG"),
                           [&](db::Connection& c) { FECHAR_LOG(c, QStringLiteral("VELDRANO"), cus); });
            } catch (const std::exception& e) {
                std::fprintf(stderr, "veldrano: the access rows could not be closed: %s\n", e.what());
            }
        }
    }

    const QString dt = todaySql();
    const QString hr = clockNow();
    QString number;
    try {
        // The count and the occurrence's detail row go in together, or neither does.
        writeApart(QStringLiteral("VELDRANO_DOC"), [&](db::Connection& c) {
            // A named code counts in its one open row: looked up, counted there, or added when there
            // is none, as the other applications that write the register do. The look-up and the
            // write run under a lock of the program's own, named after the code and the register's
            // database, so that two workstations failing at once with one code count in one row;
            // the register itself gets no key of the program's. The unnamed code adds a row at every
            // occurrence.
            const bool named = code != QLatin1String("999999");
            const bool locked = named && takeCodeLock(c, code);
            qint64 nr = 0;
            try {
                db::Transaction t(c);
                const db::RecordSet open =
                    named ? c.query(QStringLiteral("SELECT NR_ERRO FROM VELDRANO_ERRO WHERE COD_ERRO = ? AND "
                                                   "SIT_REG = 'E' AND SPS = 975 ORDER BY NR_ERRO LIMIT 1 FOR "
                                                   "UPDATE"),
                                    {code})
                          : db::RecordSet();
                if (!open.empty()) {
                    nr = open.integer(0, QStringLiteral("NR_ERRO"));
                    c.execute(QStringLiteral("UPDATE VELDRANO_ERRO SET QTDE = QTDE + 1 WHERE NR_ERRO = ?"),
                              {nr});
                } else {
                    db::insertRow(c, QStringLiteral("VELDRANO_ERRO"),
                                  {{"COD_ERRO", code},
                                   {"PSE", codeOrOne(lblPse)},
                                   {"PRC", codeOrOne(lblPrc)},
                                   {"CMS", cms},
                                   {"ERRO", routine},
                                   {"QTDE", 1},
                                   {"CUS", cus},
                                   {"DT_EM", dt},
                                   {"HR_EM", hr},
                                   {"SPS", 975},
                                   {"SIT_REG", "E"}});
                    nr = OBTER_ULTIMO_CODIGO(c);
                }
                db::insertRow(c, QStringLiteral("VELDRANO_ERRO_RELDETALHE"),
                              {{"NR_ERRO", nr},
                               {"cCUVEL", cCUVEL},
                               {"COMPUTADOR", computer},
                               {"CUS", cus},
                               {"USUARIO", userName},
                               {"DT_EM", dt},
                               {"HR_EM", hr},
                               {"SIT_REG", "E"}});
                t.commit();
            } catch (...) {
                if (locked) releaseCodeLock(c, code);
                throw;
            }
            if (locked) releaseCodeLock(c, code);
            number = QString::number(nr);
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "veldrano: the error register could not be written: %s\n", e.what());
        number = QStringLiteral("NÃO REGISTRADO");
    }

    const QString tail = number + QStringLiteral(" CODIGO ") + code + QStringLiteral(" -") + routine;
    try {
        if (!serverRefusal.isEmpty())
            ui().message(kSessionRefused + serverRefusal, QStringLiteral("ATENÇÃO"), Icon::Critical);
        ui().message(QStringLiteral("ERRO DE SISTEMA ATENÇÃO !! ANOTE O ERRO -NR >> ") + tail +
                         QString(51, QLatin1Char('#')) + QStringLiteral(" ERRO DE SISTEMA ") +
                         QString(46, QLatin1Char('#')) + QString(10, QLatin1Char('!')) +
                         QString(39, QLatin1Char('?')) + QLatin1Char('!'),
                     QStringLiteral("CIS->9999<- ATENÇÃO-ERRO DE SISTEMA VELDRANO"), Icon::Critical);
        ui().message(
            QStringLiteral("O SISTEMA VELDRANO VAI VERIFICAR - FIQUE SOSSEGADO !! ANOTE O ERRO -NR >> ") +
                tail +
                QStringLiteral(
                    "- ESTA INFORMAÇÃO JA FOI REGISTRADA NO SISTEMA ,DESEJANDO ACOMPANHAR A "
                    "SITUAÇÃO DO PROCESSO ,ANOTE OS DADOS DO ERRO E UTILIZE O FORMULARIO RCFI,PARA "
                    "MAIORES DETALHES INFORME SE COM O SUPERVISOR TECNICO DO SISTEMA VELDRANO !"),
            QStringLiteral("CIS->0002<-ATENÇÃO - MENSAGEM DE AJUDA DO SISTEMA VELDRANO"), Icon::Critical);
    } catch (const std::logic_error&) {
        // No interaction installed (a tool without screens): the standard error stream has the cause.
    }
    endProgram(1);
}

}  // namespace

void REGISTRAR_ERRO(const QString& lblPse, const QString& lblPrc) {
    recordError(lblPse, lblPrc, QString());
}

namespace detail {
namespace {
QByteArray armedName;
}
const char* failingProcedureForTest = nullptr;

void failProcedureForTest(const char* storedName) {
    armedName = storedName ? QByteArray(storedName) : QByteArray();
    failingProcedureForTest = armedName.isEmpty() ? nullptr : armedName.constData();
}

void failIfArmedForTest(const char* routine) {
    if (armedName != routine) return;
    failProcedureForTest(nullptr);
    throw std::runtime_error("failure provoked for the test");
}

namespace {
// What every handler stores, and the cause on the standard error stream.
void storeLocation(const char* locationCode, const char* routine, const char* what) {
    state().ERRO_CODIGO = QString::fromUtf8(locationCode);
    state().ERRO_ROTINA = QString::fromUtf8(routine);
    std::fprintf(stderr, "veldrano: error at %s %s: %s\n", locationCode, routine, what);
}
}  // namespace

void trapped(const char* locationCode, const char* routine, const QString& lblPse, const QString& lblPrc,
             const char* what) {
    storeLocation(locationCode, routine, what);
    REGISTRAR_ERRO(lblPse, lblPrc);
}

void trapped(const char* locationCode, const char* routine, const QString& lblPse, const QString& lblPrc,
             const std::exception& e) {
    // A statement that named a table or a column the server does not know takes this path as any
    // other: the server's text, which names it, is on the standard error stream, and the
    // administrator's command --verificar lists what is missing with who must bring it.
    storeLocation(locationCode, routine, e.what());
    const auto* refused = dynamic_cast<const db::SessionRefused*>(&e);
    recordError(lblPse, lblPrc, refused ? refused->serverMessage() : QString());
}
}  // namespace detail

}  // namespace vel
