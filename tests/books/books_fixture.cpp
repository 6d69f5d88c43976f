/*
 * Brings the shared state and the test databases to one known starting point, and gives the tests
 * short ways to run SQL and pick combo box entries. The reset replaces the global state first,
 * then fills in the login and the dates, then empties the tables and inserts the rows the screens
 * look up. State and tables are shared by the tests that use them, so what one test leaves behind
 * lasts until the next reset.
 */
#include "books_fixture.h"

#include <gtest/gtest.h>

#include "common/shared_state.h"
#include "support/test_db.h"
#include "support/test_interaction.h"

namespace vel::test {

namespace {

const QString kVeldrano = QStringLiteral("VELDRANO");

}  // namespace

void sql(const QString& statement) {
    testDb().exec(kVeldrano, statement);
}

db::RecordSet rows(const QString& statement) {
    return testDb().query(kVeldrano, statement);
}

void setWorkingDate(const QDate& workingDate, const QDateTime& clock) {
    state().DATA_SISTEMA = workingDate.toString(QStringLiteral("dd/MM/yyyy"));
    state().DATA_SISTEMA_SQL = workingDate.toString(QStringLiteral("yyyy-MM-dd"));
    // The lambda holds its own copy of the time, so the clock stands still until the next call.
    setClock([clock] { return clock; });
}

void resetBooksFixture(const QDate& workingDate, const QDateTime& clock) {
    interaction().reset();
    // Has to come before the login fields and the working date: both are written into this same
    // object and would be lost if it were replaced afterwards.
    state() = SharedState{};
    LoginContext& login = state().mainWindow;
    login.LBLCUS = QStringLiteral("7");
    login.LBLUSUARIO = QStringLiteral("MARIA FISCAL");
    login.LBLcRSS = QStringLiteral("1");
    login.LBLEMPRESA = QStringLiteral("VELDRANO DEMONSTRACAO LTDA");
    login.LBLCNPJ = QStringLiteral("11.222.333/0001-81");
    login.LBLIE = QStringLiteral("110.042.490.114");
    login.LBLCODEMPRESA = QStringLiteral("1");
    state().EMPRESA_CODIGO = QStringLiteral("1");
    setWorkingDate(workingDate, clock);

    testDb().truncate(kVeldrano, {QStringLiteral("fiscal_arqsf_aef"), QStringLiteral("FISCAL_ARQLF"),
                                  QStringLiteral("fiscal_arqsf"), QStringLiteral("fiscal_arqlf_relnota"),
                                  QStringLiteral("VELDRANO_ANOS"), QStringLiteral("fiscal_arqlf_arqsaida"),
                                  QStringLiteral("fiscal_arqlf_arqentrada")});
    // The year table is among those just emptied, so these three rows are the whole of it after a
    // reset.
    sql(QStringLiteral("INSERT INTO VELDRANO_ANOS (ANO) VALUES ('2025'), ('2026'), ('2027')"));

    const QString doc = QStringLiteral("VELDRANO_DOC");
    testDb().truncate(
        doc, {QStringLiteral("veldrano_doc_ast_procedimento"), QStringLiteral("veldrano_doc_pse_processo")});
    testDb().exec(doc, QStringLiteral(
                           "INSERT INTO veldrano_doc_ast_procedimento (PRC, CFS, NOME_PROCEDIMENTO) VALUES "
                           "(75101, 751, 'APURACAO ESCRITA FISCAL'), (75601, 756, 'AJUSTE ESCRITA FISCAL')"));
    // The third value of each row is a PRC inserted just above, 75101 or 75601, so the two inserts
    // must be changed together.
    testDb().exec(doc,
                  QStringLiteral("INSERT INTO veldrano_doc_pse_processo (PSE, SEL, PRC) VALUES "
                                 "(260, 'ABRIR APURACAO', 75101), (261, 'ENCERRAR APURACAO', 75101), "
                                 "(1240, 'AJUSTAR DOCUMENTO DE ENTRADA', 75601), "
                                 "(1241, 'AJUSTAR DOCUMENTO DE SAIDA', 75601), "
                                 "(1242, 'MvEstq DO DOCUMENTO', 75601), (1243, 'MvEstq DO PERIODO', 75601), "
                                 "(1244, 'REFAZER MvEstq DO PERIODO', 75601), "
                                 "(1245, 'PADRAO FORNECEDORES DO PERIODO', 75601), "
                                 "(1246, 'ESCRITA FISCAL DO DOCUMENTO', 75601), "
                                 "(1247, 'CONSULTAR DOCUMENTO', 75601)"));
}

void choose(QComboBox* box, const QString& text) {
    const int i = box->findText(text, Qt::MatchExactly);
    // A missing entry fails the test but leaves only this function; the caller goes on with the
    // old choice.
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    // Qt sends activated only for a user's choice, not for setCurrentIndex, so it is emitted by
    // hand. It comes second, so that slots already see the new current entry.
    emit box->activated(i);
}

}  // namespace vel::test
