// The consultation screen's filters offscreen through their named controls, on the real server: the
// coded boxes and their captions, the launch panel's cascade, the party picker and the date panel
// as this form has them, each narrowing the register 0200 list; and the mends that keep every code
// to what its box shows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "common/shared_state.h"
#include "common/ui/caption_label.h"
#include "common/ui/flex_grid.h"
#include "common/ui/masked_date_box.h"
#include "common/ui/screen_host.h"
#include "consult_fixture.h"
#include "consult_screen_fixture.h"
#include "sped/consult/consultation_profile.h"
#include "sped/consult/consultation_screen.h"
#include "support/test_interaction.h"

using namespace vel;
using namespace vel::sped::consult;
using namespace vel::test::consult;
using vel::test::interaction;

namespace {

// The look-ups of the filter boxes, and the two documents with lines (1 and 2) given a code of each,
// so that every filter tells them apart: 1 lists the item code A1, 2 the codes B2 and none.
void seedFilters() {
    seedConsult();
    vel::test::testDb().truncate(
        kVel, {"fiscalztr_natoperacao", "ztr_prenota", "ztr_prenota_idtipo", "fiscalztr_ofe_idtipo",
               "fiscalztr_ofe", "fiscalztr_nfe_finalidade", "fiscalztr_tldf", "fiscalztr_idf_em",
               "fiscalztr_tpnf", "fiscalztr_tpnf_tldf_idf_em", "fiscalztr_tlf_idtipo", "SIS_RS_IDTIPO",
               "sis_rs_cliente", "VELDRANO_ANOS"});
    run(kVel, "INSERT INTO VELDRANO_ANOS (ANO) VALUES ('2024')");
    run(kVel, "INSERT INTO fiscal_arqsf_aef (nAEF, AAMM, SIT_REG) VALUES (7, '2403', 'E'), (8, '2404', 'E')");
    run(kVel,
        "INSERT INTO fiscalztr_natoperacao (NATUREZA_OPERACAO, CNOP, SIT_REG) VALUES ('VENDA DE MERCADORIA', "
        "5102, 'E'), ('COMPRA PARA COMERCIALIZACAO', 1102, 'E'), ('NATUREZA MORTA', 9999, 'C')");
    seedPreNotes();
    run(kVel,
        "INSERT INTO fiscalztr_ofe_idtipo (IDtOFE, TIPO_OFE) VALUES (1, '1-MERCADORIA'), (90, '90-SERVICO')");
    run(kVel,
        "INSERT INTO fiscalztr_ofe (OFE, IDtOFE, OPERACAO_ESPECIFICA) VALUES (10, 1, 'VENDA DE MERCADORIA'), "
        "(90, 90, 'PRESTACAO DE SERVICO')");
    run(kVel,
        "INSERT INTO fiscalztr_nfe_finalidade (finNFe, NOME_FINNFe) VALUES (1, '1-NF-e normal'), (4, "
        "'4-Devolução')");
    run(kVel,
        "INSERT INTO fiscalztr_tldf (TLDF, LDF) VALUES (0, '0-ENTRADAS'), (1, '1-SAIDAS'), (2, '2-OUTROS')");
    run(kVel,
        "INSERT INTO fiscalztr_idf_em (IDF_EM, IDENTIFICAO_EMISSOR, TLDF_E, TLDF_S) VALUES "
        "(0, '0-Emissão Propria', 'S', 'S'), (1, '1-Emissão de Terceiros', 'S', NULL)");
    run(kVel, "INSERT INTO fiscalztr_tpnf (tpNF, TIPO_NF) VALUES (0, '0-Entrada'), (1, '1-Saida')");
    run(kVel,
        "INSERT INTO fiscalztr_tpnf_tldf_idf_em (TIPO_NF, TLDF, IDF_EM) VALUES ('0-Entrada', 0, 1), "
        "('0-Entrada', 0, 0), ('1-Saida', 1, 0)");
    run(kVel,
        "INSERT INTO fiscalztr_tlf_idtipo (IDtTLF, Tipo_TLF, TLDF, IDF_EM, tpNF, Estq_E) VALUES "
        "(11, 'VENDA PROPRIA', 1, 0, 1, 'S'), (22, 'COMPRA DE TERCEIROS', 0, 1, 0, 'S'), "
        "(33, 'SAIDA SEM ESTOQUE', 1, 0, 1, 'N'), (44, 'ENTRADA PROPRIA', 0, 0, 0, 'S')");
    run(kVel, "INSERT INTO SIS_RS_IDTIPO (IDtRS, TIPO_RS) VALUES (1, 'CLIENTE'), (4, 'FORNECEDOR')");
    run(kVel,
        "INSERT INTO sis_rs_cliente (CRS, IDtRS, IDcRS, CMZ, RAZAO_SOCIAL) VALUES (10, 1, 1, NULL, 'CLIENTE "
        "DEZ LTDA'), (30, 1, 3, NULL, 'REDE TRINTA SUPERMERCADOS'), (31, 1, 4, 30, 'REDE TRINTA "
        "SUPERMERCADOS')");
    // Products: 1 and 2 of the trade stock, 1 with two customer part numbers; 3 of the service stock.
    run(kVel, "UPDATE SIS_PRODUTO SET TC = 'E', CODIGO = CONCAT('PAR-0', CODPROD) WHERE CODPROD IN (1, 2)");
    run(kVel, "UPDATE SIS_PRODUTO SET TC = 'S', CODIGO = 'OLE-03' WHERE CODPROD = 3");
    run(kVel,
        "UPDATE fiscalztr_sped_tipoitem SET TIPO_ITEM = '00-MERCADORIA PARA REVENDA' WHERE IdTITEN = 1");
    vel::test::testDb().truncate(kVel, {"SIS_PRODUTO_PNCLIENTE"});
    run(kVel, "INSERT INTO SIS_PRODUTO_PNCLIENTE (CODPROD, PN_CLIENTE) VALUES (1, 'PN-B'), (1, 'PN-A')");
    run(kVel,
        "UPDATE FISCAL_ARQLF SET CNOP = 5102, PRNF = 1, IDtPRNF = 1, OFE = 10, FinNFe = 1, IDtTLF = 11, "
        "DT_LDF = '2024-03-06', DT_VDF = '2024-03-07' WHERE NR_FISCAL = 1");
    run(kVel,
        "UPDATE FISCAL_ARQLF SET CNOP = 1102, PRNF = 2, IDtPRNF = 2, OFE = 90, FinNFe = 4, IDtTLF = 22, TLDF "
        "= 0, "
        "IDtRS = 1, CRS = 30, DT_LDF = '2024-04-11', DT_VDF = '2024-04-12' WHERE NR_FISCAL = 2");
}

const QStringList kBoth{"", "A1", "B2"};
const QStringList kFirst{"A1"};
const QStringList kSecond{"", "B2"};

class ConsultFilters : public ConsultScreenTest {
  protected:
    static void SetUpTestSuite() {
        seedFilters();
        // The branch choice only has to open: this form reads nothing back from it.
        screens().add(QStringLiteral("SIS_SUBFRMFILIAL"), [] { return new QWidget; });
        screens().add(QStringLiteral("SIS_FRMACESSO_CSTPRODUTO"), [] { return new QWidget; });
    }

    // The register 0200 report chosen, with a date period wide enough for both documents.
    std::unique_ptr<ConsultationScreen> opened(const ConsultationProfile& profile = efdIcmsIpiProfile()) {
        auto s = open(profile, "CSTA");
        choose(s->CMBSEL, QStringLiteral("REGISTRO 0200"));
        choose(s->CMBOPCAO, QStringLiteral("RELATORIO 0200"));
        choose(s->CMBDATA, QStringLiteral("PERIODO"));
        QTest::keyClicks(s->MSKDATAINICIO, QStringLiteral("01012024"));
        QTest::keyClicks(s->MSKDATAFIM, QStringLiteral("31122024"));
        return s;
    }
    // The item codes the search lists; none when it selected nothing.
    static QStringList search(ConsultationScreen& s) {
        s.BTPESQUISAR->show();
        s.BTPESQUISAR->click();
        QStringList out;
        if (!s.TABGERAL->isTabVisible(s.profile().resultTab)) return out;
        for (int r = 1; r < s.GRIDDADOS->rows(); ++r) out << s.GRIDDADOS->textMatrix(r, 1);
        return out;
    }
};

TEST_F(ConsultFilters, EachCodedBoxNarrowsTheListAndItsCaptionEmptiesIt) {
    struct Case {
        QComboBox* ConsultationScreen::*box;
        const char* text;
        QString ConsultationScreen::*code;
        const char* expectedCode;
        CaptionLabel* ConsultationScreen::*caption;
        QStringList expected;
    } cases[] = {
        {&ConsultationScreen::CMBAAMM, "2403", &ConsultationScreen::LBLnAEF, "7",
         &ConsultationScreen::LBLMAEF, kFirst},
        {&ConsultationScreen::CMBNATUREZA_OP, "COMPRA PARA COMERCIALIZACAO", &ConsultationScreen::LBLCNOP,
         "1102", &ConsultationScreen::LBLMNATUREZAOP, kSecond},
        {&ConsultationScreen::CMBOPERACAO_ESPECIFICA, "VENDA DE MERCADORIA", &ConsultationScreen::LBLOFE,
         "10", &ConsultationScreen::LBLMOFE, kFirst},
        {&ConsultationScreen::CMBFINNFe, "4-Devolução", &ConsultationScreen::LBLFinNFe, "4",
         &ConsultationScreen::LBLMFINALIDADE, kSecond},
        {&ConsultationScreen::CMBPRENOTA, "PRENOTA DE VENDA", &ConsultationScreen::LBLPRNF, "1",
         &ConsultationScreen::LBLMPRENOTA, kFirst},
        {&ConsultationScreen::CMBTIPOPRENOTA, "TIPO COMPRA", &ConsultationScreen::LBLIDtPRNF, "2",
         &ConsultationScreen::LBLMTIPOPRENOTA, kSecond},
        {&ConsultationScreen::CMBTIPO_TLF, "VENDA PROPRIA", &ConsultationScreen::LBLIDtTLF, "11",
         &ConsultationScreen::LBLMIDTLTDF, kFirst},
    };
    auto s = opened();
    EXPECT_EQ(search(*s), kBoth);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        choose((*s).*c.box, QString::fromUtf8(c.text));
        EXPECT_EQ((*s).*c.code, QString::fromLatin1(c.expectedCode));
        EXPECT_EQ(search(*s), c.expected);
        EXPECT_TRUE(s->BtImp->isVisible());
        emit((*s).*c.caption)->clicked();
        EXPECT_EQ(((*s).*c.box)->currentText(), QString());
        EXPECT_FALSE(((*s).*c.box)->count() == 0);  // the list keeps its entries
        EXPECT_EQ((*s).*c.code, QString());
        EXPECT_TRUE(s->BTPESQUISAR->isVisible());
        EXPECT_FALSE(s->BtImp->isVisible());
        EXPECT_EQ(search(*s), kBoth);
    }
    // A nature no live row names changes nothing.
    EXPECT_EQ(items(s->CMBNATUREZA_OP), (QStringList{"COMPRA PARA COMERCIALIZACAO", "VENDA DE MERCADORIA"}));
    s->CMBNATUREZA_OP->setEditText(QStringLiteral("NATUREZA MORTA"));
    s->CMBNATUREZA_OP_Click();
    EXPECT_EQ(s->LBLCNOP, QString());
}

TEST_F(ConsultFilters, WhatABoxShowsIsWhatFilters) {
    auto s = opened();
    // Typing over a chosen entry, or emptying the box, takes its code away.
    choose(s->CMBPRENOTA, QStringLiteral("PRENOTA DE VENDA"));
    ASSERT_EQ(s->LBLPRNF, QStringLiteral("1"));
    s->CMBPRENOTA->setEditText(QStringLiteral("PRENOTA DE VEN"));
    EXPECT_EQ(s->LBLPRNF, QString());
    choose(s->CMBAAMM, QStringLiteral("2404"));
    s->CMBAAMM->setEditText(QString());
    EXPECT_EQ(s->LBLnAEF, QString());
    EXPECT_EQ(search(*s), kBoth);

    // "TODOS" chooses no type, and takes the type chosen before with it.
    choose(s->CMBTIPOPRENOTA, QStringLiteral("TIPO VENDA"));
    ASSERT_EQ(s->LBLIDtPRNF, QStringLiteral("1"));
    choose(s->CMBTIPOPRENOTA, QStringLiteral("TODOS"));
    EXPECT_EQ(s->LBLIDtPRNF, QString());
    choose(s->CMBTIPO_OPFE, QStringLiteral("TODOS"));
    EXPECT_EQ(s->LBLIDtOFE, QString());

    // An operation type narrows the operations; the operation chosen before goes with its text.
    choose(s->CMBOPERACAO_ESPECIFICA, QStringLiteral("VENDA DE MERCADORIA"));
    choose(s->CMBTIPO_OPFE, QStringLiteral("90-SERVICO"));
    EXPECT_EQ(s->LBLIDtOFE, QStringLiteral("90"));
    EXPECT_EQ(items(s->CMBOPERACAO_ESPECIFICA), QStringList{"PRESTACAO DE SERVICO"});
    EXPECT_EQ(s->CMBOPERACAO_ESPECIFICA->currentText(), QString());
    EXPECT_EQ(s->LBLOFE, QString());
    EXPECT_EQ(search(*s), kBoth);

    // The report chosen again refills every list to its first face, and no code outlives it.
    choose(s->CMBFINNFe, QStringLiteral("4-Devolução"));
    choose(s->CMBNATUREZA_OP, QStringLiteral("VENDA DE MERCADORIA"));
    choose(s->CMBOPCAO, QStringLiteral("RELATORIO 0200"));
    EXPECT_EQ(s->CMBTIPOPRENOTA->currentText(), QStringLiteral("TODOS"));
    EXPECT_EQ(s->CMBTIPO_OPFE->currentText(), QStringLiteral("TODOS"));
    EXPECT_EQ(s->CMBORDENAR->currentText(), QStringLiteral("Nr Nota Fiscal"));
    EXPECT_EQ(s->CMBRELATORIO->currentText(), QStringLiteral("Padrão"));
    EXPECT_EQ(s->CMBGRID->currentText(), QStringLiteral("Normal"));
    EXPECT_EQ(s->CMBFILTRO->currentText(), QStringLiteral("Data LDF"));
    EXPECT_EQ(items(s->CMBOPERACAO_ESPECIFICA).size(), 2);
    for (const QString* code : {&s->LBLFinNFe, &s->LBLCNOP, &s->LBLIDtOFE}) EXPECT_EQ(*code, QString());
    s->TXTNR_FISCAL->setText(QStringLiteral("2"));
    EXPECT_EQ(search(*s), kSecond);

    // "&Cancelar" empties every code and every box.
    choose(s->CMBPRENOTA, QStringLiteral("PRENOTA DE COMPRA"));
    choose(s->CMBLDF, QStringLiteral("0-ENTRADAS"));
    s->BTCANCELAR->click();
    for (const QString* code : {&s->LBLPRNF, &s->LBLTLDF, &s->LBLcRS}) EXPECT_EQ(*code, QString());
    EXPECT_EQ(s->CMBPRENOTA->currentText(), QString());
}

TEST_F(ConsultFilters, APreNoteTypeIsCodedAloneOrOnlyBesideAPreNoteByTheProfile) {
    ConsultationProfile withPreNote = efdIcmsIpiProfile();
    withPreNote.preNoteTypeOnlyWithPreNote = true;
    for (const ConsultationProfile* p :
         {&efdIcmsIpiProfile(), static_cast<const ConsultationProfile*>(&withPreNote)}) {
        SCOPED_TRACE(p->preNoteTypeOnlyWithPreNote);
        auto s = opened(*p);
        choose(s->CMBTIPOPRENOTA, QStringLiteral("TIPO COMPRA"));
        EXPECT_EQ(s->LBLIDtPRNF, p->preNoteTypeOnlyWithPreNote ? QString() : QStringLiteral("2"));
        choose(s->CMBPRENOTA, QStringLiteral("PRENOTA DE COMPRA"));
        choose(s->CMBTIPOPRENOTA, QStringLiteral("TIPO COMPRA"));
        EXPECT_EQ(s->LBLIDtPRNF, QStringLiteral("2"));
        EXPECT_EQ(search(*s), kSecond);
    }
}

TEST_F(ConsultFilters, TheLaunchTypeNarrowsAndForcesTheOtherLaunchBoxes) {
    auto s = opened();
    EXPECT_EQ(items(s->CMBTIPO_TLF),
              (QStringList{"COMPRA DE TERCEIROS", "ENTRADA PROPRIA", "SAIDA SEM ESTOQUE", "VENDA PROPRIA"}));

    // An own outgoing launch: the issuer and the direction are forced and chosen.
    choose(s->CMBLDF, QStringLiteral("1-SAIDAS"));
    EXPECT_EQ(s->LBLTLDF, QStringLiteral("1"));
    EXPECT_EQ(items(s->CMBIDENTIFICAO_EMISSOR), QStringList{"0-Emissão Propria"});
    EXPECT_EQ(s->CMBIDENTIFICAO_EMISSOR->currentText(), QStringLiteral("0-Emissão Propria"));
    EXPECT_EQ(s->LBLIDF_EM, QStringLiteral("0"));
    EXPECT_EQ(s->CMBTIPO_NF->count(), 0);
    EXPECT_EQ(s->CMBTIPO_NF->currentText(), QStringLiteral("1-Saida"));
    EXPECT_EQ(s->LBLtpNF, QStringLiteral("1"));
    EXPECT_EQ(items(s->CMBTIPO_TLF), QStringList{"VENDA PROPRIA"});
    EXPECT_EQ(search(*s), kFirst);

    // An incoming launch: every direction offered, none shown, so none filters.
    choose(s->CMBLDF, QStringLiteral("0-ENTRADAS"));
    EXPECT_EQ(items(s->CMBTIPO_NF), (QStringList{"0-Entrada", "1-Saida"}));
    EXPECT_EQ(s->CMBTIPO_NF->currentText(), QString());
    EXPECT_EQ(s->LBLtpNF, QString());
    EXPECT_EQ(s->LBLIDF_EM, QString());
    EXPECT_EQ(items(s->CMBIDENTIFICAO_EMISSOR), (QStringList{"0-Emissão Propria", "1-Emissão de Terceiros"}));
    EXPECT_EQ(search(*s), kSecond);
    // The issuer's proposed direction is shown, and so chosen.
    choose(s->CMBIDENTIFICAO_EMISSOR, QStringLiteral("0-Emissão Propria"));
    EXPECT_EQ(s->CMBTIPO_NF->currentText(), QStringLiteral("0-Entrada"));
    EXPECT_EQ(s->LBLtpNF, QStringLiteral("0"));
    EXPECT_EQ(items(s->CMBTIPO_TLF), QStringList{"ENTRADA PROPRIA"});
    EXPECT_EQ(search(*s), QStringList{});
    // A launch type whose code has no issuer flag offers every issuer.
    choose(s->CMBLDF, QStringLiteral("2-OUTROS"));
    EXPECT_EQ(items(s->CMBIDENTIFICAO_EMISSOR).size(), 2);

    // The issuer alone, with no launch type, narrows the directions and the subtypes.
    emit s->LBLMTLDF->clicked();
    EXPECT_EQ(s->LBLTLDF, QString());
    choose(s->CMBIDENTIFICAO_EMISSOR, QStringLiteral("1-Emissão de Terceiros"));
    EXPECT_EQ(items(s->CMBTIPO_NF), QStringList{"0-Entrada"});
    EXPECT_EQ(items(s->CMBTIPO_TLF), QStringList{"COMPRA DE TERCEIROS"});
    EXPECT_EQ(search(*s), kSecond);

    // The clear button empties the period, the fiscal number and the four codes.
    choose(s->CMBAAMM, QStringLiteral("2404"));
    choose(s->CMBTIPO_TLF, QStringLiteral("COMPRA DE TERCEIROS"));
    s->TXTNR_FISCAL->setText(QStringLiteral("2"));
    s->BTAPAGAESCRITA->click();
    for (const QString* code : {&s->LBLnAEF, &s->LBLTLDF, &s->LBLIDF_EM, &s->LBLtpNF, &s->LBLIDtTLF})
        EXPECT_EQ(*code, QString());
    EXPECT_EQ(s->TXTNR_FISCAL->text(), QString());
    EXPECT_EQ(items(s->CMBTIPO_TLF),
              (QStringList{"COMPRA DE TERCEIROS", "ENTRADA PROPRIA", "VENDA PROPRIA"}));
    EXPECT_EQ(search(*s), kBoth);
}

TEST_F(ConsultFilters, APartyNarrowsTheListAndAHeadOfficeStandsForItself) {
    auto s = opened();
    EXPECT_EQ(items(s->CMBTIPORAZAO), (QStringList{"CLIENTE", "FORNECEDOR"}));
    EXPECT_EQ(s->CMBTIPORAZAO->currentText(), QString());
    choose(s->CMBTIPORAZAO, QStringLiteral("CLIENTE"));
    EXPECT_EQ(s->LBLIDtRS, QString());  // the type alone writes nothing
    EXPECT_EQ(items(s->CMBRAZAOSOCIAL), (QStringList{"CLIENTE DEZ LTDA", "REDE TRINTA SUPERMERCADOS"}));
    choose(s->CMBRAZAOSOCIAL, QStringLiteral("CLIENTE DEZ LTDA"));
    EXPECT_EQ(s->LBLcRS, QStringLiteral("10"));
    EXPECT_EQ(s->LBLIDtRS, QStringLiteral("1"));
    EXPECT_TRUE(s->FRARAZAOSOCIAL->isHidden());
    EXPECT_EQ(s->LBLRAZAOSOCIAL_SHOWN->text(), QStringLiteral("CLIENTE DEZ LTDA"));
    EXPECT_TRUE(s->BTPESQUISAR->isVisible());
    EXPECT_TRUE(interaction().modalScreens.empty());
    EXPECT_EQ(search(*s), kFirst);

    // A head office opens the branch choice; the form keeps the head office it read.
    emit s->LBLRAZAOSOCIAL_SHOWN->clicked();
    EXPECT_EQ(s->LBLcRS, QString());
    EXPECT_FALSE(s->FRARAZAOSOCIAL->isHidden());
    choose(s->CMBRAZAOSOCIAL, QStringLiteral("REDE TRINTA SUPERMERCADOS"));
    EXPECT_EQ(interaction().modalScreens, QStringList{"SIS_SUBFRMFILIAL"});
    EXPECT_EQ(state().OUTRO_FORM, QStringLiteral("CSTRELEST SPED ICMS IPI"));
    EXPECT_EQ(state().OUTRO_PROCESSO, QStringLiteral("RELATORIO"));
    EXPECT_EQ(s->LBLcRS, QStringLiteral("30"));
    EXPECT_EQ(s->LBLRAZAOSOCIAL_SHOWN->text(), QStringLiteral("REDE TRINTA SUPERMERCADOS"));
    EXPECT_EQ(search(*s), kSecond);
    s->IDENTIFICAR_RELATORIO();
    EXPECT_EQ(s->FILTRO_RELATORIO, QStringLiteral("+RAZAO"));
}

TEST_F(ConsultFilters, TheDatePanelOffersThisFormsFormatsAndFiltersTheChosenDate) {
    auto s = opened();
    EXPECT_EQ(items(s->CMBFILTRO), (QStringList{"Data Emissão", "Data LDF", "Data VDF", "Data DF"}));
    EXPECT_EQ(items(s->CMBDATA), (QStringList{"DIA/MES/ANO", "MES/ANO", "PERIODO"}));
    struct Case {
        const char* kind;
        const char* format;
        const char* typed;
        QStringList expected;
    } cases[] = {
        {"Data Emissão", "DIA/MES/ANO", "05032024", kFirst},
        {"Data LDF", "MES/ANO", "042024", kSecond},
        {"Data VDF", "DIA/MES/ANO", "07032024", kFirst},
        {"Data VDF", "MES/ANO", "052024", {}},
        // A kind that names no date: the check runs, no date condition follows.
        {"DATA QUALQUER", "MES/ANO", "052024", kBoth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.format);
        interaction().reset();
        s->CMBFILTRO->setEditText(QString::fromUtf8(c.kind));
        s->CMBFILTRO_Click();
        choose(s->CMBDATA, QString::fromLatin1(c.format));
        EXPECT_FALSE(s->MSKDATA->isHidden());
        EXPECT_TRUE(s->MSKDATAINICIO->isHidden());
        QTest::keyClicks(s->MSKDATA, QString::fromLatin1(c.typed));
        EXPECT_EQ(search(*s), c.expected);
        if (!c.expected.isEmpty()) {
            EXPECT_TRUE(interaction().messages.empty()) << qPrintable(interaction().messageTexts().join('|'));
        }
    }
    // "Data DF" reads the NF-e record of the chosen issuer, and needs one (or a period).
    interaction().reset();
    s->CMBFILTRO->setEditText(QStringLiteral("Data DF"));
    s->CMBFILTRO_Click();
    choose(s->CMBDATA, QStringLiteral("DIA/MES/ANO"));
    QTest::keyClicks(s->MSKDATA, QStringLiteral("02042024"));
    EXPECT_FALSE(s->CONSISTE());
    ASSERT_EQ(interaction().messages.size(), 1u);
    EXPECT_TRUE(interaction().messages[0].text.startsWith(
        QStringLiteral("POR FAVOR ,PARA ESTE FILTRO E NECESSARIO INFORMAR O IDF_EM")));
    choose(s->CMBIDENTIFICAO_EMISSOR, QStringLiteral("1-Emissão de Terceiros"));
    EXPECT_EQ(search(*s), kSecond);

    // A start date refused on leaving: the date check's own message only; the box is emptied.
    interaction().reset();
    choose(s->CMBDATA, QStringLiteral("PERIODO"));
    EXPECT_TRUE(s->MSKDATA->isHidden());
    QTest::keyClicks(s->MSKDATAINICIO, QStringLiteral("31042024"));
    s->MSKDATAINICIO_LostFocus();
    ASSERT_EQ(interaction().messages.size(), 1u);
    EXPECT_NE(interaction().messages[0].text, QStringLiteral("POR FAVOR INFORME A DATA CORRETA"));
    EXPECT_EQ(s->MSKDATAINICIO->text(), MaskedDateBox::EMPTY);
    // The empty start box is refused before a search, with the panel's message.
    interaction().reset();
    EXPECT_FALSE(s->CONSISTE());
    ASSERT_FALSE(interaction().messages.empty());
    EXPECT_EQ(interaction().messages[0].text,
              QStringLiteral("FAVOR INFORMAR A DATA DE INICIO DO PERIODO PESQUISADO"));
    // A caption click takes the format away and asks for a new search.
    emit s->LBLMSEL->clicked();
    EXPECT_EQ(s->CMBDATA->currentText(), QString());
    EXPECT_TRUE(s->MSKDATAINICIO->isHidden());
    EXPECT_TRUE(s->BTPESQUISAR->isVisible());
}

TEST_F(ConsultFilters, TheProductPickerFindsByCodeNameOrPartNumberWithinItsStock) {
    auto s = opened();
    // The 0200 layout puts the picker's tab beside the search, searching by code in the trade stock.
    EXPECT_TRUE(s->TABGERAL->isTabVisible(5));
    EXPECT_TRUE(s->OPTBUSCA_CODIGO->isChecked());
    EXPECT_TRUE(s->OPTTIPO_COMERCIO->isChecked());
    EXPECT_EQ(s->FRAPRODUTO->title(), QStringLiteral("ESTOQUE"));
    EXPECT_FALSE(s->TXTCODPECA->isHidden());
    EXPECT_TRUE(s->TXTPNCLIENTE->isHidden());

    struct Case {
        QRadioButton* ConsultationScreen::*kind;
        QRadioButton* ConsultationScreen::*stock;
        const char* typed;
        const char* product;  // "" when nothing is found
        const char* message;
    } cases[] = {
        {&ConsultationScreen::OPTBUSCA_CODIGO, &ConsultationScreen::OPTTIPO_COMERCIO, "par-02", "2", ""},
        {&ConsultationScreen::OPTBUSCA_CODIGO, &ConsultationScreen::OPTTIPO_COMERCIO, "OLE-03", "",
         "NÃO FOI LOCALIZADO O CODIGO PESQUISADO NA TABELA DE PRODUTOS"},
        {&ConsultationScreen::OPTBUSCA_CODIGO, &ConsultationScreen::OPTTIPO_SERVICO, "OLE-03", "3", ""},
        {&ConsultationScreen::OPTBUSCA_NOME, &ConsultationScreen::OPTTIPO_COMERCIO, "PARAFUSO", "1", ""},
        {&ConsultationScreen::OPTBUSCA_NOME, &ConsultationScreen::OPTTIPO_COMERCIO, "PARAFUS", "",
         "NÃO FOI LOCALIZADO O NOME PESQUISADO NA TABELA DE PRODUTOS"},
        {&ConsultationScreen::OPTBUSCA_PNCLIENTE, &ConsultationScreen::OPTTIPO_COMERCIO, "PN-B", "1", ""},
        {&ConsultationScreen::OPTBUSCA_PNCLIENTE, &ConsultationScreen::OPTTIPO_COMERCIO, "", "",
         "NÃO FOI LOCALIZADO O PN DO CLIENTE PESQUISADO NA TABELA DE PRODUTOS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        interaction().reset();
        ((*s).*c.kind)->click();
        ((*s).*c.stock)->click();
        QLineEdit* box = c.kind == &ConsultationScreen::OPTBUSCA_CODIGO ? s->TXTCODPECA : s->TXTPNCLIENTE;
        EXPECT_EQ(box->text(), QString());  // a search kind starts from empty boxes
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(s->LBLCODPROD, QString::fromLatin1(c.product));
        if (*c.message) {
            EXPECT_EQ(interaction().messageTexts(), QStringList{QString::fromUtf8(c.message)});
            // A product no longer shown narrows nothing.
            EXPECT_FALSE(s->FRAPRODUTO->isHidden());
            EXPECT_TRUE(s->FRAPRODUTO_SELECIONADO->isHidden());
        } else {
            EXPECT_TRUE(interaction().messages.empty());
            EXPECT_TRUE(s->FRAPRODUTO->isHidden());
            EXPECT_FALSE(s->FRAPRODUTO_SELECIONADO->isHidden());
        }
    }
    EXPECT_EQ(s->FRAPRODUTO->title(), QStringLiteral("ESTOQUE"));
    EXPECT_EQ(s->LBLMCSTPNPRODUTO->text(), QStringLiteral("PN CLIENTE"));

    // The chosen product: its first part number, its item type, its name sized by its length.
    s->OPTBUSCA_NOME->click();
    QTest::keyClicks(s->TXTPNCLIENTE, QStringLiteral("PARAFUSO LONGO"));
    QTest::keyClick(s->TXTPNCLIENTE, Qt::Key_Return);
    EXPECT_EQ(s->LBLCODIGO_SHOWN->text(), QStringLiteral("PAR-02"));
    EXPECT_EQ(s->LBLPNCLIENTE_SHOWN->text(), QString());
    EXPECT_EQ(s->LBLTITEM_SHOWN->text(), QStringLiteral("00-MERCADORIA PARA REVENDA"));
    EXPECT_EQ(s->LBLPRODUTO_SHOWN->font().pointSize(), 20);
    s->OPTBUSCA_CODIGO->click();
    QTest::keyClicks(s->TXTCODPECA, QStringLiteral("PAR-01"));
    QTest::keyClick(s->TXTCODPECA, Qt::Key_Return);
    EXPECT_EQ(s->LBLPNCLIENTE, QStringLiteral("PN-A"));
    EXPECT_EQ(s->LBLPNCLIENTE_SHOWN->font().pointSize(), 24);
    EXPECT_TRUE(s->BTPESQUISAR->isVisible());
    EXPECT_EQ(search(*s), kFirst);
    s->IDENTIFICAR_RELATORIO();
    EXPECT_EQ(s->FILTRO_RELATORIO, QStringLiteral("+PRODUTO"));

    // The report chosen again keeps the product, and so shows it.
    choose(s->CMBOPCAO, QStringLiteral("RELATORIO 0200"));
    EXPECT_TRUE(s->TABGERAL->isTabVisible(5));
    EXPECT_FALSE(s->FRAPRODUTO_SELECIONADO->isHidden());
    EXPECT_TRUE(s->FRAPRODUTO->isHidden());

    // "clear" forgets the product but keeps the item type and the buttons.
    const bool printShown = s->BtImp->isVisible();
    s->BTAPAGADOR->click();
    EXPECT_EQ(s->LBLCODPROD, QString());
    EXPECT_EQ(s->LBLCODIGO, QString());
    EXPECT_EQ(s->LBLTITEM, QStringLiteral("00-MERCADORIA PARA REVENDA"));
    EXPECT_FALSE(s->FRAPRODUTO->isHidden());
    EXPECT_EQ(s->BtImp->isVisible(), printShown);

    // The keys: "," and "." never reach the code box, "," never the name box.
    QTest::keyClicks(s->TXTCODPECA, QStringLiteral("a,b.c"));
    EXPECT_EQ(s->TXTCODPECA->text(), QStringLiteral("ABC"));
    emit s->LBLMCSTCODIGO->clicked();
    EXPECT_EQ(s->TXTCODPECA->text(), QString());
    s->OPTBUSCA_NOME->click();
    QTest::keyClicks(s->TXTPNCLIENTE, QStringLiteral("a,b.c"));
    EXPECT_EQ(s->TXTPNCLIENTE->text(), QStringLiteral("AB.C"));

    // The detailed search opens the product consultation with this form's tag.
    interaction().reset();
    s->BTCSTPRODUTO->click();
    EXPECT_EQ(interaction().modalScreens, QStringList{"SIS_FRMACESSO_CSTPRODUTO"});
    EXPECT_EQ(state().OUTRO_FORM, QStringLiteral("CSTRELEST SPED ICMS IPI"));
}

TEST_F(ConsultFilters, TheProductPickerStandsOnTheTabTheProfileNames) {
    ConsultationProfile onSearchTab = efdIcmsIpiProfile();
    onSearchTab.productTab = 0;
    auto s = opened(onSearchTab);
    EXPECT_TRUE(s->TABGERAL->widget(0)->isAncestorOf(s->FRAPESQUISA_PRODUTO));
    EXPECT_FALSE(s->TABGERAL->isTabVisible(5));
    EXPECT_TRUE(s->FRAPESQUISA_PRODUTO->isVisible());
    QTest::keyClicks(s->TXTCODPECA, QStringLiteral("PAR-01"));
    QTest::keyClick(s->TXTCODPECA, Qt::Key_Return);
    EXPECT_EQ(s->LBLCODPROD, QStringLiteral("1"));
    EXPECT_EQ(search(*s), kFirst);
}

// A product chosen for the detailed inventory goes on narrowing the register 0200 list of a later
// step until it is cleared; the "Produto" tab shows it, the search tab carries no line of its own.
TEST_F(ConsultFilters, AProductChosenForAnEarlierReportNarrowsTheNextUntilCleared) {
    auto s = open(efdIcmsIpiProfile(), "CSTA");
    choose(s->CMBSEL, QStringLiteral("INVENTARIO BLOCO H"));
    choose(s->CMBOPCAO, QStringLiteral("INVENTARIO DETALHADO"));
    s->TABGERAL->setCurrentIndex(5);
    QTest::keyClicks(s->TXTCODPECA, QStringLiteral("PAR-01"));
    QTest::keyClick(s->TXTCODPECA, Qt::Key_Return);
    ASSERT_EQ(s->LBLCODPROD, QStringLiteral("1"));

    choose(s->CMBSEL, QStringLiteral("REGISTRO 0200"));
    choose(s->CMBOPCAO, QStringLiteral("RELATORIO 0200"));
    ASSERT_EQ(s->TABGERAL->currentIndex(), 0);
    EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("LBLFILTRO_PRODUTO")), nullptr);
    EXPECT_EQ(s->LBLCODIGO_SHOWN->text(), QStringLiteral("PAR-01"));
    EXPECT_TRUE(s->TABGERAL->widget(5)->isAncestorOf(s->LBLCODIGO_SHOWN));
    choose(s->CMBDATA, QStringLiteral("PERIODO"));
    QTest::keyClicks(s->MSKDATAINICIO, QStringLiteral("01012024"));
    QTest::keyClicks(s->MSKDATAFIM, QStringLiteral("31122024"));
    EXPECT_EQ(search(*s), kFirst);

    // Cleared on its tab, the product narrows the list no more.
    s->BTAPAGADOR->show();
    s->BTAPAGADOR->click();
    EXPECT_EQ(s->LBLCODIGO_SHOWN->text(), QString());
    EXPECT_EQ(search(*s), kBoth);
}

}  // namespace
