// The products report of the CT-e and CC-e members, and the consultation screen's procedures that
// its own flow does not run.
#include <QColor>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>

#include "common/db/database.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/label_key.h"
#include "common/lookups.h"
#include "common/shared_state.h"
#include "common/ui/flex_grid.h"
#include "common/ui/report_page.h"
#include "common/ui/report_writer.h"
#include "documents/cte_nfce_detail_screen.h"
#include "documents/grids/grid_filler.h"
#include "documents/report_paging.h"
#include "rules/status_stages.h"

namespace vel::documents {

namespace {

// The grid columns a report line reads, by the layout the release grid holds: the service layout
// as the report was laid out for, the commerce layout by its own headings.
struct ReportColumns {
    int gate;  // a row prints only when this cell is not empty
    int order;
    int name;
    int partNumber;
    int control;
    int serial;
    int situation;  // -1: the layout has none
};
constexpr ReportColumns SERVICE{1, 5, 3, 4, 6, 7, 16};
constexpr ReportColumns COMMERCE{1, 5, 3, 4, 7, 6, -1};

void headings(ReportWriter& w) {
    paging::productListHeadings(w);
    w.printAt(130, QStringLiteral("Sit Item"));
}

QString padOrder(const QString& cell) {
    bool number = !cell.isEmpty();
    for (QChar ch : cell) number = number && ch.isDigit();
    return number ? cell.rightJustified(6, QLatin1Char('0')) : cell;
}

}  // namespace

void CteNfceDetailScreen::BTRPROD_Click() {
    trap(p_.traps["BTRPROD_Click"], LBLPSE, LBLPRC, [&] {
        QPrinter& printer = programPrinter();
        // A cancelled dialog prints nothing and says nothing; the screen stays.
        if (!ui().printerDialog(&printer)) return;
        const int copies = std::max(1, printer.copyCount());
        printer.setCopyCount(1);
        const QString file = printer.outputFileName();
        // One document per copy; printed to a file, each copy keeps a file of its own.
        for (int copy = 1; copy <= copies; ++copy) {
            if (!file.isEmpty() && copy > 1) {
                const QFileInfo f(file);
                printer.setOutputFileName(f.path() + QLatin1Char('/') + f.completeBaseName() +
                                          QLatin1Char('-') + QString::number(copy) + QLatin1Char('.') +
                                          f.suffix());
            }
            ReportWriter w(printer);
            RELATORIO_RELPROD(w);
        }
        if (!file.isEmpty()) printer.setOutputFileName(file);
        ui().message(QStringLiteral("Relatorio(s) Impresso(s) Com Sucesso !!!!"));
    });
}

void CteNfceDetailScreen::RELATORIO_RELPROD(ReportWriter& w) {
    trap(p_.traps["RELATORIO_RELPROD"], LBLPSE, LBLPRC, [&] {
        w.setOrientation(QPageLayout::Portrait);
        w.setFont(QStringLiteral("Arial"), 10);
        IMPRIMIR_CABECALHO_DOCUMENTO(w, state().mainWindow.LBLEMPRESA);
        w.endLine();
        // The party is the side the panel placed it on: the issuer of a received document, the
        // recipient of an own outgoing one.
        const QString party = partySide_ == Side::Issuer      ? label("LBLEMITENTE")
                              : partySide_ == Side::Recipient ? label("LBLDESTINATARIO")
                                                              : QString();
        // A number the search bar held without finding its document prints as it stands.
        const std::optional<qint64> number = documentNumber(label("LBLNR_DF"));
        const QString nine =
            number ? QString::number(*number).rightJustified(9, QLatin1Char('0')) : label("LBLNR_DF");
        paging::productListHead(w, party, nine + QLatin1Char('-') + label("LBLdhEmi"), label("LBLNR_FISCAL"),
                                false);
        w.setFont(QStringLiteral("Arial"), 8, true);
        IMPRIMIR_LINHA(w, QStringLiteral("-.-"));
        headings(w);
        w.endLine();
        IMPRIMIR_LINHA(w, QStringLiteral("-"));

        const ReportColumns& at = commerceLayout_ ? COMMERCE : SERVICE;
        const FlexGrid& g = *GRIDRELDADOS;
        auto cell = [&](int row, int col) {
            return col >= 0 && col < g.cols() ? g.textMatrix(row, col) : QString();
        };
        paging::Pages pages;
        pages.lines = paging::kTableStart;
        qint64 item = 0;
        for (int r = 1; r < g.rows(); ++r) {
            ++item;
            paging::countRow(w, pages, QStringLiteral("RPROD"), [&] {
                IMPRIMIR_LINHA(w, QStringLiteral("-"));
                headings(w);
                w.endLine();
                IMPRIMIR_LINHA(w, QStringLiteral("-"));
            });
            if (cell(r, at.gate).isEmpty()) continue;
            paging::productListRow(w, QString::number(item), padOrder(cell(r, at.order)), cell(r, at.name),
                                   cell(r, at.partNumber), cell(r, at.control), cell(r, at.serial));
            w.printAt(130, cell(r, at.situation).left(10));
        }
        paging::closing(w, pages, QString::fromLatin1(p_.overflowTrailer), QStringLiteral("RELPROD"), false);
    });
}

void CteNfceDetailScreen::MOSTRAR_STATUS() {
    trap(p_.traps["MOSTRAR_STATUS"], LBLPSE, LBLPRC, [&] {
        const std::optional<qint64> sps = labelKey(label("LBLSPS"), "LBLSPS");
        if (!sps) return;
        QLabel* status = labelWidget(QStringLiteral("LBLSTATUSVELDRANO"));
        status->setText(OBTER_STATUS(QStringLiteral("VELDRANO"), *sps));
        const QString steps = OBTER_ETAPA_STATUS(*sps);
        const struct {
            const char* label;
            int step;
        } painted[] = {{"LBLMS_EXPEDICAO", 13},
                       {"LBLMS_NF_REGISTRO", 15},
                       {"LBLMS_NF_LIBERAR", 16},
                       {"LBLMS_CTRLSAIDA_COL_ENTREGA", 17},
                       {"LBLMS_NF_CTRLSAIDA", 18}};
        for (const auto& p : painted) {
            const QChar letter = steps.size() >= p.step ? steps.at(p.step - 1) : QChar();
            QColor colour;
            if (letter == QLatin1Char('E')) colour = QColor(0xFF, 0x00, 0x00);
            if (letter == QLatin1Char('A')) colour = QColor(0x00, 0xC0, 0x00);
            if (letter == QLatin1Char('L')) colour = QColor(0xFF, 0x80, 0x00);
            if (!colour.isValid()) continue;
            QLabel* l = labelWidget(QString::fromLatin1(p.label));
            l->setAutoFillBackground(true);
            QPalette pal = l->palette();
            pal.setColor(QPalette::Window, colour);
            l->setPalette(pal);
        }
        QLabel* stage = labelWidget(QStringLiteral("LBLSTATUSPARADO"));
        stage->setText(steps.mid(18, 40));
        QFont f = status->font();
        f.setPointSize(status->text().size() >= 55 ? 8 : 10);
        status->setFont(f);
        if (stage->text().size() > 20) {
            QFont s = stage->font();
            s.setPointSize(8);
            stage->setFont(s);
        }
    });
}

void CteNfceDetailScreen::CARREGAR_GRIDFATURA() {
    trap(p_.traps["CARREGAR_GRIDFATURA"], LBLPSE, LBLPRC, [&] {
        constexpr Qt::Alignment C = kCentre;
        static const grids::GridTable layout{
            "GRIDFATURA",
            {{"PARCELA", 900, C, "NR_PAR"},
             {"FATURA", 1200, C, "DUPLICATA"},
             {"VENCIMENTO", 1200, C, "DT_VCTO", grids::Cell::Date},
             {"VL.FATURA", 1500, C, "vFATURA", grids::Cell::M2, nullptr, "0,00"},
             {"COBRANÇA", 2000, C, "OPERACAO_FINANCEIRA"},
             {"NR FATURA", 1500, C, "NR_FATURA"},
             {"DATA PGTO", 1500, C, "DT_PAGO", grids::Cell::Date},
             {"VALOR PAGO", 1500, C, "vPAGO", grids::Cell::N},
             {"", 0, kKeep, ""},
             {"", 0, kKeep, ""}},
            "SELECT NR_PAR, DUPLICATA, DT_VCTO, vFATURA, OPERACAO_FINANCEIRA, NR_FATURA, DT_PAGO, vPAGO "
            "FROM FIN_RECEITA_RELCREDITO WHERE NR_RECEITA = ? ORDER BY NR_PAR"};
        layOutUnder("AJUSTAR_GRIDFATURA", *GRIDFATURA, layout);
        const std::optional<qint64> receipt = labelKey(label("LBLNR_RECEITA"), "LBLNR_RECEITA");
        grids::GridRows rows;
        if (receipt && *receipt != 0) {
            const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
            rows = grids::loadGrid(veldrano.connection(), layout, *receipt);
        }
        grids::writeRows(*GRIDFATURA, layout, std::move(rows));
        // The two untitled columns keep the grid's default width.
        GRIDFATURA->setColWidth(8, 1200);
        GRIDFATURA->setColWidth(9, 1200);
    });
}

void CteNfceDetailScreen::MOSTRAR_DADOS_FISCAIS() {
    trap(p_.traps["MOSTRAR_DADOS_FISCAIS"], LBLPSE, LBLPRC, [&] {
        const db::Handle confvel = db::CONECTAR_BANCODADOS(QStringLiteral("CONFVEL"));
        const db::RecordSet rs = confvel.connection().query(
            QStringLiteral("SELECT B.verProc, B.serie, B.tpAmb, B.procEmi, B.F_DFENFe FROM CONFVEL_FISCAL A "
                           "LEFT JOIN CONFVEL_FISCAL_NFe B ON B.idFISCAL = A.idFISCAL "
                           "WHERE A.SIT_REG = 'E' AND A.cRSS = ? LIMIT 1"),
            {state().mainWindow.LBLcRSS});
        if (rs.empty()) return;
        const QString process = rs.text(0, QStringLiteral("procEmi"));
        setLabel(QStringLiteral("LBLprocEmi"), process);
        static const char* const texts[] = {
            "EMISSAO DA NFE COM APLICATIVO DO CONTRIBUINTE", "ENISSAO DA NFE AVULSA PELO FISCO",
            "EMISSÃO DE NFe AVULSA PELO CONTRIBUINTE COM SEU CERTIFICADO DIGITAL ATRAVES SITE FISCO",
            "EMISSAO DA NFE AVULSA PELO CONTRIBUINTE COM APLICATIVO FORNECIDO PELO FISCO"};
        bool isNumber = false;
        const qint64 code = process.toLongLong(&isNumber);
        if (isNumber && code >= 0 && code <= 3)
            setLabel(QStringLiteral("LBLPROCESSOEMISSNFE"), QString::fromUtf8(texts[code]));
        setLabel(QStringLiteral("LBLtpAmb"), rs.text(0, QStringLiteral("tpAmb")));
        setLabel(QStringLiteral("LBLtpImp"), rs.text(0, QStringLiteral("F_DFENFe")));
        setLabel(QStringLiteral("LBLVERSAO"), rs.text(0, QStringLiteral("verProc")));
        setLabel(QStringLiteral("LBLSERIE"), rs.text(0, QStringLiteral("serie")));
    });
}

}  // namespace vel::documents
