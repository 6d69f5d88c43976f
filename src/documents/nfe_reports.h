#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "common/db/connection.h"
#include "common/ui/report_writer.h"
#include "documents/nfe_report_part.h"

namespace vel::documents {

// The rows of a grid below its heading row, each row its cells' texts.
using ReportRows = std::vector<std::vector<QString>>;

// What the printouts of an NF-e detail screen read, taken from the screen at the click: the
// company's name, the captions of its labels as they stand, the cells of its grids and the document
// key. Where the members of the family keep a value under different labels, the report part names
// the label and the value sits here under the role it plays.
struct NfeReportInput {
    QString company;  // the main window's company name
    std::optional<qint64> NR_FISCAL;

    QString LBLNR_FISCAL;
    QString LBLNR_DF;
    QString LBLdhEmi;
    QString listDate;  // the product list's document date
    QString LBLEMITENTE;
    QString LBLDESTINATARIO;
    QString LBLtpNF;
    QString LBLTIPO_NF;
    QString LBLIDF_EM;
    QString issuerKind;
    QString LBLRMX;
    QString LBLRMR;
    QString LBLIDtRMX;
    QString LBLNR_FAT;
    QString purchaseOrder;
    QString LBLTIPO_PRENOTA;
    QString protocolIssuer;
    QString LBLTIPO_RMERC;
    QString LBLVNRXML;
    QString LBLFC_DT_HR_XML;
    QString LBLnAEF;
    QString aamm;
    QString cfop;
    QString LBLTIPO_OFE;
    QString LBLOPERACAO_ESPECIFICA;
    QString LBLTLDF;
    QString LBLLDF;
    QString LBLTIPO_TLDF;
    QString LBLMODELO_FISCAL;
    QString LBLSITUACAODOCFISCAL;
    QString LBLDT_LDF;
    QString LBLDT_VDF;
    QString LBLNATUREZA_OPERACAO;
    QString LBLnFat;
    QString LBLNR_RECEITA;
    QString LBLNR_CTRLS;
    QString LBLNR_ERM;
    QString LBLSTATUS_VELDRANO;
    QString signOffIssuer;

    ReportRows items;          // GRIDPEDIDO
    ReportRows protocolItems;  // GRIDRELDADOS
    ReportRows payments;       // GRIDPAGAMENTO
};

// Whether the product list has a protocol item to print: a row whose first printed cell is filled.
bool productListHasRows(const NfeReportPart& part, const NfeReportInput& in);

// A text printed under the number format of zeros ("000000", "000000000"): digits are padded with
// zeros in front to the mask's length; any other text, the empty one included, prints unchanged.
QString zeroPadded(const QString& text, int digits);
// A period's AAMM under "##/##": "/" before the text's last two characters ("2301" -> "23/01",
// "0912" -> "09/12"); the empty text stays empty.
QString periodText(const QString& aamm);

// The product list of the protocol linked to the note: one print document, from the page set-up to
// its end.
void RELATORIO_RELPROD(ReportWriter& w, const NfeReportPart& part, const NfeReportInput& in);

// The FFD fiscal-document sheet: one print document, from the page set-up to its end.
void DOCIMPR_FFD(ReportWriter& w, const NfeReportPart& part, const NfeReportInput& in);

// The FAEF bookkeeping sheet. With a document key it reads the document's totals, item lines and
// live book lines on `c` (three statements) and closes with its trailer; without one it prints the
// heading and document block alone. Either way the print document is ended.
void DOCIMPR_AEF_DETALHADO(ReportWriter& w, db::Connection& c, const NfeReportPart& part,
                           const NfeReportInput& in);

}  // namespace vel::documents
