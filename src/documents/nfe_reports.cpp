#include "documents/nfe_reports.h"

#include <algorithm>

#include "common/decimal.h"
#include "common/ui/report_page.h"
#include "documents/report_paging.h"

namespace vel::documents {

namespace {

const QString kVersion = QStringLiteral("1.01");
const QString kNormal = QStringLiteral("NORMAL");
const QString kArial = QStringLiteral("Arial");

using paging::closing;
using paging::countRow;
using paging::kTableStart;
using paging::Pages;
using paging::productListHead;
using paging::ruleLine;

QString blanks(int n) {
    return QString(n, QLatin1Char(' '));
}

// A number printed without a format: a blank for the sign, the digits, a blank.
QString plainNumber(qint64 n) {
    return (n < 0 ? QString() : QStringLiteral(" ")) + QString::number(n) + QStringLiteral(" ");
}

QString cell(const std::vector<QString>& row, int column) {
    return column >= 0 && column < static_cast<int>(row.size()) ? row[column] : QString();
}

// A statement whose text is printed at the current position, then the line ends.
void line(ReportWriter& w, const QString& text) {
    w.print(text);
    w.endLine();
}

void lineAt0(ReportWriter& w, const QString& text) {
    w.printAt(0, text);
    w.endLine();
}

void documentHeading(ReportWriter& w, const NfeReportInput& in) {
    w.setColumns(ReportWriter::Columns::Classic);
    w.setOrientation(QPageLayout::Portrait);
    w.setFont(kArial, 10);
    IMPRIMIR_CABECALHO_DOCUMENTO(w, in.company);
    w.endLine();
}

void stars129(ReportWriter& w) {
    ruleLine(w, QLatin1Char('*'), 129);
}
void dashes130(ReportWriter& w) {
    ruleLine(w, QLatin1Char('-'), 130);
}

// ---- product list

void listHeadings(ReportWriter& w, const ProductListColumns& c, int sitTab) {
    paging::productListHeadings(w);
    if (c.serial >= 0) w.printAt(120, QStringLiteral("Serial Cliente"));
    if (c.sit >= 0) w.printAt(sitTab, QStringLiteral("Sit Item"));
    w.endLine();
}

// ---- FFD sheet

void ffdItemHeadings(ReportWriter& w) {
    static constexpr paging::Heading kItems[] = {{0, "Item"},    {6, "Codigo"},  {15, "Nome do Produto"},
                                                 {90, "QTDE"},   {100, "NCM"},   {112, "vUnCom"},
                                                 {127, "vPROD"}, {142, "IDpRnf"}};
    paging::printHeadings(w, kItems);
}

struct Placement {
    int tab;
    int column;  // grid column
};

void ffdInstalments(ReportWriter& w, const NfeReportInput& in) {
    static const std::pair<int, const char*> headings[] = {
        {0, "PARCELA"},   {12, "DUPLICATA"},  {35, "VENCTO"},     {50, "VL FATURA"},
        {65, "COBRANÇA"}, {100, "NR FATURA"}, {115, "NF.FATURA"},
    };
    static const Placement cells[] = {{0, 1}, {12, 2}, {35, 3}, {50, 4}, {65, 5}, {100, 6}, {115, 13}};
    for (const auto& [tab, text] : headings) w.printAt(tab, QString::fromUtf8(text));
    for (const std::vector<QString>& row : in.payments) {
        if (cell(row, 1).isEmpty()) continue;
        for (const Placement& p : cells) w.printAt(p.tab, cell(row, p.column));
    }
    w.endLine();
}

// ---- FAEF sheet

// How a column of the FAEF's tables prints: texts as stored, numbers in their shortest Brazilian
// form, whatever the workstation's regional settings.
enum class Value { Text, Number };

struct FaefColumn {
    const char* heading;
    int headingTab;
    int valueTab;
    const char* column;
    Value kind;
};

QString faefValue(const db::RecordSet& rs, int row, int column, Value kind) {
    const QString t = rs.text(row, column);
    if (kind == Value::Text) return t;
    const std::optional<Decimal> d = Decimal::parse(t);
    return d ? d->toBrazilianPlain() : t;
}

struct FaefTotal {
    const char* column;
    const char* label;
    const char* nullText;  // nullptr: nothing at all
    int tab;
    bool zoneWhenPresent;
    bool zoneWhenNull;
    bool endWhenNull;
};

// The document totals: label and value at the tab; a Null prints its fixed text there.
const FaefTotal kTotals[] = {
    {"vTotPROD", "Total Produto.:", nullptr, 162, false, false, false},
    {"vTotNF", "Total NF.:", nullptr, 195, true, true, false},
    {"vTotFrete", "Frete.:", "Frete.:0,00", 0, false, false, false},
    {"vTotSeguro", "Seguro.:", "Seguro.:0,00", 18, false, false, false},
    {"vTotOUTROS", "Outras.:", "Outras.:0,00", 36, false, false, false},
    {"vTotDesc", "Desc.:", "Desc.:0,00", 54, false, false, false},
    {"vTotBCICMS", "BC ICMS.:", "BC ICM.:0,00", 72, false, false, false},
    {"vTotICMS", "ICMS.:", "ICMS.:0,00", 90, false, false, false},
    {"vTotIPI", "IPI.:", "IPI.:0,00", 108, false, false, false},
    {"vTotIPIDev", "IPIDev.:", "IPIDev.:0,00", 126, false, false, false},
    {"vTotBCIST", "BCIST.:", "BCIST.:0,00", 144, false, false, false},
    {"vTotIST", "IST.:", "IST.:0,00", 162, false, false, false},
    {"vTotAbtTrib", "Abat Trib.:", "Abat Trib.:0,00", 180, false, false, false},
    {"vTotTrib", "Total Trib.:", "Total Trib.:0,00", 198, true, false, true},
    {"vTotBCPIS", "BC PIS.:", "BC PIS.:0,00", 0, false, false, false},
    {"vTotPis", "Pis.:", "Pis.:0,00", 18, false, false, false},
    {"vTotPisST", "PisST.:", "PisST.:0,00", 36, false, false, false},
    {"vTotBCcofins", "BCcofins.:", "BCcofins.:0,00", 54, false, false, false},
    {"vTotCofins", "Cofins.:", "Cofins.:0,00", 72, false, false, false},
    {"vTotCofinsST", "CofinsST.:", "CofinsST.:0,00", 90, false, false, false},
    {"vTotFCP", "FCP.:", "FCP.:0,00", 108, false, false, false},
    {"vTotFCPST", "FCPST.:", "FCPST.:0,00", 126, false, false, false},
    {"vTotFCPSTRet", "FCPSTRet.:", "FCPSTRet.:0,00", 144, false, false, false},
    {"vTotICMSUF_Dest", "Idest.:", "Idest.:0,00", 162, false, false, false},
    {"vTotICMSUF_Rem", "IRemet.:", "IRemet.:0,00", 180, false, false, false},
    {"vTotFCPUF_Dest", "FCPDest.:", "FCPDest.:0,00", 198, true, true, false},
};

const FaefColumn kItemColumns[] = {
    {"IDpRNF", 7, 7, "IDpRnf", Value::Text},         {"CODIGO", 17, 17, "CODIGO", Value::Text},
    {"COD ITEM", 27, 27, "cProd", Value::Text},      {"NOME PRODUTO", 50, 50, "NOME_PRODUTO", Value::Text},
    {"qCom", 100, 100, "qCom", Value::Number},       {"uCom", 110, 110, "uCOM", Value::Text},
    {"vUnCom", 120, 120, "vUnCom", Value::Number},   {"vProd", 130, 130, "vProd", Value::Number},
    {"qTrib", 140, 140, "qTrib", Value::Number},     {"uTrib", 150, 150, "uTRIB", Value::Text},
    {"vUnTrib", 160, 160, "vUnTrib", Value::Number}, {"NCM", 170, 170, "NCM", Value::Text},
    {"CFOP", 182, 182, "CFOP", Value::Text},         {"ICMS", 190, 190, "CST_ICMS", Value::Text},
    {" BC", 196, 196, "vBC_ICMS", Value::Number},    {"P%", 206, 206, "pICMS", Value::Number},
    {"Valor", 210, 210, "vICMS", Value::Number},     {"vFRETE", 220, 220, "vFRETE", Value::Number},
    {"vSeguro", 230, 230, "vSeguro", Value::Number}, {"vOutros", 242, 242, "vOUTROS", Value::Number},
    {"vDesc", 254, 254, "vDESC", Value::Number},     {"vIPI", 264, 264, "vIPI", Value::Number},
    {"vIST", 276, 274, "vIST", Value::Number},       {"vTotProd", 286, 286, "vProd", Value::Number},
    {"vTotNF", 298, 298, "vNF", Value::Number},
};

enum Sum { None = -1, Icms, Ipi, Pis, Cofins };

struct BookColumn {
    FaefColumn c;
    Sum sum;
};

const BookColumn kBookColumns[] = {
    {{"IDpRNF", 6, 6, "IDpRnf", Value::Text}, None},
    {{"CFOP", 15, 15, "CFOP_E", Value::Text}, None},
    {{"COD ITEM", 23, 23, "CODIGO", Value::Text}, None},
    {{"NOME PRODUTO", 35, 37, "NOME_PRODUTO", Value::Text}, None},
    {{"VL CONTABIL", 115, 115, "vCONTABIL", Value::Number}, None},
    {{"VL BC ICMS ", 131, 131, "VL_BC_ICMS", Value::Number}, None},
    {{"ALIQ ICMS", 147, 147, "ALIQ_ICMS", Value::Number}, None},
    {{"VL ICMS", 159, 159, "VL_ICMS", Value::Number}, Icms},
    {{"BC IPI", 169, 169, "VL_BC_IPI", Value::Number}, None},
    {{"ALIQ IPI", 179, 179, "ALIQ_IPI", Value::Number}, None},
    {{"VL IPI", 189, 189, "VL_IPI", Value::Number}, Ipi},
    {{"cINFitem", 199, 199, "COD_INF_ITEM", Value::Text}, None},
    {{"BC PIS", 209, 209, "VL_BC_PIS", Value::Number}, None},
    {{"ALIQ PIS", 219, 219, "ALIQ_PIS", Value::Number}, None},
    {{"VL PIS", 229, 229, "VL_PIS", Value::Number}, Pis},
    {{"BC COFINS", 239, 239, "VL_BC_COFINS", Value::Number}, None},
    {{"ALIQ COFINS", 255, 255, "ALIQ_COFINS", Value::Number}, None},
    {{"VL COFINS", 270, 270, "VL_COFINS", Value::Number}, Cofins},
};

void faefHeadingAndDocument(ReportWriter& w, const NfeReportPart& part, const NfeReportInput& in) {
    w.setColumns(ReportWriter::Columns::Classic);
    w.setOrientation(QPageLayout::Landscape);
    w.setFont(kArial, 10);
    IMPRIMIR_CABECALHO_RELATORIO(w, in.company);
    w.endLine();
    w.setFont(kArial, 12, true);
    ruleLine(w, QLatin1Char('*'), 177);
    line(w, QString::fromUtf8(part.faefTitle) + in.LBLNR_DF + QStringLiteral("  -  ") + in.LBLdhEmi);
    ruleLine(w, QLatin1Char('*'), 177);
    w.setFont(kArial, 14, true);
    line(w, QStringLiteral("Emitente >>.:") + in.LBLEMITENTE);
    line(w, QStringLiteral("Destinatario >>.:") + in.LBLDESTINATARIO);
    w.setFont(kArial, 12, true);
    const bool receipt = part.faefReceiptAlways || in.LBLtpNF == QLatin1String("0");
    const bool shipping = !part.faefReceiptAlways && in.LBLtpNF == QLatin1String("1");
    if (receipt || shipping) {
        IMPRIMIR_LINHA(w, QStringLiteral("--"));
        // A screen without the other protocol's label prints the line's text alone.
        if (shipping)
            w.printAt(0, QStringLiteral("LANÇAMENTO DO DOCUMENTO FISCAL - ARQLF - Nr Fiscal .:") +
                             in.LBLNR_FISCAL + blanks(8) + QStringLiteral("RMX .: ") + in.LBLRMX);
        else
            w.printAt(0, QStringLiteral("RMERC-Recebimento de Mercadoria") + blanks(5) +
                             QStringLiteral("Nr Fiscal .:") + in.LBLNR_FISCAL + blanks(8) +
                             QStringLiteral("RMR .: ") + in.LBLRMR);
        w.endLine();
        IMPRIMIR_LINHA(w, QStringLiteral("--"));
    }
    w.setFont(kArial, 8, true);
    if (!in.LBLTLDF.isEmpty()) {
        w.printAt(0, QStringLiteral("Lançamento DF.:") + in.LBLLDF +
                         QStringLiteral("   Natureza de Operação.: ") + in.LBLNATUREZA_OPERACAO);
        w.nextZone();
    }
    w.printAt(0, QStringLiteral("Operação Fiscal Especifa (OFE) .:") + in.LBLOPERACAO_ESPECIFICA +
                     QStringLiteral("   Prenota.: ") + in.LBLTIPO_PRENOTA);
    w.nextZone();
    if (!in.LBLIDF_EM.isEmpty()) w.printAt(0, QStringLiteral("Emitente do Documento.:") + in.issuerKind);
    if (!in.LBLtpNF.isEmpty()) w.printAt(50, QStringLiteral("Tipo Nf.:") + in.LBLTIPO_NF);
}

void faefTotals(ReportWriter& w, db::Connection& c, qint64 key) {
    QString columns;
    for (const FaefTotal& t : kTotals)
        columns += (columns.isEmpty() ? QString() : QStringLiteral(", ")) + QString::fromLatin1(t.column);
    const db::RecordSet rs =
        c.query(QStringLiteral("SELECT ") + columns +
                    QStringLiteral(" FROM FISCAL_ARQLF WHERE SIT_REG = 'E' AND NR_FISCAL = ?"),
                {key});
    if (rs.empty()) return;
    for (int i = 0; i < static_cast<int>(std::size(kTotals)); ++i) {
        const FaefTotal& t = kTotals[i];
        const bool isNull = rs.isNull(0, i);
        if (isNull && !t.nullText) continue;
        w.printAt(t.tab, isNull ? QString::fromUtf8(t.nullText)
                                : QString::fromUtf8(t.label) + faefValue(rs, 0, i, Value::Number));
        if (isNull ? t.endWhenNull : false)
            w.endLine();
        else if (isNull ? t.zoneWhenNull : t.zoneWhenPresent)
            w.nextZone();
    }
}

void faefItems(ReportWriter& w, db::Connection& c, qint64 key) {
    const db::RecordSet rs =
        c.query(QStringLiteral(
                    "SELECT B.IDpRnf, P.CODIGO, B.cProd, P.NOME_PRODUTO, B.qCom, B.uCOM, B.vUnCom, B.vProd, "
                    "B.qTrib, B.uTRIB, B.vUnTrib, B.NCM, B.CFOP, A1.CST_ICMS, B.vBC_ICMS, B.pICMS, B.vICMS, "
                    "B.vFRETE, B.vSeguro, B.vOUTROS, B.vDESC, B.vIPI, B.vIST, B.vProd AS vTotProd, B.vNF "
                    "FROM fiscal_arqlf_relnota B "
                    "LEFT JOIN sis_produto P ON P.CODPROD = B.CODPROD "
                    "LEFT JOIN fiscalztr_cst_icms A1 ON A1.IDcstICMS = B.IDcstICMS "
                    "WHERE B.SIT_REG <> 'X' AND B.NR_FISCAL = ? ORDER BY B.IDpRnf"),
                {key});
    if (rs.empty()) return;
    w.endLine();
    w.setFont(kArial, 6, false);
    IMPRIMIR_LINHA(w, QStringLiteral("-.-"));
    w.printAt(0, QStringLiteral("Item"));
    for (const FaefColumn& col : kItemColumns) w.printAt(col.headingTab, QString::fromUtf8(col.heading));
    w.endLine();
    IMPRIMIR_LINHA(w, QStringLiteral("-.-"));
    for (int r = 0; r < rs.size(); ++r) {
        w.printAt(0, plainNumber(r + 1));
        for (int i = 0; i < static_cast<int>(std::size(kItemColumns)); ++i) {
            if (rs.isNull(r, i)) continue;
            w.printAt(kItemColumns[i].valueTab, faefValue(rs, r, i, kItemColumns[i].kind));
        }
    }
}

void faefBookLines(ReportWriter& w, db::Connection& c, const NfeReportPart& part, const NfeReportInput& in,
                   qint64 key) {
    w.endLine();
    w.setFont(kArial, 12, true);
    IMPRIMIR_LINHA(w, QStringLiteral("--"));
    lineAt0(w, QStringLiteral("ESCRITURAÇÃO FISCAL DO DOCUMENTO - ARQSF - nAEF.:") + in.LBLnAEF +
                   QStringLiteral("   AAMM .:") + in.aamm);
    IMPRIMIR_LINHA(w, QStringLiteral("--"));
    w.endLine();
    w.setFont(kArial, 8, false);
    if (!in.LBLTIPO_TLDF.isEmpty()) {
        w.setFont(kArial, 8, true);
        w.printAt(0, QStringLiteral("IDtTLF-TIPO DE LANÇAMENTO DO DOCUMENTO FISCAL.:"));
        w.setFont(kArial, 8, false);
        w.printAt(65, in.LBLTIPO_TLDF);
        w.endLine();
    }
    w.endLine();

    Decimal sums[4];
    // Every live book line of the document, whatever its period.
    const db::RecordSet rs =
        c.query(QStringLiteral(
                    "SELECT C.IDpRnf, C.CFOP_E, P.CODIGO, P.NOME_PRODUTO, C.vCONTABIL, C.VL_BC_ICMS, "
                    "C.AlIQ_ICMS AS ALIQ_ICMS, C.VL_ICMS, C.VL_BC_IPI, C.ALIQ_IPI, C.VL_IPI, C.COD_INF_ITEM, "
                    "C.VL_BC_PIS, C.ALIQ_PIS, C.VL_PIS, C.VL_BC_COFINS, C.ALIQ_COFINS, C.VL_COFINS "
                    "FROM fiscal_arqsf_relnota C "
                    "LEFT JOIN fiscal_arqlf_relnota B ON B.IDpRnf = C.IDpRnf "
                    "LEFT JOIN sis_produto P ON P.CODPROD = B.CODPROD "
                    "WHERE C.SIT_REG = 'E' AND C.NR_FISCAL = ? ORDER BY C.nAEF, C.IDpRnf"),
                {key});
    if (!rs.empty()) {
        w.setFont(kArial, 6, false);
        IMPRIMIR_LINHA(w, QStringLiteral("-.-"));
        w.printAt(0, QStringLiteral("Item"));
        for (const BookColumn& col : kBookColumns)
            w.printAt(col.c.headingTab, QString::fromUtf8(col.c.heading));
        w.endLine();
        IMPRIMIR_LINHA(w, QStringLiteral("-.-"));
        for (int r = 0; r < rs.size(); ++r) {
            w.printAt(0, plainNumber(r + 1));
            for (int i = 0; i < static_cast<int>(std::size(kBookColumns)); ++i) {
                if (rs.isNull(r, i)) continue;
                const BookColumn& col = kBookColumns[i];
                if (col.sum != None) sums[col.sum] += Decimal::fromFieldOrZero(rs.text(r, i));
                w.printAt(col.c.valueTab, faefValue(rs, r, i, col.c.kind));
            }
        }
    }

    w.endLine();
    w.setFont(kArial, 12, true);
    IMPRIMIR_LINHA(w, QStringLiteral("--"));
    w.printAt(0, QStringLiteral("APURAÇÃO DA ESCRITA FISCAL .:"));
    const bool debit = !part.faefAlwaysCredit && in.LBLtpNF == QLatin1String("1");
    w.printAt(40, debit ? QStringLiteral("DEBITO") : QStringLiteral("CREDITO"));
    w.endLine();
    const QString mask = QStringLiteral("##,###,##0.00");
    IMPRIMIR_LINHA(w, QStringLiteral("--"));
    w.endLine();
    w.setFont(kArial, 12, true);
    w.printAt(0, QStringLiteral("ICMS .: "));
    w.printAt(10, sums[Icms].format(mask));
    w.printAt(35, QStringLiteral("IPI .: "));
    w.printAt(42, sums[Ipi].format(mask));
    w.printAt(70, QStringLiteral("PIS .: "));
    w.printAt(77, sums[Pis].format(mask));
    w.printAt(105, QStringLiteral("COFINS .: "));
    w.printAt(117, sums[Cofins].format(mask));
    w.endLine();

    const qint64 page = 1;
    w.endLine();
    w.endLine();
    w.setFont(kArial, 10, true);
    w.print(QString::fromUtf8(part.signOffCaption) + in.signOffIssuer);
    w.nextZone();
    w.endLine();
    w.endLine();
    const QString signOff =
        QString(28, QLatin1Char('_')) + QStringLiteral(" Data ____/____/____ Hora .:___:___\"");
    line(w, QStringLiteral("Departamento Fiscal - Visto : ") + signOff);
    w.endLine();
    line(w, QStringLiteral("Contabilidade Fiscal - Visto : ") + signOff);
    w.endLine();
    w.endLine();
    w.setFont(kArial, 8, true);
    IMPRIMIR_RODAPE_DOCUMENTO(w, QString::fromLatin1(part.faefTrailer), kVersion, kNormal, page);
}

}  // namespace

QString zeroPadded(const QString& text, int digits) {
    if (text.isEmpty()) return text;
    for (QChar ch : text)
        if (!ch.isDigit() || ch.unicode() > 127) return text;
    return text.rightJustified(digits, QLatin1Char('0'));
}

QString periodText(const QString& aamm) {
    if (aamm.isEmpty()) return aamm;
    return aamm.left(std::max<qsizetype>(0, aamm.size() - 2)) + QLatin1Char('/') + aamm.right(2);
}

namespace {

const ProductListColumns& listColumns(const NfeReportPart& part, const NfeReportInput& in) {
    // A shipping protocol of type 5 holds the 8-column grid of items sold from stock.
    return part.commerceList && in.LBLIDtRMX == QLatin1String("5") ? *part.commerceList : part.list;
}

}  // namespace

bool productListHasRows(const NfeReportPart& part, const NfeReportInput& in) {
    const int gate = listColumns(part, in).gate;
    return std::any_of(in.protocolItems.begin(), in.protocolItems.end(),
                       [&](const std::vector<QString>& row) { return !cell(row, gate).isEmpty(); });
}

void RELATORIO_RELPROD(ReportWriter& w, const NfeReportPart& part, const NfeReportInput& in) {
    Pages p;
    documentHeading(w, in);
    productListHead(w, part.listClientIsRecipient ? in.LBLDESTINATARIO : in.LBLEMITENTE,
                    zeroPadded(in.LBLNR_DF, 9) + QStringLiteral("-") + in.listDate, in.LBLNR_FISCAL,
                    part.listFiscalNumberJoined);
    // The outgoing screen has no receipt protocol: for an entry the line prints its text alone.
    if (part.listShippingLine)
        lineAt0(w, in.LBLtpNF == QLatin1String("0") ? QStringLiteral("RMR .: ")
                                                    : QStringLiteral("RMX .: ") + in.LBLRMX);

    const ProductListColumns& c = listColumns(part, in);
    w.setFont(kArial, 8, true);
    IMPRIMIR_LINHA(w, QStringLiteral("-.-"));
    listHeadings(w, c, part.listSitTab);
    IMPRIMIR_LINHA(w, QStringLiteral("-"));
    const QString breakCode = QStringLiteral("RPROD");
    p.lines = kTableStart;
    qint64 item = 0;
    for (const std::vector<QString>& row : in.protocolItems) {
        ++item;
        countRow(w, p, breakCode, [&] {
            IMPRIMIR_LINHA(w, QStringLiteral("-"));
            listHeadings(w, c, part.listSitTab);
            IMPRIMIR_LINHA(w, QStringLiteral("-"));
        });
        // A row without its first cell keeps its number and its counted line.
        if (cell(row, c.gate).isEmpty()) continue;
        paging::productListRow(w, plainNumber(item), zeroPadded(cell(row, c.os), 6), cell(row, c.name),
                               cell(row, c.pn), cell(row, c.ctrli), cell(row, c.serie));
        if (c.serial >= 0) w.printAt(120, cell(row, c.serial).left(10));
        if (c.sit >= 0) w.printAt(part.listSitTab, cell(row, c.sit).left(10));
    }
    closing(w, p, breakCode, QStringLiteral("RELPROD"), false);
}

void DOCIMPR_FFD(ReportWriter& w, const NfeReportPart& part, const NfeReportInput& in) {
    Pages p;
    documentHeading(w, in);
    w.setFont(kArial, 12, true);
    stars129(w);
    line(w, QString::fromUtf8(part.ffdTitle) + in.LBLNR_DF + QStringLiteral("  -  ") + in.LBLdhEmi);
    stars129(w);
    w.setFont(kArial, 14, true);
    line(w, QStringLiteral("Emitente >>.:") + in.LBLEMITENTE);
    line(w, QStringLiteral("Destinatario >>.:") + in.LBLDESTINATARIO);

    w.setFont(kArial, 12, true);
    switch (part.ffdProtocol) {
        case ProtocolBlock::ShippingWhenExit:
            if (in.LBLtpNF != QLatin1String("1")) break;
            dashes130(w);
            lineAt0(w, QStringLiteral("PRENOTA FISCAL") + blanks(22) + QStringLiteral("Nr Fiscal .:") +
                           in.LBLNR_FISCAL + blanks(8) + QStringLiteral("RMX .: ") + in.LBLRMX + blanks(8) +
                           QStringLiteral("NR FAT.: ") + in.LBLNR_FAT);
            dashes130(w);
            break;
        case ProtocolBlock::ReceiptWhenEntry:
            if (in.LBLtpNF != QLatin1String("0")) break;
            dashes130(w);
            lineAt0(w, QStringLiteral("RMERC-Recebimento de Mercadoria") + blanks(5) +
                           QStringLiteral("Nr Fiscal .:") + in.LBLNR_FISCAL + blanks(8) +
                           QStringLiteral("RMR .: ") + in.LBLRMR);
            dashes130(w);
            break;
        case ProtocolBlock::ReceiptAlways:
            dashes130(w);
            line(w, QStringLiteral("  RMERC - RMR -> ") + in.LBLRMR + blanks(18) +
                        QStringLiteral("PRNFE( NR FISCAL ) .:  ") + in.LBLNR_FISCAL);
            dashes130(w);
            break;
    }

    const QString issuedBy = QStringLiteral("Emito Por  >>.:");
    if (!part.ffdReceiptBlock) {
        w.setFont(kArial, 10, true);
        if (!in.purchaseOrder.isEmpty()) lineAt0(w, QStringLiteral("ORDEM DE COMPRA .: ") + in.purchaseOrder);
        w.setFont(kArial, 8, true);
        line(w, QStringLiteral("PRENOTA >>.:") + in.LBLTIPO_PRENOTA);
        line(w, issuedBy + in.protocolIssuer);
    } else {
        w.setFont(kArial, 8, true);
        line(w, QStringLiteral("IDtRMERC >>.:") + in.LBLTIPO_RMERC);
        line(w, QStringLiteral("PRENOTA >>.:") + in.LBLTIPO_PRENOTA);
        line(w, issuedBy + in.protocolIssuer);
        w.setFont(kArial, 12, true);
        dashes130(w);
        line(w, QStringLiteral("  ENTRADA FISCAL XML - VNRXML -> ") + in.LBLVNRXML);
        dashes130(w);
        w.setFont(kArial, 8, true);
        line(w, issuedBy + in.LBLFC_DT_HR_XML);
    }

    w.setFont(kArial, 12, true);
    dashes130(w);
    line(w, QStringLiteral("  ESCRITA FISCAL - nAEF -> ") + in.LBLnAEF + blanks(18) +
                QStringLiteral("ANO/MES ") + periodText(in.aamm) +
                (part.cfopLabel ? blanks(13) + QStringLiteral("CFOP .: ") + in.cfop : blanks(13)));
    dashes130(w);

    w.setFont(kArial, 10, true);
    line(w, QStringLiteral("IDtOFE >>.:") + in.LBLTIPO_OFE);
    line(w, QStringLiteral("OFE .:") + in.LBLOPERACAO_ESPECIFICA);
    line(w, QStringLiteral("TLDF.:") + in.LBLLDF + blanks(12) + QStringLiteral("IDtLF.:") + in.LBLTIPO_TLDF);
    line(w, QStringLiteral("MODELO DOCUMENTO FISCAL >>.:") + in.LBLMODELO_FISCAL);
    line(w, QStringLiteral("SITUAÇÃO DO DOCUMENTO FISCAL >>.:") + in.LBLSITUACAODOCFISCAL);
    line(w, QStringLiteral("DATA LDF >>.:") + in.LBLDT_LDF + blanks(6) + QStringLiteral("DATA VDF .:") +
                in.LBLDT_VDF + blanks(9) + QStringLiteral("tpNf .:") + in.LBLTIPO_NF + blanks(10) +
                QStringLiteral("IDF_EM .:") + in.issuerKind);
    line(w, QStringLiteral("NATUREZA OPERAÇÃO >>.:") + in.LBLNATUREZA_OPERACAO);

    if (part.ffdBilling) {
        dashes130(w);
        line(w, QStringLiteral("  FATURAMENTO - FISCAL - NR FAT .:") + in.LBLNR_FAT + blanks(21));
        dashes130(w);
        w.endLine();
        if (in.LBLtpNF == QLatin1String("1")) {
            if (!in.LBLnFat.isEmpty() && in.LBLnFat.toLongLong() != 0) {
                w.setFont(kArial, 12, true);
                dashes130(w);
                line(w, QStringLiteral("  FATURAMENTO - COBRANÇA - nFat .:") + in.LBLnFat + blanks(21) +
                            QStringLiteral("Nr Receita .:") + in.LBLNR_RECEITA);
                dashes130(w);
                w.setFont(kArial, 8, true);
                ffdInstalments(w, in);
            }
            if (!in.LBLNR_CTRLS.isEmpty()) {
                w.setFont(kArial, 12, true);
                dashes130(w);
                line(w, QStringLiteral("  CTRLE DE SAIDA - ERM .:") + in.LBLNR_ERM);
                dashes130(w);
                w.setFont(kArial, 8, true);
            }
        }
    }

    w.setFont(kArial, 10, true);
    dashes130(w);
    line(w, QStringLiteral("  STATUS PSE .:") + in.LBLSTATUS_VELDRANO);
    dashes130(w);
    w.setFont(kArial, 12, true);
    dashes130(w);
    line(w, QStringLiteral("  PRODUTOS"));
    dashes130(w);
    w.setFont(kArial, 8, true);

    const auto tableHeading = [&] {
        IMPRIMIR_LINHA(w, QStringLiteral("-"));
        ffdItemHeadings(w);
        w.endLine();
        IMPRIMIR_LINHA(w, QStringLiteral("-"));
    };
    tableHeading();
    const QString code = QString::fromLatin1(part.ffdTrailer);
    const FfdItemColumns& c = part.ffdItems;
    p.lines = kTableStart;
    for (const std::vector<QString>& row : in.items) {
        countRow(w, p, code, tableHeading);
        // An item is left off by its key, not by its product code: an item whose product the
        // master lacks still belongs on the sheet.
        if (cell(row, c.key).isEmpty()) continue;
        w.printAt(0, cell(row, c.item));
        w.printAt(6, cell(row, c.code));
        w.printAt(15, cell(row, c.name).left(50));
        w.printAt(90, cell(row, c.quantity));
        w.printAt(100, cell(row, c.ncm));
        w.printAt(112, cell(row, c.unitValue));
        w.printAt(127, cell(row, c.value));
        w.printAt(142, cell(row, c.key));
    }
    closing(w, p, code, code, true);
}

void DOCIMPR_AEF_DETALHADO(ReportWriter& w, db::Connection& c, const NfeReportPart& part,
                           const NfeReportInput& in) {
    faefHeadingAndDocument(w, part, in);
    if (in.NR_FISCAL) {
        faefTotals(w, c, *in.NR_FISCAL);
        faefItems(w, c, *in.NR_FISCAL);
        faefBookLines(w, c, part, in, *in.NR_FISCAL);
    }
    w.endDoc();
}

}  // namespace vel::documents
