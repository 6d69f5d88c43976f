#include "system/manual_printouts.h"

#include "common/ui/report_page.h"
#include "common/ui/report_writer.h"

namespace vel {

namespace {

// Type size; bold, once set, stays on for the rest of the document.
void size(ReportWriter& w, qreal points) {
    w.setFont(QStringLiteral("Arial"), points, w.font().bold());
}
void bold(ReportWriter& w) {
    w.setFont(QStringLiteral("Arial"), w.font().pointSizeF(), true);
}
void separator(ReportWriter& w) {
    IMPRIMIR_LINHA(w, QStringLiteral("-"));
}
void empty(ReportWriter& w, int times = 1) {
    for (int i = 0; i < times; ++i) w.endLine();
}
void line(ReportWriter& w, int column, const QString& text) {
    w.printAt(column, text);
    w.endLine();
}

void pageSetUp(ReportWriter& w) {
    w.setOrientation(QPageLayout::Portrait);
    w.setFont(QStringLiteral("Arial"), 10, false);
}

// The heading of the branch printouts and the report lists: the title between separators.
void heading(ReportWriter& w, const QString& title, int closingEmpties) {
    pageSetUp(w);
    size(w, 10);
    empty(w);
    size(w, 26);
    bold(w);
    line(w, 15, QStringLiteral("VELDRANO 18"));
    size(w, 10);
    empty(w);
    size(w, 14);
    separator(w);
    line(w, 25, title);
    separator(w);
    empty(w, closingEmpties);
}

// A level of the branch: its tag and code, its name, between separators.
void block(ReportWriter& w, const QString& tag, const QString& code, const QString& name,
           std::optional<qreal> nameSize = std::nullopt) {
    separator(w);
    w.printAt(0, tag);
    line(w, 6, code);
    if (nameSize) size(w, *nameSize);
    line(w, 0, name);
    separator(w);
}

qreal nameSize(const QString& name) {
    return name.size() > 50 ? 14 : 16;
}

}  // namespace

void RELATORIO_AST(ReportWriter& w, db::Connection& doc, const TreeBranch& b) {
    heading(w, QStringLiteral(" AST-ASSUNTOS DO SISTEMA VELDRANO"), 2);
    size(w, 18);
    block(w, QStringLiteral("AST"), b.astCode, b.ast);
    empty(w, 2);
    separator(w);
    size(w, 14);
    w.printAt(0, QStringLiteral("TOPICOS"));
    const db::RecordSet rs =
        doc.query(QStringLiteral(
                      "SELECT TOP, NOME_TOPICO FROM veldrano_doc_ast_topico WHERE SIT_REG = 'E' AND AST = ?"),
                  {db::textOrNull(b.astCode)});
    for (int i = 0; i < rs.size(); ++i) {
        if (!rs.isNull(i, QStringLiteral("TOP"))) w.printAt(0, rs.text(i, QStringLiteral("TOP")));
        if (!rs.isNull(i, QStringLiteral("NOME_TOPICO")))
            line(w, 6, rs.text(i, QStringLiteral("NOME_TOPICO")));
        separator(w);
    }
    separator(w);
    w.endDoc();
}

void RELATORIO_TOP(ReportWriter& w, db::Connection& doc, const TreeBranch& b) {
    heading(w, QStringLiteral(" DTO-TOPICOS DO SISTEMA VELDRANO"), 2);
    size(w, 18);
    block(w, QStringLiteral("AST"), b.astCode, b.ast);
    empty(w, 3);
    size(w, 16);
    block(w, QStringLiteral("TOP"), b.topCode, b.top);
    empty(w, 5);
    separator(w);
    const db::RecordSet rs =
        doc.query(QStringLiteral("SELECT PRC, NOME_PROCEDIMENTO FROM veldrano_doc_ast_procedimento "
                                 "WHERE SIT_REG = 'E' AND TOP = ?"),
                  {db::textOrNull(b.topCode)});
    for (int i = 0; i < rs.size(); ++i) {
        if (!rs.isNull(i, QStringLiteral("PRC"))) w.printAt(0, rs.text(i, QStringLiteral("PRC")));
        if (!rs.isNull(i, QStringLiteral("NOME_PROCEDIMENTO")))
            line(w, 8, rs.text(i, QStringLiteral("NOME_PROCEDIMENTO")));
    }
    separator(w);
    w.endDoc();
}

void RELATORIO_PRC(ReportWriter& w, db::Connection& doc, const TreeBranch& b) {
    heading(w, QStringLiteral(" DPRC-PROCEDIMENTOS DO SISTEMA VELDRANO"), 2);
    size(w, 18);
    block(w, QStringLiteral("AST"), b.astCode, b.ast);
    empty(w, 2);
    size(w, 16);
    block(w, QStringLiteral("TOP"), b.topCode, b.top);
    empty(w, 2);
    block(w, QStringLiteral("PRC"), b.prcCode, b.prc,
          b.prc.size() > 50 ? std::optional<qreal>(14) : std::nullopt);
    empty(w);
    separator(w);
    size(w, 16);
    const db::RecordSet rs = doc.query(
        QStringLiteral("SELECT PSE, SEL FROM veldrano_doc_pse_processo WHERE SIT_REG = 'E' AND PRC = ?"),
        {db::textOrNull(b.prcCode)});
    for (int i = 0; i < rs.size(); ++i) {
        if (rs.isNull(i, QStringLiteral("SEL"))) continue;
        if (!rs.isNull(i, QStringLiteral("PSE"))) w.printAt(0, rs.text(i, QStringLiteral("PSE")));
        const QString sel = rs.text(i, QStringLiteral("SEL"));
        size(w, nameSize(sel));
        line(w, 8, sel);
    }
    separator(w);
    w.endDoc();
}

void RELATORIO_PSE(ReportWriter& w, const TreeBranch& b) {
    heading(w, QStringLiteral(" DPSE-PROCESSOS DO SISTEMA VELDRANO"), 2);
    size(w, 18);
    block(w, QStringLiteral("AST"), b.astCode, b.ast);
    empty(w, 5);
    size(w, 16);
    block(w, QStringLiteral("TOP"), b.topCode, b.top);
    empty(w, 5);
    block(w, QStringLiteral("PRC"), b.prcCode, b.prc);
    empty(w, 6);
    block(w, QStringLiteral("PSE"), b.pseCode, b.pse);
    w.endDoc();
}

void RELATORIO_TABAST(ReportWriter& w, db::Connection& doc) {
    pageSetUp(w);
    w.setFont(QStringLiteral("Arial"), 7, true);
    const auto headings = [&w] {
        w.printAt(0, QStringLiteral("AST"));
        w.printAt(10, QStringLiteral("LAST"));
        w.printAt(20, QStringLiteral("ASSUNTO"));
        w.printAt(120, QStringLiteral("FAIXA"));
        w.printAt(135, QStringLiteral("PASTA"));
    };
    qint64 page = 0;
    empty(w);
    separator(w);
    headings();
    empty(w);
    separator(w);
    const db::RecordSet rs = doc.query(
        QStringLiteral("SELECT AST, LAST, ASSUNTO, FAIXA, PASTA FROM veldrano_doc_ast WHERE SIT_REG = 'E'"));
    int rows = 0;
    static const struct {
        const char* column;
        int at;
    } fields[] = {{"AST", 0}, {"LAST", 10}, {"ASSUNTO", 20}, {"FAIXA", 120}, {"PASTA", 135}};
    for (int i = 0; i < rs.size(); ++i) {
        if (++rows > 95) {
            ++page;
            w.newPage();
            headings();
            empty(w);
            rows = 0;
        }
        for (const auto& f : fields)
            if (!rs.isNull(i, QString::fromLatin1(f.column)))
                w.printAt(f.at, rs.text(i, QString::fromLatin1(f.column)));
        empty(w);
    }
    IMPRIMIR_RODAPE_DOCUMENTO(w, QStringLiteral("DPS-001-AST-GERAL"), QStringLiteral("1.05-17/04/2020"),
                              QStringLiteral("NORMAL"), page + 1);
    w.endDoc();
}

namespace {
// The head of the two report lists: the heading, then the four levels.
void reportHead(ReportWriter& w, const QString& title, int empties, const TreeBranch& b) {
    heading(w, title, empties);
    size(w, 18);
    block(w, QStringLiteral("AST"), b.astCode, b.ast);
    empty(w, empties);
    size(w, 16);
    block(w, QStringLiteral("TOP"), b.topCode, b.top);
    empty(w, empties);
    block(w, QStringLiteral("PRC"), b.prcCode, b.prc);
    empty(w, empties);
    block(w, QStringLiteral("PSE"), b.pseCode, b.pse);
    empty(w);
}
}  // namespace

void RELATORIO_RELATORIOS(ReportWriter& w, db::Connection& doc, const TreeBranch& b) {
    reportHead(w, QStringLiteral(" RELATORIOS VELDRANO"), 2, b);
    separator(w);
    size(w, 16);
    const db::RecordSet rs = doc.query(
        QStringLiteral(
            "SELECT A.cREL, B.RELATORIO FROM veldrano_doc_relatorio_pse A "
            "LEFT JOIN veldrano_doc_relatorio B ON B.cREL = A.cREL WHERE A.SIT_REG = 'E' AND A.PSE = ?"),
        {db::textOrNull(b.pseCode)});
    for (int i = 0; i < rs.size(); ++i) {
        if (rs.isNull(i, QStringLiteral("cREL"))) continue;
        w.printAt(0, rs.text(i, QStringLiteral("cREL")));
        // A link to a missing report prints its code and an empty name.
        const QString name = rs.text(i, QStringLiteral("RELATORIO"));
        size(w, nameSize(name));
        line(w, 8, name);
    }
    separator(w);
    w.endDoc();
}

void RELATORIO_RPS(ReportWriter& w, db::Connection& doc, const TreeBranch& b, const QString& cRel,
                   const QString& reportName) {
    reportHead(w, QStringLiteral(" RPS-RELATORIOS VELDRANO"), 1, b);
    size(w, 16);
    line(w, 0, QStringLiteral("RELATORIO - ") + cRel + QStringLiteral(" - ") + reportName);
    separator(w);
    size(w, 10);
    const db::RecordSet rs =
        doc.query(QStringLiteral("SELECT PRINT, NOME_REL, dRS, AGRUPADA_POR FROM veldrano_doc_relatorio_rps "
                                 "WHERE SIT_REG = 'E' AND cREL = ?"),
                  {db::textOrNull(cRel)});
    for (int i = 0; i < rs.size(); ++i) {
        if (!rs.isNull(i, QStringLiteral("dRS"))) w.printAt(0, rs.text(i, QStringLiteral("dRS")));
        QString text = rs.text(i, QStringLiteral("PRINT")) + QStringLiteral("-  ") +
                       rs.text(i, QStringLiteral("NOME_REL"));
        if (!rs.isNull(i, QStringLiteral("AGRUPADA_POR")))
            text += QStringLiteral("-  ") + rs.text(i, QStringLiteral("AGRUPADA_POR"));
        line(w, 8, text);
    }
    separator(w);
    w.endDoc();
}

void RELATORIO_AFSD(ReportWriter& w, db::Connection& doc) {
    pageSetUp(w);
    w.setFont(QStringLiteral("Arial"), 7, true);
    qint64 page = 0;
    empty(w);
    separator(w);
    w.printAt(0, QStringLiteral("TITULO"));
    w.printAt(10, QStringLiteral("DETALHE"));
    line(w, 110, QStringLiteral("CMS"));
    separator(w);
    const db::RecordSet rs =
        doc.query(QStringLiteral("SELECT TITULO, DETALHE, CMS FROM veldrano_documento_cursos_afsd WHERE "
                                 "SIT_REG = 'E' ORDER BY DETALHE"));
    int rows = 0;
    for (int i = 0; i < rs.size(); ++i) {
        if (++rows > 92) {
            ++page;
            w.newPage();
            w.printAt(0, QStringLiteral("TITULO"));
            w.printAt(15, QStringLiteral("DETALHE"));
            line(w, 110, QStringLiteral("CMS"));
            rows = 0;
        }
        if (!rs.isNull(i, QStringLiteral("TITULO"))) w.printAt(0, rs.text(i, QStringLiteral("TITULO")));
        if (!rs.isNull(i, QStringLiteral("DETALHE"))) w.printAt(15, rs.text(i, QStringLiteral("DETALHE")));
        if (!rs.isNull(i, QStringLiteral("CMS"))) w.printAt(110, rs.text(i, QStringLiteral("CMS")));
        empty(w);
    }
    IMPRIMIR_RODAPE_DOCUMENTO(w, QStringLiteral("DPS-002-AFSDI-GERAL"), QStringLiteral("1.01-14/08/2020"),
                              QStringLiteral("NORMAL"), page + 1);
    w.endDoc();
}

void IMPRIMIR_ETIQUETA_PASTA(ReportWriter& w, const QString& pasta, const QString& qtdSeq) {
    w.setFont(QStringLiteral("Arial"), 8, false);
    empty(w);
    w.setFont(QStringLiteral("Arial"), 76, true);
    line(w, 2, pasta);
    size(w, 8);
    empty(w);
    size(w, 24);
    line(w, 10, qtdSeq);
    w.endDoc();
}

void IMPRIMIR_ETIQUETA_ASF(ReportWriter& w, const QString& asf, const QString& name, const QString& detail) {
    w.setFont(QStringLiteral("Arial"), 8, false);
    empty(w);
    w.setFont(QStringLiteral("Arial"), 46, true);
    line(w, 2, asf);
    size(w, 10);
    empty(w);
    size(w, name.size() < 40 ? 12 : name.size() <= 46 ? 10 : 9);
    line(w, 2, name);
    size(w, 12);
    empty(w);
    line(w, 2, detail);
    w.endDoc();
}

}  // namespace vel
