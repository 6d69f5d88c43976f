#pragma once

#include <QString>

#include "common/db/connection.h"

namespace vel {

class ReportWriter;

// The branch of the documentation tree that the manual shows: each level's code label text and
// the text its box shows, printed as they stand.
struct TreeBranch {
    QString astCode, ast;
    QString topCode, top;
    QString prcCode, prc;
    QString pseCode, pse;
};

// The manual's printouts, each on a writer; the lists read the registry on the caller's
// "VELDRANO_DOC" connection, one statement each. Every printout ends its document.
void RELATORIO_AST(ReportWriter& w, db::Connection& doc, const TreeBranch& b);
void RELATORIO_TOP(ReportWriter& w, db::Connection& doc, const TreeBranch& b);
void RELATORIO_PRC(ReportWriter& w, db::Connection& doc, const TreeBranch& b);
void RELATORIO_PSE(ReportWriter& w, const TreeBranch& b);
void RELATORIO_TABAST(ReportWriter& w, db::Connection& doc);
void RELATORIO_RELATORIOS(ReportWriter& w, db::Connection& doc, const TreeBranch& b);
void RELATORIO_RPS(ReportWriter& w, db::Connection& doc, const TreeBranch& b, const QString& cRel,
                   const QString& reportName);
void RELATORIO_AFSD(ReportWriter& w, db::Connection& doc);
void IMPRIMIR_ETIQUETA_PASTA(ReportWriter& w, const QString& pasta, const QString& qtdSeq);
void IMPRIMIR_ETIQUETA_ASF(ReportWriter& w, const QString& asf, const QString& name, const QString& detail);

}  // namespace vel
