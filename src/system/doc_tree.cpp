#include "system/doc_tree.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "common/interaction.h"

namespace vel {

namespace {

DocEntries read(db::Connection& doc, const QString& sql, const db::Params& params) {
    const db::RecordSet rs = doc.query(sql, params);
    DocEntries out;
    out.reserve(static_cast<std::size_t>(rs.size()));
    for (int i = 0; i < rs.size(); ++i)
        out.push_back({rs.integer(i, QStringLiteral("CODE")), rs.text(i, QStringLiteral("TEXT"))});
    return out;
}

}  // namespace

DocEntries docSubjects(db::Connection& doc) {
    return read(doc,
                QStringLiteral("SELECT AST AS CODE, ASSUNTO AS TEXT FROM veldrano_doc_ast "
                               "WHERE SIT_REG = 'E' AND ASSUNTO IS NOT NULL ORDER BY ASSUNTO, AST"),
                {});
}

DocEntries docSubjectsOfModule(db::Connection& doc, qint64 cms) {
    return read(doc,
                QStringLiteral("SELECT DISTINCT A.AST AS CODE, A.ASSUNTO AS TEXT FROM veldrano_doc_ast A "
                               "JOIN veldrano18_modulo_ast M ON M.AST = A.AST AND M.SIT_REG = 'E' "
                               "WHERE A.SIT_REG = 'E' AND M.CMS = ? AND A.ASSUNTO IS NOT NULL "
                               "ORDER BY A.ASSUNTO, A.AST"),
                {cms});
}

DocEntries docTopics(db::Connection& doc, qint64 ast) {
    return read(doc,
                QStringLiteral("SELECT TOP AS CODE, NOME_TOPICO AS TEXT FROM veldrano_doc_ast_topico "
                               "WHERE SIT_REG = 'E' AND AST = ? AND NOME_TOPICO IS NOT NULL "
                               "ORDER BY NOME_TOPICO, TOP"),
                {ast});
}

// Screens find their procedure by its name (the lowest code of that name), so two procedures of one
// name are one choice: the name is offered once, with the code the screens of that name use.
DocEntries docProcedures(db::Connection& doc, qint64 top) {
    return read(doc,
                QStringLiteral("SELECT MIN(PRC) AS CODE, NOME_PROCEDIMENTO AS TEXT "
                               "FROM veldrano_doc_ast_procedimento "
                               "WHERE SIT_REG = 'E' AND TOP = ? AND NOME_PROCEDIMENTO IS NOT NULL "
                               "GROUP BY NOME_PROCEDIMENTO ORDER BY NOME_PROCEDIMENTO"),
                {top});
}

bool isTicketTopic(qint64 top) {
    return top >= 975 && top <= 977;
}

DocEntries docTicketProcedures(db::Connection& doc, std::optional<qint64> ast, qint64 top) {
    // A procedure linked under several modules, or two of one name, are offered once.
    QString sql = QStringLiteral(
        "SELECT MIN(P.PRC) AS CODE, P.NOME_PROCEDIMENTO AS TEXT FROM veldrano_doc_ast_procedimento P "
        "JOIN veldrano18_modulo_ast_top_prc L ON L.PRC = P.PRC AND L.SIT_REG = 'E' "
        "WHERE P.SIT_REG = 'E' AND P.NOME_PROCEDIMENTO IS NOT NULL AND L.TOP = ?");
    db::Params params{top};
    if (ast) {
        sql += QStringLiteral(" AND L.AST = ?");
        params.emplace_back(*ast);
    }
    return read(doc, sql + QStringLiteral(" GROUP BY P.NOME_PROCEDIMENTO ORDER BY P.NOME_PROCEDIMENTO"),
                params);
}

DocEntries docProcesses(db::Connection& doc, qint64 prc) {
    return read(doc,
                QStringLiteral("SELECT PSE AS CODE, SEL AS TEXT FROM veldrano_doc_pse_processo "
                               "WHERE SIT_REG = 'E' AND PRC = ? AND SEL IS NOT NULL ORDER BY SEL, PSE"),
                {prc});
}

void fillEntries(QComboBox* box, const DocEntries& entries) {
    const QSignalBlocker quiet(box);
    box->clear();
    for (const DocEntry& e : entries) box->addItem(e.text, QVariant::fromValue(e.code));
    box->setCurrentIndex(-1);
}

void fillEntriesOrSay(QComboBox* box, const DocEntries& entries) {
    fillEntries(box, entries);
    if (entries.empty()) ui().message(NENHUM_REGISTRO, {}, Icon::None);
}

std::optional<qint64> chosenCode(const QComboBox* box) {
    const int i = box->currentIndex();
    if (i < 0 || box->itemText(i) != box->currentText()) return std::nullopt;
    const QVariant v = box->itemData(i);
    if (!v.isValid()) return std::nullopt;
    return v.toLongLong();
}

}  // namespace vel
