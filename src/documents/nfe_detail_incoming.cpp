// The steps only the incoming members of the NF-e detail family run: their header keys, the
// issuer party of the received NF-e, and the grids of the goods receipt, the expense and the
// incoming transport.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/db/database.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/label_key.h"
#include "common/shared_state.h"
#include "common/ui/flex_grid.h"
#include "documents/detail_screen_kit.h"
#include "documents/grids/grid_filler.h"
#include "documents/grids/order_grid.h"
#include "documents/grids/received_grids.h"
#include "documents/nfe_detail_screen.h"
#include "documents/received_nfe_data.h"

namespace vel::documents {

std::optional<NfeHeader> NfeDetailScreen::readHeader(db::Connection& c, qint64 NR_FISCAL) {
    switch (p_.headerKeys) {
        case HeaderKeys::OwnOutgoing:
            return readOwnNfeHeader(c, NR_FISCAL);
        case HeaderKeys::OwnIncoming:
            return readOwnIncomingNfeHeader(c, NR_FISCAL);
        case HeaderKeys::Received:
            if (const std::optional<qint64> model = labelKey(text(QStringLiteral("LBLIDmDF")), "LBLIDmDF"))
                return readReceivedNfeHeader(c, *model, NR_FISCAL,
                                             labelKey(text(QStringLiteral("LBLNR_DF")), "LBLNR_DF"));
            return std::nullopt;
    }
    return std::nullopt;
}

void NfeDetailScreen::MOSTRAR_RAZAO(db::Connection& c) {
    trap(p_.traps["MOSTRAR_RAZAO"], LBLPSE, LBLPRC, [&] {
        const std::optional<qint64> crs = labelKey(text(QStringLiteral("LBLcRS")), "LBLcRS");
        if (!crs) return;
        const QString idf = text(QStringLiteral("LBLIDF_EM"));
        const QString tp = text(QStringLiteral("LBLtpNF"));
        const bool issued = idf == QLatin1String("1");
        const bool own = idf == QLatin1String("0");
        const bool exit = tp == QLatin1String("1");
        const bool entry = tp == QLatin1String("0");
        auto showParty = [&](const PartyRow& row, const char* kind, const char* name) {
            if (row.TIPO_RS) setLabel(QString::fromLatin1(kind), *row.TIPO_RS);
            if (!row.RAZAO_SOCIAL)
                setLabel(QString::fromLatin1(name), QString());
            else if (row.CADASTRO == QLatin1String("FILIAL"))
                setLabel(QString::fromLatin1(name), row.NOME_FILIAL.value_or(QString()));
            else
                setLabel(QString::fromLatin1(name), *row.RAZAO_SOCIAL);
        };
        // A type outside the fixed list names no party table: nothing is looked up and the party
        // reads as not found, while the company side is still filled.
        const std::optional<qint64> type = labelKey(text(QStringLiteral("LBLIDtRS")), "LBLIDtRS");
        const std::optional<PartyRow> party = type ? readParty(c, *type, *crs) : std::nullopt;
        if (!party)
            ui().message(QStringLiteral("NÃO FOI SELECIONADO OS DADOS DA TABELA DE RAZAO SOCIAL !"));
        else if (issued || (own && entry))
            showParty(*party, "LBLTIPO_RS_EMIT", "LBLEMITENTE");
        else if (own && exit)
            showParty(*party, "LBLTIPO_RS_Dest", "LBLDESTINATARIO");
        const std::optional<qint64> companyCode = labelKey(state().EMPRESA_CODIGO, "EMPRESA_CODIGO");
        const std::optional<PartyRow> company = companyCode ? readCompany(c, *companyCode) : std::nullopt;
        if (!company) return;
        if (issued) {
            setLabel(QStringLiteral("LBLTIPO_RS_Dest"), QStringLiteral("EMPRESA"));
            setLabel(QStringLiteral("LBLDESTINATARIO"), state().mainWindow.LBLEMPRESA);
        } else if (own && exit) {
            setLabel(QStringLiteral("LBLTIPO_RS_EMIT"), QStringLiteral("EMPRESA"));
            if (company->RAZAO_SOCIAL) setLabel(QStringLiteral("LBLEMITENTE"), *company->RAZAO_SOCIAL);
        } else if (own && entry) {
            setLabel(QStringLiteral("LBLTIPO_RS_Dest"), QStringLiteral("EMPRESA"));
            showParty(*company, "LBLTIPO_RS_Dest", "LBLDESTINATARIO");
        }
    });
}

FlexGrid* NfeDetailScreen::ensureGrid(const char* name, const char* frameName) {
    const QString n = QString::fromLatin1(name);
    if (FlexGrid* g = grids_.value(n)) return g;
    QGroupBox* f = frames_.value(QString::fromLatin1(frameName), FRASTATUS_VELDRANO);
    auto* g = new FlexGrid(f);
    g->setObjectName(n);
    f->layout()->addWidget(g);
    grids_.insert(n, g);
    return g;
}

void NfeDetailScreen::CARREGAR_GRIDPEDIDO() {
    trap(p_.traps["CARREGAR_GRIDPEDIDO"], LBLPSE, LBLPRC, [&] {
        // An empty document key loads nothing and leaves the grid and its counters as they are.
        const std::optional<qint64> key = labelKey(text(QStringLiteral("LBLNR_FISCAL")), "LBLNR_FISCAL");
        if (!key) return;
        layOutUnder("AJUSTAR_GRIDPEDIDO", *GRIDPEDIDO, grids::orderGrid());
        const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        grids::showOrderGrid(
            *GRIDPEDIDO, grids::loadOrderGrid(veldrano.connection(), *key),
            *ensureLabel(QStringLiteral("LBLITEM"), QStringLiteral("FRAPRODUTOS_ARQPEDIDO")),
            *ensureLabel(QStringLiteral("LBLQTDEITEM"), QStringLiteral("FRAPRODUTOS_ARQPEDIDO")));
    });
}

void NfeDetailScreen::CARREGAR_GRIDPAGAMENTO() {
    // Both incoming members record the duplicates' own codes and name.
    trap(p_.traps["CARREGAR_GRIDPAGAMENTO"], LBLPSE, LBLPRC, [&] {
        FlexGrid* grid = ensureGrid("GRIDPAGAMENTO", "FRAFIN_PAGTO");
        layOutUnder("AJUSTAR_GRIDPAGAMENTO", *grid, grids::payableGrid());
        const std::optional<qint64> expense =
            labelKey(text(QStringLiteral("LBLNR_DESPESA")), "LBLNR_DESPESA");
        if (!expense) return;
        const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        grids::PayableRows rows = grids::loadPayableGrid(veldrano.connection(), *expense);
        grids::writeRows(*grid, grids::payableGrid(), std::move(rows.rows));
        if (rows.more) ui().message(QString::fromUtf8(grids::PAYABLE_LIMIT_MESSAGE));
    });
}

void NfeDetailScreen::CARREGAR_GRIDRELRMR() {
    trap(p_.traps["CARREGAR_GRIDRELRMR"], LBLPSE, LBLPRC, [&] {
        const std::optional<qint64> type = labelKey(text(QStringLiteral("LBLIDtRMR")), "LBLIDtRMR");
        if (!type) return;
        const grids::GridTable& table = grids::receiptItemGrid(*type);
        const std::optional<qint64> rmr = labelKey(text(QStringLiteral("LBLRMR")), "LBLRMR");
        if (!rmr) {
            grids::layOut(*GRIDRELDADOS, table);
            return;
        }
        const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        grids::GridRows rows = grids::loadReceiptItemGrid(veldrano.connection(), *type, *rmr);
        grids::layOut(*GRIDRELDADOS, table);
        if (rows.cells.empty())
            ui().message(QStringLiteral("NÃO HA ITENS DISPONIVEIS PARA LIBERAR MATERIAL"));
        grids::fillGrid(*GRIDRELDADOS, table, std::move(rows));
    });
}

void NfeDetailScreen::loadReceiptGrid(Loader load) {
    const std::optional<qint64> rmr = labelKey(text(QStringLiteral("LBLRMR")), "LBLRMR");
    switch (load) {
        case Loader::OrderFinanceGrid:
            trap(p_.traps["CARREGAR_GRIDFIN_OCF_RELACAO"], LBLPSE, LBLPRC, [&] {
                FlexGrid* grid = ensureGrid("GRIDOCF", "FRAFIN_OCF");
                layOutUnder("AJUSTAR_GRIDFIN_OCF_RELACAO", *grid, grids::orderFinanceGrid());
                grids::GridRows rows = kit::readByKey(rmr, &grids::loadOrderFinanceGrid);
                grids::writeRows(*grid, grids::orderFinanceGrid(), std::move(rows));
            });
            return;
        case Loader::SupplierOrderGrid:
            trap(p_.traps["CARREGAR_GRIDCOMPRA_PCFOR_RELACAO"], LBLPSE, LBLPRC, [&] {
                // Without a goods receipt the grid is left as it is.
                if (!rmr) return;
                FlexGrid* grid = ensureGrid("GRIDRELPCFOR", "FRACOMPRA_PCFOR");
                layOutUnder("AJUSTAR_GRIDRELPCFOR", *grid, grids::supplierOrderGrid());
                const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
                grids::writeRows(*grid, grids::supplierOrderGrid(),
                                 grids::loadSupplierOrderGrid(veldrano.connection(), *rmr));
            });
            return;
        case Loader::ReceiptOrderGrid:
            trap(p_.traps["CARREGAR_GRIDRMERC_PEDIDO"], LBLPSE, LBLPRC, [&] {
                FlexGrid* grid = ensureGrid("GRIDRMERC", "FRAPRENOTA_RMERC");
                layOutUnder("AJUSTAR_GRIDRMERC_PEDIDO", *grid, grids::receiptOrderGrid());
                grids::GridRows rows = kit::readByKey(rmr, &grids::loadReceiptOrderGrid);
                // The grid is enabled only once it holds rows.
                const bool any = !rows.cells.empty();
                grids::writeRows(*grid, grids::receiptOrderGrid(), std::move(rows));
                grid->setEnabled(any);
            });
            return;
        case Loader::ReceiptTypeGrid: {
            // The service receipts (1, 2) have nothing to load; the acquisitions (7, 8) lay the grid out.
            const QString type = text(QStringLiteral("LBLIDtRMERC"));
            if (type == QLatin1String("1") || type == QLatin1String("2"))
                trap(p_.traps["CARREGAR_GRIDRMRRELDADOS_SERVICO"], LBLPSE, LBLPRC, [] {});
            if (type == QLatin1String("7") || type == QLatin1String("8"))
                trap(p_.traps["CARREGAR_GRIDRMRRELDADOS_AQUISICAO"], LBLPSE, LBLPRC, [&] {
                    layOutUnder("AJUSTAR_GRIDRELDADOS_SERVICO", *GRIDRELDADOS, grids::acquisitionGrid());
                });
            return;
        }
        default:
            return;
    }
}

void NfeDetailScreen::MOSTRAR_OBJETO_TRANSPORTE() {
    trap(p_.traps["MOSTRAR_OBJETO_TRANSPORTE"], LBLPSE, LBLPRC, [&] {
        showNamed("FRATRANSPORTE");
        FRATRANSPORTADORA->hide();
        FRACOLETA->hide();
        ensureLabel(QStringLiteral("LBLTRANSPORTADORA"), QStringLiteral("FRATRANSPORTADORA"))->hide();
        GRIDESPECIEVOL->hide();
        BTTRANSPORTE->hide();
        // No freight mode, or mode 9 (no transport): an empty transport frame.
        const QString mode = text(QStringLiteral("LBLModFrete"));
        if (mode.isEmpty() || mode.toLongLong() == 9) return;
        FRATRANSPORTADORA->show();
        labelWidget(QStringLiteral("LBLTRANSPORTADORA"))->show();
        if (text(QStringLiteral("LBLIDtCTRLR")) == QLatin1String("5")) FRACOLETA->show();
        GRIDESPECIEVOL->show();
        BTTRANSPORTE->show();
        trap(p_.traps["CARREGAR_GRIDESPECIEVOL"], LBLPSE, LBLPRC, [&] {
            const std::optional<qint64> rmr = labelKey(text(QStringLiteral("LBLRMR")), "LBLRMR");
            const grids::GridTable& table =
                CODIGO_EMBALAGEM == 2 ? grids::volumeGrid(CODIGO_EMBALAGEM) : grids::receiptVolumeGrid();
            layOutUnder("AJUSTAR_GRIDESPECIEVOL", *GRIDESPECIEVOL, table);
            grids::GridRows rows;
            if (CODIGO_EMBALAGEM == 2 || rmr) {
                const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
                rows = grids::loadIncomingVolumeGrid(veldrano.connection(), CODIGO_EMBALAGEM,
                                                     CODIGO_TRANSPORTE, rmr);
            }
            grids::writeRows(*GRIDESPECIEVOL, table, std::move(rows));
        });
    });
}

}  // namespace vel::documents
