// Every screen's data code on an installation's databases as the company's other applications made
// them, holding of their tables only what the program's statements read (the program's inventory):
// without any other column or table, without a secondary index and without what this program adds. Before the
// installation step each read either answers as on databases made by the program's own schema or, where its
// screen checks first, refuses naming what is missing and the administrator's command; nothing ends the
// program. After the step each answers as on the program's schema, and both generators write the same file
// byte for byte.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <vector>

#include "books/computation/book_run.h"
#include "books/computation/document_reader.h"
#include "books/computation/period_adjustment.h"
#include "books/computation/stock_movement.h"
#include "books/period_record.h"
#include "common/db/database.h"
#include "common/db/installation.h"
#include "documents/cte_nfce_data.h"
#include "documents/document_search_data.h"
#include "documents/grids/document_grids.h"
#include "documents/grids/nfse_grids.h"
#include "documents/grids/order_grid.h"
#include "documents/grids/received_grids.h"
#include "documents/nfe_annex_data.h"
#include "documents/nfe_header_data.h"
#include "documents/nfse_header_data.h"
#include "documents/received_nfe_data.h"
#include "efd_period_data.h"
#include "generator_fixture.h"
#include "screen_generation.h"
#include "shell/stand_in_screen.h"
#include "sped/blocks/data/block0_registers.h"
#include "sped/blocks/data/inventory.h"
#include "sped/blocks/data/k200_rebuild.h"
#include "sped/blocks/data/movement_search.h"
#include "sped/blocks/data/partial_text_file.h"
#include "sped/consult/data/consult_data.h"
#include "sped/generator/data/generation_lock.h"
#include "sped/generator/data/generator_data.h"
#include "sped/generator/generator_screens.h"
#include "support/inventory_shape.h"
#include "support/test_db.h"
#include "support/test_interaction.h"
#include "system/help_data.h"
#include "system/product_search.h"
#include "system/ticket_list.h"

using namespace vel;
using vel::test::interaction;
using vel::test::testDb;

namespace {

struct Lack {
    const char* logical;
    const char* statement;
};
// What an installation's databases lack of this program's schema (shared with installation_test).
const Lack kInstallationLacks[] = {
#include "installation_lacks.inc"
};

const QString kVeldrano = QStringLiteral("VELDRANO");
const QString kConfvel = QStringLiteral("CONFVEL");
const QString kSped = QStringLiteral("VELDRANO_SPED");
const QString kDoc = QStringLiteral("VELDRANO_DOC");

db::Connection& conn(const QString& logical) {
    return db::CONECTAR_BANCODADOS(logical).connection();
}

// What a read answered, as text: what "answers the same" compares.
QString textOf(const db::RecordSet& rs) {
    QStringList rows;
    for (int r = 0; r < rs.size(); ++r) {
        QStringList cells;
        for (int c = 0; c < int(rs.columns().size()); ++c)
            cells << (rs.isNull(r, c) ? QStringLiteral("<null>") : rs.text(r, c));
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('\n'));
}
QString textOf(const documents::grids::GridRows& g) {
    QStringList rows;
    for (const auto& cells : g.cells) rows << QStringList(cells.begin(), cells.end()).join(QLatin1Char('|'));
    return rows.join(QLatin1Char('\n')) + QStringLiteral("\n=") + g.total.toString();
}
QString textOf(const std::optional<documents::NfeHeader>& h, const QStringList& columns) {
    if (!h) return QStringLiteral("<none>");
    QStringList cells;
    for (const QString& c : columns) cells << h->value(c).value_or(QStringLiteral("<null>"));
    return cells.join(QLatin1Char('|'));
}

// A case's answer: what it read, or the refusal its screen shows before it reads.
struct Answer {
    QString text;
    bool refused = false;
};
Answer refusedBy(const Refusal& r) {
    return {r.items.empty() ? r.message : listText(r.message, r.items), true};
}

// The check the screen makes before this work, on the databases it names: a refusal, or none.
std::optional<Answer> checked(const std::vector<QString>& logicals, unsigned work) {
    std::vector<db::InstalledDatabase> dbs;
    for (const QString& l : logicals) dbs.push_back({l, &conn(l)});
    if (Check missing = db::installationCheck(dbs, work)) return refusedBy(*missing);
    return std::nullopt;
}

struct Case {
    const char* name;
    std::function<Answer()> run;
};

class InstallationScreensTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        vel::test::resetGeneratorFixture();
        registerStandInScreens(screens());
        sped::registerGeneratorScreens(screens());
        // The documents of period 2611: the large period's shape at a few documents.
        QStringList sources;
        for (const char* t : {"fiscalztr_sped_tipoitem",
                              "fiscalztr_unidade_tributaria",
                              "fiscalztr_natoperacao",
                              "SIS_PRODUTO",
                              "sis_rs_participante",
                              "fiscal_rf_dadosad_fisco",
                              "contab_plano_contas",
                              "FISCAL_ARQLF",
                              "fiscal_arqlf_nfe_proprio",
                              "fiscal_arqlf_nfe_proprio_chave",
                              "fiscal_arqlf_nfe_terceiro",
                              "fiscal_arqlf_nfe_terceiro_chave",
                              "fiscal_arqsf_spedf_c100",
                              "fiscal_arqlf_transp",
                              "fiscal_arqlf_dadosad",
                              "fiscal_arqlf_import",
                              "fiscal_arqlf_relnota",
                              "fiscal_arqlf_relnota_sped_itens",
                              "fiscal_arqsf_relnota_spedf_c170",
                              "fiscal_arqsf_relnota",
                              "fiscal_arqscritafiscal_relnota_sped_c170",
                              "fiscal_arqlf_relnota_sped_c176",
                              "fiscal_arqlf_relnota_sped_c140",
                              "fiscal_arqlf_relnota_sped_c141",
                              "fiscal_arqlf_sped_c195",
                              "fiscal_arqlf_sped_c197"})
            sources << QString::fromLatin1(t);
        testDb().truncate(kVeldrano, sources);
        bench::writeEfdPeriod(conn(kVeldrano),
                              {.nAEF = 2, .documents = 20, .itemsPerDocument = 10, .month = 11});
        for (const char* s : {"UPDATE FISCAL_ARQLF SET DT_EM = dSaiEnt",
                              // The stock table the menu generator's run copies into K200, listed for 2611,
                              // of a product the period's documents name.
                              "DROP TABLE IF EXISTS estq_escriturado_2611",
                              "CREATE TABLE estq_escriturado_2611 AS SELECT *, 8 AS CODPROD FROM estq_2611",
                              "UPDATE estq_escriturado_2611 SET COD_ITEM = 'P-0008'",
                              "INSERT INTO fiscal_arqsf_arqestqescr (nAEF, NOMETAB_ESTQESCR, SIT_REG) VALUES "
                              "(2, 'estq_escriturado_2611', 'E')"})
            testDb().exec(kVeldrano, QString::fromLatin1(s));
    }

    QTemporaryDir folder;

    // "&Salvar", then "Gerar TXT", of a generator's screen: the file, or the refusal it showed.
    Answer generate(const sped::GeneratorProfile& profile) {
        sped::GeneratorScreen s(profile);
        vel::test::saveThroughScreen(s, folder.path());
        if (!interaction().messages.empty()) {
            QStringList shown;
            for (const auto& m : interaction().messages) shown << m.whole();
            return {shown.join('\n'), true};
        }
        return {QString::fromLatin1(vel::test::writeThroughScreen(s, folder.path()).toBase64()), false};
    }

    std::vector<Case> cases() {
        using namespace vel::documents;
        const auto search = [](DateColumn column, DateRule rule, std::optional<qint64> issuer = {}) {
            SearchFilters f;
            f.issuer = issuer.value_or(0);
            f.model = 55;
            f.dateColumn = column;
            f.date = rule;
            return textOf(searchDocuments(conn(kVeldrano), f));
        };
        using F = DateRule::Format;
        const QStringList headerColumns = {QStringLiteral("NR_FISCAL"), QStringLiteral("NR_DF"),
                                           QStringLiteral("DT_DF"), QStringLiteral("vTotNF")};
        return {
            // The fiscal document search, by a month and by a day of each date, and by a party.
            {"search by emission month",
             [=] {
                 return Answer{search(DateColumn::DT_EM, {F::MonthYear, 0, 11, 2026, {}, {}, {}})};
             }},
            {"search by NF-e day",
             [=] {
                 return Answer{
                     search(DateColumn::DT_NFE, {F::DayMonthYear, 0, 0, 0, QDate(2026, 11, 3), {}, {}})};
             }},
            {"search of received NF-e by emission month",
             [=] {
                 return Answer{search(DateColumn::DT_EM, {F::MonthYear, 0, 11, 2026, {}, {}, {}}, 1)};
             }},
            {"search without a date", [=] { return Answer{search(DateColumn::None, {})}; }},
            {"search by access key",
             [=] {
                 const db::RecordSet key = testDb().query(
                     kVeldrano,
                     QStringLiteral("SELECT CHAVE FROM fiscal_arqlf_nfe_proprio_chave WHERE IDdDFe = 3"));
                 const auto nr = documentOfAccessKey(conn(kVeldrano), 55, 0, key.text(0, 0));
                 return Answer{nr ? QString::number(*nr) : QStringLiteral("<none>")};
             }},
            {"pre-note and launch of a document",
             [=] {
                 const auto pre = preNoteOfDocument(conn(kVeldrano), 1);
                 const auto launch = launchOfDocument(conn(kVeldrano), 1);
                 return Answer{QStringLiteral("%1 %2").arg(pre.value_or(-1)).arg(launch.value_or(-1))};
             }},
            // The NF-e detail screens: headers, parties, items, transport and grids.
            {"own NF-e header",
             [=] { return Answer{textOf(readOwnNfeHeader(conn(kVeldrano), 1), headerColumns)}; }},
            {"received NF-e header",
             [=] {
                 return Answer{textOf(readReceivedNfeHeader(conn(kVeldrano), 55, 2, {}), headerColumns)};
             }},
            {"own incoming NF-e header",
             [=] { return Answer{textOf(readOwnIncomingNfeHeader(conn(kVeldrano), 5), headerColumns)}; }},
            {"CT-e and NFC-e header",
             [=] {
                 return Answer{textOf(readCteNfceHeader(conn(kVeldrano), NumberFile::Own, true, 200001, 1),
                                      headerColumns)};
             }},
            {"own NFS-e header",
             [=] { return Answer{textOf(readOwnNfseHeader(conn(kVeldrano), 1), headerColumns)}; }},
            {"received NFS-e header",
             [=] { return Answer{textOf(readReceivedNfseHeader(conn(kVeldrano), 1), headerColumns)}; }},
            {"party card",
             [=] {
                 const auto p = readPartyCard(conn(kVeldrano), 1, 1);
                 return Answer{p ? QStringLiteral("found") : QStringLiteral("<none>")};
             }},
            {"NF-e item annex",
             [=] {
                 const auto i = readNfeItem(conn(kVeldrano), 1);
                 return Answer{i ? QStringLiteral("found") : QStringLiteral("<none>")};
             }},
            {"NF-e transport annex",
             [=] {
                 const auto t = readNfeTransport(conn(kVeldrano), 2);
                 return Answer{t ? QStringLiteral("found") : QStringLiteral("<none>")};
             }},
            {"NF-e product grid", [=] { return Answer{textOf(grids::loadProductGrid(conn(kVeldrano), 1))}; }},
            {"NF-e item grid", [=] { return Answer{textOf(grids::loadItemGrid(conn(kVeldrano), 1))}; }},
            {"book line grid of an exit",
             [=] { return Answer{textOf(grids::loadBookLineGrid(conn(kVeldrano), 1, true))}; }},
            {"book line grid of an entry",
             [=] { return Answer{textOf(grids::loadBookLineGrid(conn(kVeldrano), 2, false))}; }},
            {"referenced documents grid",
             [=] { return Answer{textOf(grids::loadReferencedDocumentGrid(conn(kVeldrano), 1))}; }},
            {"inputs grid", [=] { return Answer{textOf(grids::loadInputsGrid(conn(kVeldrano), 1))}; }},
            {"service release grid",
             [=] { return Answer{textOf(grids::loadServiceReleaseGrid(conn(kVeldrano), 1, true))}; }},
            {"company of the CT-e and NFC-e panel",
             [=] {
                 const auto c = readCompanyIds(conn(kVeldrano), 1);
                 return Answer{c ? c->RAZAO_SOCIAL.value_or(QStringLiteral("<null>"))
                                 : QStringLiteral("<none>")};
             }},
            {"payment grid", [=] { return Answer{textOf(grids::loadPaymentGrid(conn(kVeldrano), 1))}; }},
            {"instalment grid",
             [=] { return Answer{textOf(grids::loadInstalmentGrid(conn(kVeldrano), 1))}; }},
            {"labour grid", [=] { return Answer{textOf(grids::loadLabourGrid(conn(kVeldrano), 1))}; }},
            {"NFS-e billing grid",
             [=] { return Answer{textOf(grids::loadBillingGrid(conn(kVeldrano), 1))}; }},
            {"NFS-e billed item grid",
             [=] { return Answer{textOf(grids::loadBilledItemGrid(conn(kVeldrano), 1))}; }},
            {"NFS-e receivable instalment grid",
             [=] { return Answer{textOf(grids::loadReceivableInstalmentGrid(conn(kVeldrano), 1))}; }},
            {"NFS-e expense payment grid",
             [=] { return Answer{textOf(grids::loadExpensePaymentGrid(conn(kVeldrano), 1))}; }},
            {"payable grid of an incoming NF-e",
             [=] { return Answer{textOf(grids::loadPayableGrid(conn(kVeldrano), 1).rows)}; }},
            {"order grid of an incoming NF-e",
             [=] { return Answer{textOf(grids::loadOrderGrid(conn(kVeldrano), 2).rows)}; }},
            // The product consultation.
            {"product list",
             [=] {
                 products::ProductQuery q;
                 q.kind = QStringLiteral("NOME");
                 q.nameText = QStringLiteral("PRODUTO 1");
                 return Answer{textOf(products::productList(conn(kVeldrano), q))};
             }},
            {"product client part numbers",
             [=] { return Answer{textOf(products::clientPartNumbers(conn(kVeldrano), 1))}; }},
            {"product code look-up",
             [=] {
                 return Answer{
                     QString::number(products::productCodeExists(conn(kVeldrano), QStringLiteral("P-0001")))};
             }},
            {"product detail",
             [=] {
                 const auto d = products::productDetail(conn(kVeldrano), 1);
                 return Answer{d ? QStringLiteral("found") : QStringLiteral("<none>")};
             }},
            // The support tickets.
            {"ticket list",
             [=] {
                 TicketListQuery q;
                 q.openOnly = true;
                 QStringList rows;
                 for (const QStringList& r : loadTickets(conn(kVeldrano), conn(kDoc), q)) rows << r.join('|');
                 return Answer{rows.join('\n')};
             }},
            {"ticket detail",
             [=] {
                 const auto t = ticketDetail(conn(kVeldrano), conn(kDoc), 1);
                 return Answer{t ? QStringLiteral("found") : QStringLiteral("<none>")};
             }},
            // The SPED consultation.
            {"consultation product lines",
             [=] { return Answer{textOf(sped::consult::productLines(conn(kVeldrano), 8))}; }},
            {"consultation bookkept stock",
             [=] {
                 const auto rows =
                     sped::consult::stockRows(conn(kVeldrano), 2, QStringLiteral("estq_escriturado_2611"),
                                              sped::consult::StockOrder::Code);
                 return rows ? Answer{textOf(*rows)} : refusedBy(rows.refusal());
             }},
            {"consultation block H report",
             [=] {
                 const auto tables = sped::blocks::inventoryTablesOf(conn(kVeldrano), QStringLiteral("26"));
                 if (tables.isEmpty()) return Answer{QStringLiteral("<no table>")};
                 const auto rows = sped::consult::inventoryRows(conn(kVeldrano), QStringLiteral("26"),
                                                                tables.front(), true, std::nullopt);
                 return rows ? Answer{textOf(*rows)} : refusedBy(rows.refusal());
             }},
            {"consultation product picker",
             [=] {
                 const auto p = sped::consult::findProduct(
                     conn(kVeldrano), sped::consult::ProductSearch::Code, false, QStringLiteral("P-0008"));
                 return Answer{p ? QString::number(p->CODPROD) : QStringLiteral("<none>")};
             }},
            // The generators' lists.
            {"generator periods",
             [=] {
                 QStringList out;
                 for (const auto& p : sped::periodEntries(conn(kVeldrano))) out << QString::number(p.nAEF);
                 return Answer{out.join(',')};
             }},
            {"generator settings",
             [=] {
                 // Read by "&Salvar" after its check.
                 if (auto refused = checked({kVeldrano, kConfvel, kSped}, db::work::kGenerators))
                     return *refused;
                 const auto settings = sped::spedSettings(conn(kConfvel), 1);
                 return Answer{QStringLiteral("%1 %2")
                                   .arg(settings.has_value())
                                   .arg(sped::obligationSettings(conn(kConfvel), 1).size())};
             }},
            // The block screens.
            {"block K movement search",
             [=] {
                 sped::blocks::MovementFilter f;
                 f.nAEF = 2;
                 return Answer{textOf(sped::blocks::searchMovements(conn(kVeldrano), f))};
             }},
            {"block K movement items",
             [=] {
                 sped::blocks::MovementFilter f;
                 f.nAEF = 2;
                 return Answer{textOf(sped::blocks::searchMovementItems(conn(kVeldrano), f))};
             }},
            {"block 0 register 0200",
             [=] { return Answer{textOf(sped::blocks::register0200(conn(kVeldrano), 2))}; }},
            {"block 0 register 0400",
             [=] { return Answer{textOf(sped::blocks::register0400(conn(kVeldrano), 2))}; }},
            {"block K stock dates",
             [=] {
                 return Answer{
                     sped::blocks::periodEndDtEst(conn(kVeldrano), 2).value_or(QStringLiteral("<none>")) +
                     QLatin1Char(' ') +
                     sped::blocks::sourceDtEst(conn(kVeldrano), QStringLiteral("estq_2611"))};
             }},
            {"block K period end",
             [=] {
                 const auto d = sped::blocks::periodEnd(conn(kVeldrano), 2);
                 return Answer{d ? d->toString(Qt::ISODate) : QStringLiteral("<none>")};
             }},
            {"block H inventory tables",
             [=] {
                 return Answer{
                     sped::blocks::inventoryTablesOf(conn(kVeldrano), QStringLiteral("26")).join(',')};
             }},
            {"block H IVTO",
             [this] {
                 if (auto refused = checked({kVeldrano, kSped}, db::work::kBlockH)) return *refused;
                 auto lock = sped::GenerationLock::take(conn(kSped).settings());
                 if (!lock) return refusedBy(lock.refusal());
                 const auto tables = sped::blocks::inventoryTablesOf(conn(kVeldrano), QStringLiteral("26"));
                 if (tables.isEmpty()) return Answer{QStringLiteral("<no table>")};
                 const auto inv = sped::blocks::stageInventory(conn(kVeldrano), conn(kSped), *lock.value(),
                                                               QStringLiteral("26"), tables.front(),
                                                               {QDate(2026, 12, 31), QStringLiteral("01")});
                 if (!inv) return refusedBy(inv.refusal());
                 // Then "Gerar TXT" of the block's screen writes the staged block H.
                 const QString path = folder.filePath(QStringLiteral("BLOCOH.TXT"));
                 sped::blocks::writeBlockHFile(conn(kSped), path);
                 QFile f(path);
                 f.open(QIODevice::ReadOnly);
                 return Answer{textOf(inv->rows) + QLatin1Char('\n') + QString::fromLatin1(f.readAll())};
             }},
            // The period's closing and opening, put back afterwards.
            {"period close and open",
             [=] {
                 books::closePeriod(conn(kVeldrano), {.nAEF = 2,
                                                      .CF_FAE = 7,
                                                      .DT_FAE = QDate(2026, 12, 2),
                                                      .HR_FAE = QStringLiteral("10:11:12"),
                                                      .SPS = books::kPeriodClosed});
                 const auto opened = books::openPeriod(conn(kVeldrano), {.AAMM = QStringLiteral("2612"),
                                                                         .IND_APUR = QStringLiteral("0"),
                                                                         .UF = QStringLiteral("SP"),
                                                                         .DT_INI = QDate(2026, 12, 1),
                                                                         .DT_FIN = QDate(2026, 12, 31),
                                                                         .CUS = 7,
                                                                         .DT_EM = QDate(2026, 12, 2),
                                                                         .HR_EM = QStringLiteral("10:11:12"),
                                                                         .SPS = books::kPeriodOpen});
                 if (!opened) return refusedBy(opened.refusal());
                 const db::RecordSet open = books::openPeriods(conn(kVeldrano));
                 const QString answer =
                     open.size() == 1 ? open.text(0, "AAMM") + open.text(0, "SPS") : textOf(open);
                 testDb().exec(kVeldrano, QStringLiteral("DELETE FROM fiscal_arqsf_aef WHERE nAEF = ?"),
                               {*opened});
                 testDb().exec(kVeldrano,
                               QStringLiteral("UPDATE fiscal_arqsf_aef SET SPS = 806 WHERE nAEF = 2"));
                 return Answer{answer + QLatin1Char(' ') +
                               textOf(books::periodRow(conn(kVeldrano), 2)).section('|', 0, 1)};
             }},
            // The status help.
            {"status help",
             [=] {
                 const auto types = statusTypes(conn(kVeldrano));
                 return Answer{QString::number(types.size())};
             }},
            // The book runs' reads, MvEstq and the period's adjustments.
            {"book screen's document, parties and tax settings",
             [=] {
                 QStringList out;
                 for (qint64 nr : {1, 2}) {
                     const auto d = books::readDocument(conn(kVeldrano), nr);
                     if (!d) return refusedBy(d.refusal());
                     const auto parties = books::readParties(conn(kVeldrano), {.IDF_EM = d->IDF_EM,
                                                                               .tpNF = d->tpNF,
                                                                               .IDtRS = d->IDtRS,
                                                                               .cRS = d->cRS,
                                                                               .companyCode = 1});
                     const auto tax = books::readTaxSettings(conn(kVeldrano), conn(kConfvel),
                                                             {.IDF_EM = d->IDF_EM,
                                                              .cRS = d->cRS,
                                                              .installation = 1,
                                                              .currentCRT = QStringLiteral("3")});
                     out << QStringLiteral("%1 %2 %3 %4 %5")
                                .arg(d->NR_FISCAL)
                                .arg(d->AAMM, d->CNOP)
                                .arg(parties.partyFound)
                                .arg(tax.cRT.value_or(QStringLiteral("<none>")));
                 }
                 return Answer{out.join(',')};
             }},
            {"book run reads",
             [=] {
                 QStringList out;
                 for (const auto& [nr, items] : books::readDocumentsItems(conn(kVeldrano), {1, 2, 5}))
                     out << QStringLiteral("%1:%2").arg(nr).arg(items.items.size());
                 return Answer{out.join(',')};
             }},
            {"period adjustment list",
             [=] {
                 QStringList out;
                 for (const auto& r : books::periodAdjustmentList(conn(kVeldrano), 2))
                     out << r.cells.join('|');
                 return Answer{out.join('\n')};
             }},
            {"MvEstq",
             [=] {
                 if (auto refused = checked({kVeldrano}, db::work::kMvEstq)) return *refused;
                 const auto rows = books::periodAdjustmentList(conn(kVeldrano), 2);
                 if (rows.empty()) return Answer{QStringLiteral("<no document>")};
                 books::MovementInput in = rows.front().document;
                 in.CUS = 7;
                 in.workingDate = QDate(2026, 12, 2);
                 const auto r = books::recordStockMovement(conn(kVeldrano), in);
                 return Answer{QStringLiteral("%1 %2").arg(r.found).arg(r.items)};
             }},
            {"period adjustment 1244",
             [=] {
                 if (auto refused = checked({kVeldrano}, db::work::kPeriodAdjustments)) return *refused;
                 const auto rows = books::periodAdjustmentList(conn(kVeldrano), 2);
                 books::PeriodBatchInput in;
                 in.step = 1244;
                 in.nAEF = 2;
                 in.rows = &rows;
                 in.marked.assign(rows.size(), true);
                 in.CUS = 7;
                 in.workingDate = QDate(2026, 12, 2);
                 const auto r = books::runPeriodAdjustment(conn(kVeldrano), in);
                 return Answer{QStringLiteral("%1 %2").arg(int(r.outcome)).arg(r.movementsWritten)};
             }},
            // Both generators, "&Salvar" then "Gerar TXT".
            {"generator GERENTE SPED FISCAL", [this] { return generate(sped::gerenteSpedFiscalProfile()); }},
            {"generator of the menu", [this] { return generate(sped::spedFiscalMenuProfile()); }},
        };
    }

    // Every case: its answer by name; a case that throws fails the test (in the program the trap
    // would end it).
    std::map<QString, Answer> runAll(const char* when) {
        std::map<QString, Answer> out;
        for (const Case& c : cases()) {
            SCOPED_TRACE(std::string(when) + ": " + c.name);
            interaction().reset();
            try {
                out[QString::fromLatin1(c.name)] = c.run();
            } catch (const std::exception& e) {
                ADD_FAILURE() << "ends the program: " << e.what();
                out[QString::fromLatin1(c.name)] = {QString::fromUtf8(e.what()), true};
            }
        }
        return out;
    }

    // Takes the installation's shape: the program's additions away, of the other applications'
    // tables only what the program's statements read, then every secondary index left in every
    // database.
    static void makeInstallationShape() {
        for (const Lack& l : kInstallationLacks)
            testDb().exec(QString::fromLatin1(l.logical), QString::fromLatin1(l.statement));
        vel::test::keepOnlyTheInventory();
        vel::test::dropSecondaryIndexes({kVeldrano, kConfvel, kSped, kDoc});
    }
};

// What the program's own schema answers, what the installation answers before the step, and after.
TEST_F(InstallationScreensTest, EveryScreensDataCodeWorksOrRefusesBeforeTheStepAndWorksAfter) {
    const std::map<QString, Answer> schema = runAll("on the program's schema");
    for (const auto& [name, a] : schema)
        EXPECT_FALSE(a.refused) << name.toStdString() << ": " << a.text.toStdString();
    for (const char* generator : {"generator GERENTE SPED FISCAL", "generator of the menu"})
        EXPECT_TRUE(QByteArray::fromBase64(schema.at(QString::fromLatin1(generator)).text.toLatin1())
                        .startsWith("|0000|"))
            << generator;

    // Before the step each answers as on the program's schema, or, where its screen checks what
    // the program adds before the work, refuses naming what is missing and the command.
    std::map<QString, std::vector<const char*>> refusing = {
        {QStringLiteral("block H IVTO"),
         {"VELDRANO_SPED (", "índice ix_cod_part de sped_fiscal_bloco0_0175"}},
        {QStringLiteral("MvEstq"), {"coluna fiscal_arqsf_estoque_escriturado_mvestq.IND_LANC_ESTQ"}},
        {QStringLiteral("period adjustment 1244"),
         {"coluna fiscal_arqsf_estoque_escriturado_mvestq.IND_LANC_ESTQ"}},
        {QStringLiteral("generator settings"), {"tabela confvel_fiscal_sped_obrigacao"}},
        {QStringLiteral("generator GERENTE SPED FISCAL"),
         {"tabela fiscal_sped_geracao", "tabela fiscal_sped_e110"}},
        {QStringLiteral("generator of the menu"), {"tabela fiscal_sped_geracao", "tabela fiscal_sped_e110"}},
    };
    const auto workOrRefuse = [&](const char* when) {
        for (const auto& [name, a] : runAll(when)) {
            SCOPED_TRACE(std::string(when) + ": " + name.toStdString());
            const auto r = refusing.find(name);
            EXPECT_EQ(a.refused, r != refusing.end()) << a.text.toStdString();
            if (r == refusing.end()) {
                EXPECT_EQ(a.text, schema.at(name).text);
                continue;
            }
            for (const char* n : r->second)
                EXPECT_TRUE(a.text.contains(QString::fromUtf8(n))) << n << "\n" << a.text.toStdString();
            EXPECT_TRUE(a.text.contains(db::installationCommand())) << a.text.toStdString();
        }
    };
    makeInstallationShape();
    workOrRefuse("before the step");

    // The variant where the columns of another application's table that the program reads, and that
    // the tables the other applications are made with do not carry, are absent too; then that
    // application brings them, as the step never adds another application's column.
    testDb().exec(kVeldrano, QStringLiteral("ALTER TABLE fiscal_arqlf_sped_c179 DROP COLUMN NR_FISCAL, "
                                            "DROP COLUMN IDpRnf"));
    // The generators' refusal lists them among the rest, as --verificar does.
    for (const char* generator : {"generator GERENTE SPED FISCAL", "generator of the menu"})
        for (const char* column :
             {"coluna fiscal_arqlf_sped_c179.NR_FISCAL", "coluna fiscal_arqlf_sped_c179.IDpRnf"})
            refusing[QString::fromLatin1(generator)].push_back(column);
    workOrRefuse("before the step, without the columns of C179");
    QStringList differences;
    for (const db::InstallationDifference& d : db::installationDifferences(conn(kVeldrano), kVeldrano))
        if (d.blocks && !d.mended) differences << d.describe();
    for (const char* column :
         {"coluna fiscal_arqlf_sped_c179.NR_FISCAL", "coluna fiscal_arqlf_sped_c179.IDpRnf"})
        EXPECT_EQ(differences.filter(QString::fromLatin1(column)).size(), 1)
            << column << "\n"
            << differences.join('\n').toStdString();
    testDb().exec(kVeldrano,
                  QStringLiteral("ALTER TABLE fiscal_arqlf_sped_c179 ADD COLUMN NR_FISCAL INT AFTER "
                                 "IDreg, ADD COLUMN IDpRnf INT AFTER NR_FISCAL"));

    // The step as the command makes it: each database's release changes, then its additions.
    for (const QString& logical : db::checkedDatabases()) {
        db::bringRelease(conn(logical), conn(kVeldrano), logical);
        db::installAdditions(conn(logical), logical);
    }
    db::forgetIndexNames();
    // The installation's E116 setting, as its administrator gives it once the program's table is there.
    testDb().exec(kConfvel,
                  QStringLiteral("INSERT INTO confvel_fiscal_sped_obrigacao (cRSS, UF, COD_OR, COD_REC, "
                                 "DIA_VCTO) VALUES (1, 'SP', '000', '046-2', 31)"));
    for (const auto& [name, a] : runAll("after the step")) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(a.refused) << a.text.toStdString();
        EXPECT_EQ(a.text, schema.at(name).text);
    }
}

}  // namespace
