// The transport window of the own NF-e detail screens, offscreen against the test server: the
// hand-over by the opener's tag, the transport record with its first carrier and volume, the coded
// pairs, the carrier's CPF over its CNPJ and the tabs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "common/program_exit.h"
#include "common/shared_state.h"
#include "common/ui/flex_grid.h"
#include "common/ui/screen_host.h"
#include "documents/document_screen_fixture.h"
#include "documents/fiscal_frmnfe_anexo_detalhe_transporte.h"
#include "documents/nfe_annex_fixture.h"
#include "documents/nfe_annex_request.h"
#include "shell/stand_in_screen.h"
#include "support/logged_end.h"
#include "support/sql.h"
#include "support/test_db.h"
#include "support/test_interaction.h"

using namespace vel;
using namespace vel::test;
using vel::documents::FISCAL_FRMNFe_ANEXO_DETALHE_TRANSPORTE;
using vel::documents::NfeAnnexRequest;

namespace {

// The key handed to screens().create, so it must match the name the screen is registered under;
// qobject_cast in open then checks that the object created is of the expected class.
const QString NAME = QStringLiteral("FISCAL_FRMNFe_ANEXO_DETALHE_TRANSPORTE");
// The tag open uses unless told otherwise. The window takes over the request's keys for it; the
// tests also use an entry tag, which is accepted too, and a third-party tag, which is not.
const QString OUTGOING = QStringLiteral("DETALHE NFe PROPRIO-SAIDA");

// Every label the query fills.
const char* const VALUES[] = {
    "LBLIDtransp",
    "LBLmodfrete",
    "LBLMODALIDADE_FRETE",
    "LBLcFRETE",
    "LBLNOME_FRETE",
    "LBLcMTransp",
    "LBLMODAL_TRANSPORTE",
    "LBLCNPJ_CPF",
    "LBLTransportadora",
    "LBLRG_IE",
    "LBLENDERECO",
    "LBLUF_TRANSP",
    "LBLvServ",
    "LBLvBCRet",
    "LBLpICMSRet",
    "LBLvICMSRet",
    "LBLCFOP",
    "LBLUF_RET",
    "LBLcMunFG",
    "LBLPLACA_VEICULO",
    "LBLUF_PLACA",
    "LBLRNTC_veiculo",
    "LBLVAGAO",
    "LBLBALSA",
    "LBLQTD_VOL",
    "LBLESPECIE_VOL",
    "LBLMARCA",
    "LBLNUMERACAO",
    "LBLPESO_LIQUIDO",
    "LBLPESO_BRUTO",
};

// Seeds the transport and registry rows for each test and gives the tests their helpers. The
// helpers are static because they keep nothing between calls: what passes from opener to window
// goes through the shared state and the placed request.
class NfeTransportWindowTest : public DocumentScreenTest {
  protected:
    // The base set-up runs first and the rows are seeded on top of it. Each test therefore starts
    // from the same records, whatever statements an earlier test ran on them.
    void SetUp() override {
        DocumentScreenTest::SetUp();
        seedAnnexTransport();
        seedAnnexRegistry();
    }

    // Plays the opener's part. The same tag goes into OUTRO_FORM and into the request, and both
    // are in place before create, because the window has read its record by the time create
    // returns: the tests check the labels straight away. Passing std::nullopt stands for an opener
    // that has no such number, which is different from zero.
    static FISCAL_FRMNFe_ANEXO_DETALHE_TRANSPORTE* open(std::optional<qint64> nrFiscal,
                                                        const QString& tag = OUTGOING,
                                                        std::optional<qint64> nrDf = 123) {
        state().OUTRO_FORM = tag;
        documents::placeNfeAnnexRequest(NfeAnnexRequest{tag, 901, nrFiscal, nrDf, 879});
        auto* w = qobject_cast<FISCAL_FRMNFe_ANEXO_DETALHE_TRANSPORTE*>(screens().create(NAME));
        EXPECT_NE(w, nullptr);
        return w;
    }
    static QString label(FISCAL_FRMNFe_ANEXO_DETALHE_TRANSPORTE* w, const char* name) {
        return w->text(QString::fromLatin1(name));
    }
    // Gives the indexes of the visible tabs as one string, so a single comparison catches both a
    // missing tab and one too many. Five tabs with the last one hidden give "0 1 2 3"; with none
    // visible the result is empty.
    static QString visibleTabs(QTabWidget* set) {
        QStringList tabs;
        for (int t = 0; t < set->count(); ++t)
            if (set->isTabVisible(t)) tabs << QString::number(t);
        return tabs.join(QLatin1Char(' '));
    }
};

// Follows one window through its whole life: the header, the labels, the volume grid, the tabs,
// then closing by button. A second window is opened afterwards to show that nothing of the first
// record is carried over.
TEST_F(NfeTransportWindowTest, AFullRecordShowsItsFirstCarrierAndVolume) {
    FISCAL_FRMNFe_ANEXO_DETALHE_TRANSPORTE* w = open(7001);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("X-Informaçoes do Transporte da NF-e"));
    EXPECT_EQ(w->LBLFORMULARIO, QStringLiteral("NFe-TRANSPORTE-DETALHE"));
    EXPECT_EQ(state().FORMULARIO_ATUAL, QStringLiteral("NFe-TRANSPORTE-DETALHE"));
    EXPECT_EQ(w->LBLENTRFORM, OUTGOING);
    EXPECT_EQ(w->LBLCFS, QStringLiteral("694"));
    EXPECT_EQ(label(w, "LBLSELECAO"), QStringLiteral("DETALHE DO TRANSPORTE DA NFe"));
    EXPECT_EQ(w->LBLPRC, QStringLiteral("69401"));
    EXPECT_EQ(w->LBLPSE, QStringLiteral("879"));
    EXPECT_EQ(label(w, "LBLmNFVXML"), QStringLiteral("NR FISCAL"));
    // The texts pin the formatting as well as the values. Document number 123 is padded to nine
    // digits, "000000123"; amounts use a decimal comma with no thousands separator and no trailing
    // zeros, as in "1234,5" and "1000". LBLCIDADE stays empty even for this full record and is not
    // in VALUES.
    const struct {
        const char* label;
        const char* shown;
    } cases[] = {
        {"LBLNR_FISCAL", "7001"},
        {"LBLNR_DF", "000000123"},
        {"LBLIDtransp", "77"},
        {"LBLmodfrete", "0"},
        {"LBLMODALIDADE_FRETE", "0-POR CONTA DO EMITENTE"},
        {"LBLcFRETE", "2"},
        {"LBLNOME_FRETE", "FOB"},
        {"LBLcMTransp", "1"},
        {"LBLMODAL_TRANSPORTE", "RODOVIARIO"},
        {"LBLCNPJ_CPF", "123.456.789-09"},  // the CPF over the CNPJ
        {"LBLTransportadora", "TRANSPORTES RAPIDOS LTDA"},
        {"LBLRG_IE", "111222333"},
        {"LBLENDERECO", "RUA A, 10"},
        {"LBLUF_TRANSP", "SP"},
        {"LBLCIDADE", ""},
        {"LBLvServ", "1234,5"},
        {"LBLvBCRet", "1000"},
        {"LBLpICMSRet", "12"},
        {"LBLvICMSRet", "120,456"},
        {"LBLCFOP", "5353"},
        {"LBLUF_RET", "SP"},
        {"LBLcMunFG", "3550308"},
        {"LBLPLACA_VEICULO", "ABC1D23"},
        {"LBLUF_PLACA", "SP"},
        {"LBLRNTC_veiculo", "RNTC-1"},
        {"LBLBALSA", "BALSA 7"},
        {"LBLVAGAO", "VAGAO 3"},
        {"LBLQTD_VOL", "4"},  // the first of two volumes
        {"LBLESPECIE_VOL", "CAIXA"},
        {"LBLMARCA", "ACME"},
        {"LBLNUMERACAO", "1-4"},
        {"LBLPESO_LIQUIDO", "1250,5"},
        {"LBLPESO_BRUTO", "1300"},
    };
    for (const auto& k : cases) EXPECT_EQ(label(w, k.label), QString::fromUtf8(k.shown)) << k.label;
    // isHidden reports only whether the widget itself was hidden. isVisible would also be false
    // for a widget whose parent or tab page is not showing, so it could not tell the two cases
    // apart.
    for (const char* l : {"LBLNR_FISCAL", "LBLNR_DF", "LBLMNOTAFISCAL", "LBLIDtransp"})
        EXPECT_FALSE(w->labelWidget(QString::fromLatin1(l))->isHidden()) << l;
    // Hidden but still filled: the table above expects "1" in this label.
    EXPECT_TRUE(w->labelWidget(QStringLiteral("LBLcMTransp"))->isHidden());
    // The "Volume" tab lists each volume of the transport once, as the document does: volume 1 with
    // its two live seals in one cell and the first one's values, volume 3, without a live seal, with
    // its own values.
    ASSERT_EQ(w->GRIDESPECIEVOL->rows(), 4);
    // Row 0 holds the headings, so four rows mean three volumes. The row count is asserted first
    // because the cells below are read by fixed row numbers.
    EXPECT_EQ(w->GRIDESPECIEVOL->textMatrix(0, 0), QStringLiteral("ITEM"));
    // Column 8 holds the seals. Volume 1 must not take a second row for its second seal, so both
    // are joined as "L-1, L-3"; volume 3 must keep its row although its seal cell is empty.
    const struct {
        int row;
        int col;
        const char* cell;
    } volumes[] = {{1, 1, "4"},   {1, 2, "ACME"}, {1, 8, "L-1, L-3"}, {2, 2, "OUTRA"},
                   {2, 8, "L-2"}, {3, 0, "3"},    {3, 1, "2"},        {3, 2, "SEM LACRE"},
                   {3, 3, "5-6"}, {3, 4, "20"},   {3, 8, ""},         {3, 10, "SACO"}};
    for (const auto& k : volumes)
        EXPECT_EQ(w->GRIDESPECIEVOL->textMatrix(k.row, k.col), QString::fromUtf8(k.cell))
            << k.row << "," << k.col;
    // Tabs 0 to 3 with their frames and the three modals; the selected volume's tab stays hidden.
    EXPECT_EQ(visibleTabs(w->TABGERAL), QStringLiteral("0 1 2 3"));
    EXPECT_EQ(visibleTabs(w->TABMODAL), QStringLiteral("0 1 2"));
    EXPECT_EQ(w->TABGERAL->currentIndex(), 0);
    for (const char* f : {"FRATRANSPORTADOR", "FRADADOS", "FRARETENCAO", "FRAMODAL_VEICULO",
                          "FRAMODAL_AQUAVIARIO", "FRAMODAL_FERROVIARIO", "FRATRANSP_VOL"})
        EXPECT_FALSE(w->frameWidget(QString::fromLatin1(f))->isHidden()) << f;
    EXPECT_TRUE(w->frameWidget(QStringLiteral("FRATRANSP_VOL_SELECIONADO"))->isHidden());

    // BTSAIR closes it; the next opening shows only its own document.
    QPointer<FISCAL_FRMNFe_ANEXO_DETALHE_TRANSPORTE> gone = w;
    QTest::mouseClick(w->BTSAIR, Qt::LeftButton);
    // A deferred delete is only a posted event, and no event loop runs here to deliver it. Sending
    // it by hand destroys the closed window, and the QPointer then turns null, which proves the
    // window was deleted and not just hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    QPointer<FISCAL_FRMNFe_ANEXO_DETALHE_TRANSPORTE> next =
        open(7002, QStringLiteral("DETALHE NFe PROPRIO-ENTRADA"));
    // Record 7002 has a transport but no carrier or volume, so any text in the next two labels
    // would be left over from 7001.
    EXPECT_EQ(label(next, "LBLIDtransp"), QStringLiteral("78"));
    EXPECT_EQ(label(next, "LBLTransportadora"), QString());
    EXPECT_EQ(label(next, "LBLQTD_VOL"), QString());
    // Esc closes it as BTSAIR does.
    QTest::keyClick(next.data(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(next.isNull());
}

// Opens the window once per row of the table and checks every label in VALUES, so a row also
// proves which labels stay empty.
TEST_F(NfeTransportWindowTest, CodedPairsCarriersAndVolumesByRecord) {
    // Only the filled labels are listed. In the first row LBLmodfrete shows "5" while
    // LBLMODALIDADE_FRETE is not listed, so that label must be empty.
    const struct {
        qint64 nrFiscal;
        const char* tweak;                                       // a statement run first, or nullptr
        std::vector<std::pair<const char*, const char*>> shown;  // the labels not empty
    } cases[] = {
        // Codes their tables lack show alone; no carrier, no volume.
        {7002,
         nullptr,
         {{"LBLIDtransp", "78"}, {"LBLmodfrete", "5"}, {"LBLcFRETE", "8"}, {"LBLcMTransp", "9"}}},
        // A code whose text is Null shows alone too.
        {7002,
         "UPDATE fiscal_arqlf_transp SET ModFrete = 1 WHERE IDTransp = 78",
         {{"LBLIDtransp", "78"}, {"LBLmodfrete", "1"}, {"LBLcFRETE", "8"}, {"LBLcMTransp", "9"}}},
        // Null codes empty both labels; a carrier with only a CNPJ shows it.
        {7003,
         nullptr,
         {{"LBLIDtransp", "79"},
          {"LBLCNPJ_CPF", "44.555.666/0001-99"},
          {"LBLTransportadora", "CARGAS SUL"},
          {"LBLUF_TRANSP", "RS"}}},
        // A carrier with only a CPF shows it.
        {7003,
         "UPDATE fiscal_arqlf_transp_portador SET CNPJ = NULL, CPF = '987.654.321-00' WHERE IDTransp = 79",
         {{"LBLIDtransp", "79"},
          {"LBLCNPJ_CPF", "987.654.321-00"},
          {"LBLTransportadora", "CARGAS SUL"},
          {"LBLUF_TRANSP", "RS"}}},
        // A cancelled record only: nothing.
        {7004, nullptr, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.nrFiscal) + (k.tweak ? k.tweak : ""));
        // Seeded again for each case, so that a tweak changes the seeded rows and not those an
        // earlier case altered. The tweak has to run before open, since the window reads its
        // record while it is being created.
        seedAnnexTransport();
        if (k.tweak) sql(QString::fromLatin1(k.tweak));
        FISCAL_FRMNFe_ANEXO_DETALHE_TRANSPORTE* w = open(k.nrFiscal);
        for (const char* l : VALUES) {
            QString expected;
            // The names are compared as QLatin1String because comparing two const char* would
            // compare addresses, not text. A label without a match keeps the empty expected
            // string.
            for (const auto& [name, text] : k.shown)
                if (QLatin1String(name) == QLatin1String(l)) expected = QString::fromUtf8(text);
            EXPECT_EQ(label(w, l), expected) << l;
        }
        // The tabs do not depend on the data: all four show even for 7004, which fills no label.
        EXPECT_EQ(visibleTabs(w->TABGERAL), QStringLiteral("0 1 2 3"));
        w->close();
    }
}

// The request still carries 7001, a record that exists, so empty labels here come from the refused
// tag and not from a missing document.
TEST_F(NfeTransportWindowTest, AnUnknownTagCopiesNoKeyAndReadsNothing) {
    FISCAL_FRMNFe_ANEXO_DETALHE_TRANSPORTE* w = open(7001, QStringLiteral("DETALHE NFe TERCEIRO"));
    EXPECT_EQ(w->LBLENTRFORM, QStringLiteral("DETALHE NFe TERCEIRO"));
    EXPECT_EQ(w->LBLPSE, QString());
    EXPECT_EQ(label(w, "LBLmNFVXML"), QStringLiteral("NR FISCAL .:"));
    // LBLMNOTAFISCAL is a caption and keeps its own text while hidden; the other two hold keys and
    // must be empty as well as hidden.
    for (const char* l : {"LBLNR_FISCAL", "LBLNR_DF", "LBLMNOTAFISCAL"}) {
        EXPECT_TRUE(w->labelWidget(QString::fromLatin1(l))->isHidden()) << l;
        EXPECT_EQ(label(w, l),
                  l == QLatin1String("LBLMNOTAFISCAL") ? QStringLiteral("NOTA FISCAL .:") : QString());
    }
    for (const char* l : VALUES) EXPECT_EQ(label(w, l), QString()) << l;
    EXPECT_EQ(visibleTabs(w->TABGERAL), QStringLiteral("0 1 2 3"));

    // An opener without a document number shows none.
    FISCAL_FRMNFe_ANEXO_DETALHE_TRANSPORTE* noNumber = open(7001, OUTGOING, std::nullopt);
    // The transport is still found, as the next check shows with ID 77, so the lookup does not
    // need the document number.
    EXPECT_EQ(label(noNumber, "LBLNR_DF"), QString());
    EXPECT_EQ(label(noNumber, "LBLIDtransp"), QStringLiteral("77"));
}

// Opens the same record the first test loads in full. The expected "879" and "69401" are the
// values that LBLPSE and LBLPRC show on a normal opening, so the header must already be filled
// when the statement fails.
TEST_F(NfeTransportWindowTest, AFailingTransportStatementEndsTheProgramThroughTheLogger) {
    // The window is opened inside the lambda because the statement fails during creation, so the
    // helper has to be in control before open is called.
    expectEndThroughLogger("sis_transporte_modal", {"T-0694-00008", "MOSTRAR_DADOS", "879", "69401"},
                           [&] { open(7001); });
}

}  // namespace
