// The item window of the NF-e detail screens, offscreen against the test server: the hand-over by
// the opener's tag, the item's fields and their forms, the flags' tabs and the tax frames by CST.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "common/program_exit.h"
#include "common/shared_state.h"
#include "common/ui/screen_host.h"
#include "documents/document_screen_fixture.h"
#include "documents/fiscal_frmnfe_anexo_detalhe_produtos.h"
#include "documents/nfe_annex_fixture.h"
#include "documents/nfe_annex_request.h"
#include "shell/stand_in_screen.h"
#include "support/logged_end.h"
#include "support/sql.h"
#include "support/test_db.h"
#include "support/test_interaction.h"

using namespace vel;
using namespace vel::test;
using vel::documents::FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS;
using vel::documents::NfeAnnexRequest;

namespace {

const QString NAME = QStringLiteral("FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS");
const QString OUTGOING = QStringLiteral("DETALHE NFe PROPRIO-SAIDA");

class NfeItemWindowTest : public DocumentScreenTest {
  protected:
    void SetUp() override {
        DocumentScreenTest::SetUp();
        seedAnnexItems();
        seedAnnexRegistry();
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::system());
        DocumentScreenTest::TearDown();
    }

    // As an NF-e detail screen opens it: its tag in OUTRO_FORM, its keys in the request.
    static FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS* open(qint64 item, const QString& tag = OUTGOING,
                                                      const QString& requestTag = QString()) {
        state().OUTRO_FORM = tag;
        documents::placeNfeAnnexRequest(
            NfeAnnexRequest{requestTag.isEmpty() ? tag : requestTag, item, 7001, 123, 879});
        auto* w = qobject_cast<FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS*>(screens().create(NAME));
        EXPECT_NE(w, nullptr);
        return w;
    }
    static QString label(FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS* w, const char* name) {
        return w->text(QString::fromLatin1(name));
    }
    static bool seen(FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS* w, const char* name, const char* within) {
        QWidget* in = w->frameWidget(QString::fromLatin1(within));
        QWidget* x = w->frameWidget(QString::fromLatin1(name));
        if (!x) x = w->labelWidget(QString::fromLatin1(name));
        return x->isVisibleTo(in);
    }
    // The captions of an array that show within a header frame, by index.
    static QString seenCaptions(FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS* w, const char* array,
                                const char* within) {
        QStringList shown;
        for (int i = 0; i <= 25; ++i) {
            // The headers' captions and the FCP-ST group's show with their frames.
            const QString a = QString::fromLatin1(array);
            if ((a == QLatin1String("LBLMICMS") && (i == 18 || i == 19 || i == 21)) ||
                (a == QLatin1String("LBLMPIS") && i == 11) || (a == QLatin1String("LBLMCOFINS") && i == 12))
                continue;
            QLabel* c = w->labelWidget(QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(i));
            if (c && c->isVisibleTo(w->frameWidget(QString::fromLatin1(within)))) shown << QString::number(i);
        }
        return shown.join(QLatin1Char(' '));
    }
    static QString visibleTabs(QTabWidget* set) {
        QStringList tabs;
        for (int t = 0; t < set->count(); ++t)
            if (set->isTabVisible(t)) tabs << QString::number(t);
        return tabs.join(QLatin1Char(' '));
    }
};

TEST_F(NfeItemWindowTest, CopiesTheKeysOfTheThreeOpenersAndOfNoOtherTag) {
    const struct {
        const char* tag;
        const char* requestTag;  // nullptr: the opener's own
        bool copied;
    } cases[] = {
        {"DETALHE NFe PROPRIO-SAIDA", nullptr, true},
        {"DETALHE NFe PROPRIO-ENTRADA", nullptr, true},
        {"DETALHE NFe TERCEIRO", nullptr, true},
        {"NFe-DETALHE", nullptr, true},  // the CT-e and NFC-e screens hand their item typed too
        {"DETALHE NFe TERCEIRO", "DETALHE NFe PROPRIO-SAIDA", false},  // a request another opener left
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.tag);
        const QString tag = QString::fromUtf8(k.tag);
        FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS* w =
            open(801, tag, k.requestTag ? QString::fromUtf8(k.requestTag) : QString());
        EXPECT_EQ(w->windowTitle(), QStringLiteral("DETALHES DE PRODUTOS E SERVIÇOS -NFe"));
        EXPECT_EQ(w->LBLENTRFORM, tag);
        EXPECT_EQ(w->LBLFORMULARIO, QStringLiteral("DETALHE-NFe-PRODUTOS"));
        EXPECT_EQ(state().FORMULARIO_ATUAL, QStringLiteral("DETALHE-NFe-PRODUTOS"));
        EXPECT_EQ(state().OUTRO_FORM, tag);
        EXPECT_EQ(w->LBLPROCESSO, QStringLiteral("INICIAR"));
        EXPECT_EQ(w->LBLCFS, QStringLiteral("704"));
        EXPECT_EQ(label(w, "LBLSELECAO"), QStringLiteral("DETALHE DO PRODUTO DA NFe"));
        EXPECT_EQ(w->LBLPRC, QStringLiteral("70401"));
        EXPECT_EQ(w->LBLPSE, QString());
        EXPECT_TRUE(w->BTCONFIRMAR->isHidden());
        EXPECT_EQ(label(w, "LBLIDpRNF"), k.copied ? QStringLiteral("801") : QString());
        EXPECT_EQ(label(w, "LBLNR_FISCAL"), k.copied ? QStringLiteral("7001") : QString());
        EXPECT_EQ(label(w, "LBLNR_DF"), k.copied ? QStringLiteral("000000123") : QString());
        for (const char* l : {"LBLNR_FISCAL", "LBLNR_DF", "LBLMNOTAFISCAL"})
            EXPECT_EQ(!w->labelWidget(QString::fromLatin1(l))->isHidden(), k.copied) << l;
        // Without a key the item read runs no query: no field, no tax tab.
        EXPECT_EQ(label(w, "LBLnItem"), k.copied ? QStringLiteral("1") : QString());
        EXPECT_EQ(visibleTabs(w->TABTRIBUTOS), k.copied ? QStringLiteral("0 1 2 3") : QString());
        w->close();
    }
}

TEST_F(NfeItemWindowTest, ARegistryWithoutTheFormGoesOnWithItsSentinels) {
    sqlDoc("DELETE FROM veldrano_doc_ast_procedimento WHERE CFS = 704");
    FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS* w = open(801);
    EXPECT_EQ(label(w, "LBLSELECAO"), QStringLiteral("NÃO OBTIDO-STR"));
    EXPECT_EQ(w->LBLPRC, QStringLiteral("0"));
    EXPECT_EQ(label(w, "LBLvProd"), QStringLiteral("1.234,50"));
}

TEST_F(NfeItemWindowTest, FieldsShowTheirColumnsInBrazilianFormWhateverTheLocale) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS* w = open(801);
    const struct {
        const char* label;
        const char* shown;
    } cases[] = {
        {"LBLnItem", "1"},
        {"LBLcProd", "P-011"},
        {"LBLxProd", "PARAFUSO SEXTAVADO"},  // the register's name, not the item's
        {"LBLCODPROD", "11"},
        {"LBLPN_CLIENTE", "PN-77"},
        {"LBLNCM", "73181500"},
        {"LBLGENERO", "73"},
        {"LBLcEANTrib", "SEM GTIN"},
        {"LBLqCom", "3,0000"},
        {"LBLvUnCom", "2,5000000000"},
        {"LBLvProd", "1.234,50"},
        {"LBLqTrib", "0,2500"},
        {"LBLvUnTrib", "4.938,0000000000"},
        {"LBLvSeg", "0,00"},
        {"LBLvOutro", "0,46"},
        {"LBLindTot", "1"},
        {"LBLvAbtTrib", ""},  // Null: empty, not 0,00
        {"LBLvAbtNTrib", "0,00"},
        {"LBLORIGEM_MERCADORIA", "0-NACIONAL"},
        {"LBLorig", "0"},
        {"LBLCST_ICMS", "00"},
        {"LBLIDcstICMS", "100"},
        {"LBLMODALIDADE_BC", "3-VALOR DA OPERAÇÃO"},
        {"LBLmodBC", "3"},
        {"LBLvBC_ICMS", "1.234,50"},
        {"LBLPMVAST", "40"},
        {"LBLPMVASTST", "40"},        // the ST margin caption carries the item's margin
        {"LBLpDiferimento", "4,00"},  // the deferral caption carries the deferral rate
        {"LBLpICMSDif", "4,00"},
        {"LBLMOTIVO_DesonICMS", "9-OUTROS"},
        {"LBLMOTDESICMS", "9"},
        {"LBLUF_ST", "SP"},  // a mask leaves a state as it stands
        {"LBLpBCOp", "100"},
        {"LBLMODALIDADE_BCST", "4-MARGEM VALOR AGREGADO"},
        {"LBLvBC_IST", "1.500,00"},
        {"LBLCST_IPI", "00"},
        {"LBLNOME_CSTIPI", "00-ENTRADA COM CREDITO"},
        {"LBLqSELO", "3"},
        {"LBLqUnid", "1234,5"},
        {"LBLvUnid", "0,0125"},
        {"LBLCALC_PIS", "PERCENTUAL"},
        {"LBLCALC_PISST", "PERCENTUAL ST"},
        {"LBLqBCprod_PIS", "1234,5"},
        {"LBLvAliqProd_Pis", "0,8"},
        {"LBLvBC_PISST", "10,00"},
        {"LBLCALC_Cofins", "EM VALOR"},
        {"LBLCALC_CofinsST", "EM VALOR ST"},
        {"LBLqBCprod_Cofins", "3"},
        {"LBLvAliqProd_Cofins", "0,50"},
        {"LBLqBCprod_CofinsST", "3,00"},
        {"LBLvBC_IImport", "900,00"},  // the first import row
        {"LBLvDespAdu", ""},
        {"LBLpIpiDev", "50,00"},
        {"LBLvICMSUFRem", "1234,5"},
        {"LBLinfAdProd", "LOTE 44"},
    };
    for (const auto& k : cases) EXPECT_EQ(label(w, k.label), QString::fromUtf8(k.shown)) << k.label;
    EXPECT_EQ(w->flags, (documents::NfeItemFlags{"S", "S", "S", "S", "S", "S", "NAO"}));
    w->close();

    // A second opening for another item shows only that item: 803 has no product row and no IPI
    // situation, so its own description stays unseen and its IPI flag is "N".
    FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS* other = open(803);
    EXPECT_EQ(label(other, "LBLnItem"), QStringLiteral("3"));
    EXPECT_EQ(label(other, "LBLxProd"), QString());
    EXPECT_EQ(label(other, "LBLvProd"), QString());
    EXPECT_EQ(label(other, "LBLvBC_IImport"), QString());
    EXPECT_EQ(label(other, "LBLCST_IPI"), QString());
    EXPECT_EQ(other->flags, (documents::NfeItemFlags{"N", "N", "N", "N", "N", "NAO", "NAO"}));
    EXPECT_EQ(visibleTabs(other->TABTRIBUTOS), QString());
}

TEST_F(NfeItemWindowTest, AnItemThatIsNotLiveLeavesTheWindowEmpty) {
    FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS* w = open(802);
    EXPECT_EQ(label(w, "LBLIDpRNF"), QStringLiteral("802"));
    EXPECT_EQ(label(w, "LBLnItem"), QString());
    EXPECT_EQ(label(w, "LBLCST_ICMS"), QString());
    EXPECT_EQ(w->flags, documents::NfeItemFlags{});
    EXPECT_EQ(visibleTabs(w->TABPRODUTO), QStringLiteral("0 1 2"));
    EXPECT_EQ(visibleTabs(w->TABTRIBUTOS), QString());
    // No kind read is not "NAO": the specific tab shows, with no frame.
    EXPECT_EQ(visibleTabs(w->TABDETPROD), QStringLiteral("0 4"));
    EXPECT_TRUE(interaction().messages.empty());
}

TEST_F(NfeItemWindowTest, FlagsChooseTheTabs) {
    const struct {
        const char* set;  // the item's flag columns
        const char* taxTabs;
        const char* detailTabs;
        const char* specificFrames;
    } cases[] = {
        {"OP_ICMS='S', OP_IPI='S', OP_PIS='S', OP_COFINS='S', Rastro='S', EnfAMCV=NULL", "0 1 2 3", "0 3",
         ""},
        {"OP_ICMS=NULL, OP_IPI=NULL, OP_PIS='N', OP_COFINS=NULL, Rastro='N', EnfAMCV='NAO'", "", "0", ""},
        {"OP_ICMS='N', OP_IPI='N', OP_PIS='S', OP_COFINS='N', Rastro=NULL, EnfAMCV='M'", "2", "0 4",
         "FRAESPECIFICO_MEDICAMENTO FRAESPECIFICO_MEDICAMENTO_INCLUIR"},
        // An IPI flag without an IPI situation shows no IPI tab.
        {"OP_ICMS='N', OP_IPI='S', IDcstIPI=NULL, OP_PIS='N', OP_COFINS='S', Rastro='NAO', EnfAMCV='A'", "3",
         "0 4", "FRAESPECIFICO_ARMA FRAESPECIFICO_ARMA_INCLUIR"},
        {"OP_ICMS='N', EnfAMCV='C'", "1 2 3", "0 3 4",
         "FRAESPECIFICO_COMBUSTIVEL FRAESPECIFICO_COMBUSTIVEL_ANP FRAESPECIFICO_COMBUSTIVEL_CIDE"},
        {"EnfAMCV='X'", "0 1 2 3", "0 3 4", ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.set);
        seedAnnexItems();
        sql(QStringLiteral("UPDATE fiscal_arqlf_relnota SET %1 WHERE IDpRnf = 801")
                .arg(QLatin1String(k.set)));
        FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS* w = open(801);
        EXPECT_EQ(visibleTabs(w->TABPRODUTO), QStringLiteral("0 1 2"));
        EXPECT_EQ(visibleTabs(w->TABTRIBUTOS), QString::fromLatin1(k.taxTabs));
        EXPECT_EQ(visibleTabs(w->TABDETPROD), QString::fromLatin1(k.detailTabs));
        EXPECT_FALSE(w->TABTRIBUTOS->isHidden());
        if (QString::fromLatin1(k.taxTabs).startsWith(QLatin1Char('0'))) {
            EXPECT_EQ(w->TABTRIBUTOS->currentIndex(), 0);
        }
        EXPECT_EQ(w->TABPRODUTO->currentIndex(), 0);
        EXPECT_EQ(w->TABDETPROD->currentIndex(), 0);
        QStringList frames;
        for (const char* f : {"FRAESPECIFICO_ARMA", "FRAESPECIFICO_ARMA_INCLUIR", "FRAESPECIFICO_COMBUSTIVEL",
                              "FRAESPECIFICO_COMBUSTIVEL_ANP", "FRAESPECIFICO_COMBUSTIVEL_CIDE",
                              "FRAESPECIFICO_MEDICAMENTO", "FRAESPECIFICO_MEDICAMENTO_INCLUIR"})
            if (!w->frameWidget(QString::fromLatin1(f))->isHidden()) frames << QString::fromLatin1(f);
        EXPECT_EQ(frames.join(QLatin1Char(' ')), QString::fromLatin1(k.specificFrames));
        EXPECT_EQ(!w->frameWidget(QStringLiteral("FRARASTRO"))->isHidden(),
                  QString::fromLatin1(k.detailTabs).contains(QLatin1Char('3')));
        // Import, export and the other tax groups stay hidden.
        for (int t : {4, 5, 6, 7}) EXPECT_FALSE(w->TABTRIBUTOS->isTabVisible(t));
        for (int t : {1, 2}) EXPECT_FALSE(w->TABDETPROD->isTabVisible(t));
        w->close();
    }
}

TEST_F(NfeItemWindowTest, IcmsFramesFollowTheSituation) {
    const struct {
        int cst;
        const char* motive;  // the item's motive code, or NULL
        const char* fcp;
        bool icms;  // FRAICMS seen
        bool st;    // FRAICMSST seen
        const char* captions;
    } cases[] = {
        {100, "NULL", "'S'", true, false, "0 1 11 12 20"},
        {100, "9", "'N'", true, false, "0 1 11 12"},
        {110, "NULL", "NULL", true, true, "0 1 2 4 5 6 7 8 10 11 12"},  // with the sharing name
        {111, "NULL", "NULL", true, true, "0 1 2 5 6 7 8 10 11 12"},
        {120, "9", "NULL", true, false, "0 1 2 9 11 12"},
        {120, "NULL", "NULL", true, false, "0 1 2 11 12"},
        {130, "NULL", "'S'", false, true, "5 6 7 8"},
        {130, "9", "NULL", true, true, "5 6 7 8 9"},
        {140, "9", "NULL", true, false, "9"},
        {140, "NULL", "NULL", false, false, ""},
        {140, "8", "NULL", false, false, ""},  // a motive code the table lacks shows no motive
        {141, "9", "NULL", false, false, ""},
        {151, "NULL", "NULL", true, false, "0 1 2 3 11 12"},
        {160, "9", "'S'", false, false, ""},
        {1101, "NULL", "NULL", false, false, ""},
        {199, "NULL", "NULL", false, false, ""},  // a situation that is no number is not 10
        {777, "NULL", "NULL", false, false, ""},  // a key without its situation row
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(k.cst)
                         .arg(QLatin1String(k.motive), QLatin1String(k.fcp))
                         .toStdString());
        sql(QStringLiteral("UPDATE fiscal_arqlf_relnota SET IDcstICMS = %1, motDesonICMS = %2, FCP = %3 "
                           "WHERE IDpRnf = 801")
                .arg(k.cst)
                .arg(QLatin1String(k.motive), QLatin1String(k.fcp)));
        FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS* w = open(801);
        EXPECT_FALSE(w->frameWidget(QStringLiteral("FRACST_ICMS"))->isHidden());
        EXPECT_EQ(seen(w, "FRAICMS", "FRACST_ICMS"), k.icms);
        EXPECT_EQ(seen(w, "FRAICMSST", "FRACST_ICMS"), k.st);
        EXPECT_EQ(seenCaptions(w, "LBLMICMS", "FRACST_ICMS"), QString::fromLatin1(k.captions));
        // The header shows always; code labels never.
        for (const char* l : {"LBLMICMS(18)", "LBLMICMS(19)", "LBLCST_ICMS", "LBLNOME_CSTICMS", "LBLorig"})
            EXPECT_TRUE(seen(w, l, "FRACST_ICMS")) << l;
        for (const char* l : {"LBLIDcstICMS", "LBLmodBC", "LBLMOTDESICMS", "LBLmotDesonICMS", "LBLvBC_IST",
                              "LBLvIST", "LBLpICMSDif"})
            EXPECT_FALSE(seen(w, l, "FRACST_ICMS")) << l;
        // Whenever the ST frame shows, its modality text and FCP-ST group show with it.
        EXPECT_EQ(seen(w, "FRAICMSST_FCPST", "FRACST_ICMS"), k.st);
        EXPECT_EQ(seen(w, "LBLMODALIDADE_BCST", "FRACST_ICMS"), k.st);
        EXPECT_FALSE(seen(w, "FRAICMSST_FCPRet", "FRACST_ICMS"));
        if (QString::fromLatin1(k.captions).contains(QStringLiteral("9"))) {
            EXPECT_TRUE(seen(w, "LBLMOTIVO_DesonICMS", "FRACST_ICMS"));
            EXPECT_EQ(label(w, "LBLMOTIVO_DesonICMS"), QStringLiteral("9-OUTROS"));
        }
        if (QLatin1String(k.motive) == QLatin1String("8")) {
            EXPECT_EQ(label(w, "LBLMOTDESICMS"), QStringLiteral("8"));
            EXPECT_EQ(label(w, "LBLMOTIVO_DesonICMS"), QString());
        }
        // The deferral and ST margin captions carry the item's deferral rate and margin.
        if (k.cst == 151) {
            EXPECT_TRUE(seen(w, "LBLpDiferimento", "FRACST_ICMS"));
        }
        if (k.cst == 110) {
            EXPECT_TRUE(seen(w, "LBLPMVAST", "FRACST_ICMS"));
            EXPECT_TRUE(seen(w, "LBLPMVASTST", "FRACST_ICMS"));
            EXPECT_TRUE(seen(w, "LBLUF_ST", "FRACST_ICMS"));
        }
        if (k.cst == 777) {
            EXPECT_EQ(label(w, "LBLIDcstICMS"), QStringLiteral("777"));
            EXPECT_EQ(label(w, "LBLCST_ICMS"), QString());
            EXPECT_EQ(label(w, "LBLNOME_CSTICMS"), QString());
        }
        w->close();
    }
}

TEST_F(NfeItemWindowTest, IpiPisAndCofinsFramesFollowTheirSituations) {
    const struct {
        const char* column;
        const char* value;
        const char* header;
        const char* frame;
        const char* array;
        bool shown;
        const char* captions;
    } cases[] = {
        {"IDcstIPI", "200", "FRACST_IPI", "FRAIPI", "LBLMIPI", true, ""},  // the frame's caption alone
        {"IDcstIPI", "250", "FRACST_IPI", "FRAIPI", "LBLMIPI", false, ""},
        {"IDcstPIS", "301", "FRACST_PIS", "FRAPIS", "LBLMPIS", true, "1 7 8"},
        {"IDcstPIS", "303", "FRACST_PIS", "FRAPIS", "LBLMPIS", true, "0 1 7 8"},
        {"IDcstPIS", "349", "FRACST_PIS", "FRAPIS", "LBLMPIS", false, ""},
        {"IDcstCOFINS", "401", "FRACST_COFINS", "FRACOFINS", "LBLMCOFINS", true, "1 7 8"},
        {"IDcstCOFINS", "403", "FRACST_COFINS", "FRACOFINS", "LBLMCOFINS", false, ""},
        {"IDcstCOFINS", "449", "FRACST_COFINS", "FRACOFINS", "LBLMCOFINS", true, "0"},
        {"IDcstCOFINS", "NULL", "FRACST_COFINS", "FRACOFINS", "LBLMCOFINS", true, "0"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.column) + " " + k.value);
        seedAnnexItems();
        sql(QStringLiteral("UPDATE fiscal_arqlf_relnota SET %1 = %2 WHERE IDpRnf = 801")
                .arg(QLatin1String(k.column), QLatin1String(k.value)));
        FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS* w = open(801);
        EXPECT_FALSE(w->frameWidget(QString::fromLatin1(k.header))->isHidden());
        EXPECT_EQ(seen(w, k.frame, k.header), k.shown);
        EXPECT_EQ(seenCaptions(w, k.array, k.header), QString::fromLatin1(k.captions));
        for (const char* st : {"FRAPISST", "FRACOFINSST", "FRAIPI_PERCENTUAL", "FRAIPI_VALOR"})
            EXPECT_TRUE(w->frameWidget(QString::fromLatin1(st))->isHidden()) << st;
        w->close();
    }
}

TEST_F(NfeItemWindowTest, SairClosesTheWindow) {
    QPointer<FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS> w = open(801);
    QTest::mouseClick(w->BTSAIR, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    // Esc leaves it as well.
    w = open(801);
    QTest::keyClick(w, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(state().FORMULARIO_ATUAL, QStringLiteral("DETALHE-NFe-PRODUTOS"));
    EXPECT_EQ(state().OUTRO_FORM, OUTGOING);
}

TEST_F(NfeItemWindowTest, AFailingItemStatementEndsTheProgramThroughTheLogger) {
    expectEndThroughLogger("fiscalztr_origem", {"T068017", "EXIBIR_PEDIDO_SELECIONADO", nullptr, "70401"},
                           [&] { open(801); });
}

}  // namespace
