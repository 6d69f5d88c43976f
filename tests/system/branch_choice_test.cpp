// The head-office and branch choice, offscreen through its named controls: the branches of a head
// office with three branches, each option's "Confirmar" and "Cancelar" as the document search sees
// them through a small stand-in of that screen, and the callers that get nothing back.
#include "system/branch_choice.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include "common/shared_state.h"
#include "common/ui/branch_choice_caller.h"
#include "common/ui/screen_host.h"
#include "support/failing_procedure.h"
#include "system/system_fixture.h"

using namespace vel;
using namespace vel::test;

namespace {

const QString SEARCH = QStringLiteral("FISCAL_FRMDETALHE_DOCFISCAL");

// The document search as far as the branch choice meets it: its party labels and party box.
class TestDocumentSearch : public QWidget, public BranchChoiceCaller {
  public:
    TestDocumentSearch() {
        setObjectName(SEARCH);
        CMBRAZAOSOCIAL = new QComboBox(this);
        CMBRAZAOSOCIAL->setEditable(true);
        CMBRAZAOSOCIAL->addItems({QStringLiteral("ACME DISTRIBUIDORA LTDA"), QStringLiteral("OUTRA LTDA")});
        CMBRAZAOSOCIAL->setCurrentIndex(0);
        // As its party look-up of a supplier head office left them.
        LBLcRS = QStringLiteral("500");
        LBLIDtRS = QStringLiteral("4");
        LBLIDcRS = QStringLiteral("3");
        LBLcMZ = QStringLiteral("500");
        LBLMATRIZ = QStringLiteral("ACME DISTRIBUIDORA LTDA");
        LBLRAZAOSOCIAL = QStringLiteral("ACME DISTRIBUIDORA LTDA");
        LBLTIPOCST_RS = QStringLiteral("ANTES");
    }
    QString branchChoiceHeadOfficeCode() const override { return LBLcRS; }
    QString branchChoiceHeadOfficeName() const override { return LBLMATRIZ; }
    QString branchChoicePartyType() const override { return LBLIDtRS; }
    void confirmBranchChoice(const QString& cRS, const std::optional<QString>& scope,
                             const QString& shownName) override {
        LBLcRS = cRS;
        if (scope) LBLTIPOCST_RS = *scope;
        LBLRAZAOSOCIAL = shownName;
    }
    void cancelBranchChoice() override {
        CMBRAZAOSOCIAL->setEditText(QString());
        LBLMATRIZ.clear();
        LBLRAZAOSOCIAL.clear();
        LBLcRS.clear();
        LBLcMZ.clear();
    }
    QStringList labels() const {
        return {LBLcRS,    LBLIDtRS,       LBLIDcRS,      LBLcMZ,
                LBLMATRIZ, LBLRAZAOSOCIAL, LBLTIPOCST_RS, CMBRAZAOSOCIAL->currentText()};
    }
    QComboBox* CMBRAZAOSOCIAL;
    QString LBLcRS, LBLIDtRS, LBLIDcRS, LBLcMZ, LBLMATRIZ, LBLRAZAOSOCIAL, LBLTIPOCST_RS;
};

class BranchChoiceTest : public SystemTest {
  protected:
    void SetUp() override {
        SystemTest::SetUp();
        screens().add(SEARCH, [] { return new TestDocumentSearch; });
        exec(QStringLiteral(
            "INSERT INTO SIS_RS_FORNECEDOR (CRS, IDtRS, IDcRS, CMZ, RAZAO_SOCIAL, NOME_FILIAL, CNPJ) VALUES "
            "(500, 4, 3, 500, 'ACME DISTRIBUIDORA S/A', NULL, '10.000.000/0001-00'), "
            "(501, 4, 4, 500, 'ACME DISTRIBUIDORA LTDA', 'ACME - FILIAL SUL', '10.000.000/0002-00'), "
            "(502, 4, 4, 500, 'ACME DISTRIBUIDORA LTDA', 'ACME - FILIAL NORTE', '10.000.000/0003-00'), "
            "(503, 4, 4, 500, 'ACME DISTRIBUIDORA LTDA', 'ACME - FILIAL CENTRO', NULL), "
            "(601, 4, 4, 600, 'OUTRA LTDA', 'OUTRA - FILIAL', NULL), "
            "(504, 1, 4, 500, 'ACME CLIENTE', 'ACME - FILIAL CLIENTE', NULL)"));
    }
    void TearDown() override {
        if (screens().isLoaded(SEARCH)) delete screens().loaded(SEARCH);
        SystemTest::TearDown();
    }
    TestDocumentSearch* loadSearch() { return dynamic_cast<TestDocumentSearch*>(screens().loaded(SEARCH)); }
    // As a caller opens it: its tag in OUTRO_FORM, then the modal showing.
    SIS_SUBFRMFILIAL* open(const QString& tag) {
        state().OUTRO_FORM = tag;
        screens().openModal(QStringLiteral("SIS_SUBFRMFILIAL"));
        auto* s = qobject_cast<SIS_SUBFRMFILIAL*>(shown().modalWidgets.back());
        s->show();
        return s;
    }
    static bool closed(QPointer<SIS_SUBFRMFILIAL>& s) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return s.isNull();
    }
};

TEST_F(BranchChoiceTest, TheDocumentSearchsHeadOfficeListsItsBranchesInNameOrder) {
    loadSearch();
    SIS_SUBFRMFILIAL* s = open(QStringLiteral("DETALHE DOC FISCAL"));
    EXPECT_EQ(s->windowTitle(), QStringLiteral("FILIAL"));
    EXPECT_EQ(state().FORMULARIO_ATUAL, QStringLiteral("SUBRAZAOFILIAL"));
    EXPECT_EQ(s->LBLOUTROFORM, QStringLiteral("DETALHE DOC FISCAL"));
    EXPECT_EQ(s->LBLCFS, QStringLiteral("184"));
    EXPECT_EQ(s->LBLSELECAO_SHOWN->text(), QStringLiteral("SELEÇÃO DE FILIAL"));
    EXPECT_EQ(s->LBLPRC, QStringLiteral("1840"));
    EXPECT_EQ(s->LBLcMZ, QStringLiteral("500"));
    EXPECT_EQ(s->LBLMATRIZ, QStringLiteral("ACME DISTRIBUIDORA LTDA"));
    EXPECT_EQ(s->LBLIDtRS, QStringLiteral("4"));
    EXPECT_EQ(items(s->CMBRAZAO),
              (QStringList{"ACME - FILIAL CENTRO", "ACME - FILIAL NORTE", "ACME - FILIAL SUL"}));
    EXPECT_EQ(s->CMBRAZAO->currentText(), QString());
    EXPECT_TRUE(s->OPTFILIAL->isChecked());
    for (QRadioButton* o : {s->OPTFILIAL, s->OPTMATRIZ, s->OPTMATRIZFILIAL}) EXPECT_TRUE(o->isVisible());
    EXPECT_FALSE(s->BtConfirma->isVisible());
    EXPECT_TRUE(s->BtCancela->isVisible());
    EXPECT_EQ(s->LBLcRS, QString());

    pick(s->CMBRAZAO, QStringLiteral("ACME - FILIAL NORTE"));
    EXPECT_EQ(s->LBLcRS, QStringLiteral("502"));
    EXPECT_EQ(s->LBLCNPJ, QStringLiteral("10.000.000/0003-00"));
    EXPECT_TRUE(s->BtConfirma->isVisible());
    // "FILIAL" again: the list rebuilt, the code emptied, "Confirmar" hidden.
    s->OPTFILIAL->click();
    EXPECT_EQ(s->FRAFILIAL->title(), QStringLiteral("SELECIONE A FILIAL"));
    EXPECT_EQ(s->LBLcRS, QString());
    EXPECT_FALSE(s->BtConfirma->isVisible());
    EXPECT_EQ(s->CMBRAZAO->count(), 3);
}

TEST_F(BranchChoiceTest, ConfirmarHandsEachChoiceToTheDocumentSearch) {
    struct Case {
        const char* option;
        const char* branch;
        QStringList labels;  // cRS, IDtRS, IDcRS, cMZ, MATRIZ, RAZAOSOCIAL, TIPOCST_RS, party box
    };
    const Case cases[] = {
        {"OPTFILIAL",
         "ACME - FILIAL NORTE",
         {"502", "4", "3", "500", "ACME DISTRIBUIDORA LTDA", "ACME - FILIAL NORTE", "FILIAL",
          "ACME DISTRIBUIDORA LTDA"}},
        {"OPTMATRIZ",
         "ACME - FILIAL SUL",
         {"500", "4", "3", "500", "ACME DISTRIBUIDORA LTDA", "ACME DISTRIBUIDORA LTDA - MATRIZ", "MATRIZ",
          "ACME DISTRIBUIDORA LTDA"}},
        {"OPTMATRIZFILIAL",
         "ACME - FILIAL SUL",
         {"500", "4", "3", "500", "ACME DISTRIBUIDORA LTDA", "ACME DISTRIBUIDORA S/A - MATRIZ E FILIAIS",
          "MATRIZ + FILIAL", "ACME DISTRIBUIDORA LTDA"}},
    };
    for (const Case& k : cases) {
        if (screens().isLoaded(SEARCH)) delete screens().loaded(SEARCH);
        TestDocumentSearch* search = loadSearch();
        QPointer<SIS_SUBFRMFILIAL> s = open(QStringLiteral("DETALHE DOC FISCAL"));
        pick(s->CMBRAZAO, QString::fromLatin1(k.branch));
        if (QLatin1String(k.option) != QLatin1String("OPTFILIAL"))
            s->findChild<QRadioButton*>(QString::fromLatin1(k.option))->click();
        EXPECT_FALSE(s->CMBRAZAO->isEnabled() && QLatin1String(k.option) != QLatin1String("OPTFILIAL"))
            << k.option;
        QTest::mouseClick(s->BtConfirma, Qt::LeftButton);
        EXPECT_TRUE(closed(s)) << k.option;
        EXPECT_EQ(search->labels(), k.labels) << k.option;
        EXPECT_EQ(state().OUTRO_FORM, QStringLiteral("DETALHE DOC FISCAL"));
    }
    EXPECT_TRUE(shown().messages.empty());
}

TEST_F(BranchChoiceTest, CancelarEmptiesTheDocumentSearchsPartyWhateverWasChosen) {
    for (const char* option : {"OPTFILIAL", "OPTMATRIZ", "OPTMATRIZFILIAL"}) {
        if (screens().isLoaded(SEARCH)) delete screens().loaded(SEARCH);
        TestDocumentSearch* search = loadSearch();
        QPointer<SIS_SUBFRMFILIAL> s = open(QStringLiteral("DETALHE DOC FISCAL"));
        pick(s->CMBRAZAO, QStringLiteral("ACME - FILIAL SUL"));
        s->findChild<QRadioButton*>(QString::fromLatin1(option))->click();
        QTest::mouseClick(s->BtCancela, Qt::LeftButton);
        EXPECT_TRUE(closed(s)) << option;
        // The party emptied; its type, cadastre kind and scope kept; the party list stays.
        EXPECT_EQ(search->labels(), (QStringList{"", "4", "3", "", "", "", "ANTES", ""})) << option;
        EXPECT_EQ(search->CMBRAZAOSOCIAL->count(), 2);
    }
}

TEST_F(BranchChoiceTest, MatrizEFiliaisWithoutTheHeadOfficeRowNamesTheHeadOfficeNotABranchPickedBefore) {
    exec(QStringLiteral("UPDATE SIS_RS_FORNECEDOR SET CMZ = NULL WHERE CRS = 500"));
    TestDocumentSearch* search = loadSearch();
    QPointer<SIS_SUBFRMFILIAL> s = open(QStringLiteral("DETALHE DOC FISCAL"));
    pick(s->CMBRAZAO, QStringLiteral("ACME - FILIAL SUL"));
    s->OPTMATRIZFILIAL->click();
    EXPECT_EQ(s->FRAFILIAL->title(), QStringLiteral("MATRIZ E SUAS FILIAIS"));
    EXPECT_EQ(s->CMBRAZAO->currentText(), QStringLiteral("ACME DISTRIBUIDORA LTDA - MATRIZ E FILIAIS"));
    QTest::mouseClick(s->BtConfirma, Qt::LeftButton);
    EXPECT_EQ(search->LBLRAZAOSOCIAL, QStringLiteral("ACME DISTRIBUIDORA LTDA - MATRIZ E FILIAIS"));
    EXPECT_EQ(search->LBLcRS, QStringLiteral("500"));
    EXPECT_EQ(search->LBLTIPOCST_RS, QStringLiteral("MATRIZ + FILIAL"));
}

TEST_F(BranchChoiceTest, TheNameThatStandsForTheChoiceShowsWholeFromItsFirstLetter) {
    exec(
        QStringLiteral("UPDATE SIS_RS_FORNECEDOR SET RAZAO_SOCIAL = 'REDE HORIZONTE SUPERMERCADOS LTDA' "
                       "WHERE CRS = 500"));
    loadSearch()->LBLMATRIZ = QStringLiteral("REDE HORIZONTE SUPERMERCADOS LTDA");
    QPointer<SIS_SUBFRMFILIAL> s = open(QStringLiteral("DETALHE DOC FISCAL"));
    for (QRadioButton* option : {s->OPTMATRIZFILIAL, s->OPTMATRIZ}) {
        option->click();
        QApplication::processEvents();
        QLineEdit* line = s->CMBRAZAO->lineEdit();
        ASSERT_TRUE(line->text().startsWith(QStringLiteral("REDE HORIZONTE SUPERMERCADOS LTDA - MATRIZ")));
        // The room of the box's text, as the box draws it, holds the whole text, shown from its
        // start, in the box's bold 12 point font.
        QStyleOptionFrame opt;
        opt.initFrom(line);
        const QRect room = line->style()->subElementRect(QStyle::SE_LineEditContents, &opt, line);
        EXPECT_GE(room.width() - 4, line->fontMetrics().horizontalAdvance(line->text()))
            << qPrintable(line->text());
        EXPECT_EQ(line->cursorPosition(), 0);
        EXPECT_TRUE(s->CMBRAZAO->font().bold());
        EXPECT_EQ(s->CMBRAZAO->font().pointSize(), 12);
        EXPECT_LE(s->width(), 800);
    }
}

TEST_F(BranchChoiceTest, TwoBranchesOfOneNameEachKeepTheirOwnKey) {
    exec(
        QStringLiteral("INSERT INTO SIS_RS_FORNECEDOR (CRS, IDtRS, IDcRS, CMZ, NOME_FILIAL, CNPJ) VALUES "
                       "(505, 4, 4, 500, 'ACME - FILIAL NORTE', '10.000.000/0005-00')"));
    TestDocumentSearch* search = loadSearch();
    QPointer<SIS_SUBFRMFILIAL> s = open(QStringLiteral("DETALHE DOC FISCAL"));
    EXPECT_EQ(items(s->CMBRAZAO), (QStringList{"ACME - FILIAL CENTRO", "ACME - FILIAL NORTE",
                                               "ACME - FILIAL NORTE", "ACME - FILIAL SUL"}));
    s->CMBRAZAO->setCurrentIndex(2);
    emit s->CMBRAZAO->activated(2);
    EXPECT_EQ(s->LBLcRS, QStringLiteral("505"));
    EXPECT_EQ(s->LBLCNPJ, QStringLiteral("10.000.000/0005-00"));
    s->CMBRAZAO->setCurrentIndex(1);
    emit s->CMBRAZAO->activated(1);
    EXPECT_EQ(s->LBLcRS, QStringLiteral("502"));
    QTest::mouseClick(s->BtConfirma, Qt::LeftButton);
    EXPECT_EQ(search->LBLcRS, QStringLiteral("502"));
}

TEST_F(BranchChoiceTest, ABranchThatIsGoneIsNotFound) {
    loadSearch();
    SIS_SUBFRMFILIAL* s = open(QStringLiteral("DETALHE DOC FISCAL"));
    exec(QStringLiteral("UPDATE SIS_RS_FORNECEDOR SET CMZ = 600 WHERE CRS = 503"));
    pick(s->CMBRAZAO, QStringLiteral("ACME - FILIAL CENTRO"));
    EXPECT_EQ(shown().messageTexts(), QStringList{QStringLiteral("REGISTRO NÃO LOCALIZADO !")});
    EXPECT_EQ(shown().messages[0].title, QString());
    EXPECT_EQ(s->LBLcRS, QString());
    EXPECT_FALSE(s->BtConfirma->isVisible());
}

TEST_F(BranchChoiceTest, OtherCallersGetNothingWrittenBack) {
    const QString tags[] = {QStringLiteral("RCFI"),
                            QStringLiteral("CSTRELEST SPED ICMS IPI"),
                            QStringLiteral("CSTRELEST SPED CONTRIBUIÇÃO"),
                            QStringLiteral("detalhe doc fiscal"),
                            QStringLiteral("DETALHE DOC FISCAL "),
                            QString()};
    TestDocumentSearch* search = loadSearch();
    const QStringList before = search->labels();
    for (const QString& tag : tags) {
        for (const char* button : {"BtConfirma", "BtCancela"}) {
            QPointer<SIS_SUBFRMFILIAL> s = open(tag);
            EXPECT_EQ(s->CMBRAZAO->count(), 0) << qPrintable(tag);
            EXPECT_EQ(s->LBLIDtRS, QString());
            s->OPTMATRIZFILIAL->click();
            s->OPTMATRIZ->click();
            EXPECT_EQ(s->CMBRAZAO->currentText(), QStringLiteral(" - MATRIZ"));
            EXPECT_EQ(s->LBLcRS, QString());
            QTest::mouseClick(s->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
            EXPECT_TRUE(closed(s)) << qPrintable(tag) << button;
            EXPECT_EQ(search->labels(), before) << qPrintable(tag) << button;
            EXPECT_EQ(state().OUTRO_FORM, tag);
        }
    }
    EXPECT_TRUE(shown().messages.empty());
}

TEST_F(BranchChoiceTest, TheDocumentSearchIsFoundNeverLoaded) {
    QPointer<SIS_SUBFRMFILIAL> s = open(QStringLiteral("DETALHE DOC FISCAL"));
    EXPECT_EQ(s->CMBRAZAO->count(), 0);
    s->OPTMATRIZ->click();
    QTest::mouseClick(s->BtConfirma, Qt::LeftButton);
    EXPECT_TRUE(closed(s));
    EXPECT_FALSE(screens().isLoaded(SEARCH));
}

// Every trapped procedure, made to fail, is recorded under its own code and name.
TEST_F(BranchChoiceTest, EveryProcedureRecordsItsFailureUnderItsOwnCodeAndName) {
    using Act = std::function<void(SIS_SUBFRMFILIAL*)>;
    const Act opening = [](SIS_SUBFRMFILIAL*) {};
    const std::pair<ExpectedTrap, Act> cases[] = {
        {{"Form_Load", "S-0184-00000", "Form_Load"}, opening},
        {{"IDENTIFICAR_FORMULARIO", "S-0184-00001", "IDENTIFICAR_FORMULARIO"}, opening},
        {{"INICIAR_TELA", "S-0184-00002", "INICIAR_TELA"}, opening},
        {{"CARREGAR_COMBO", "S-0184-00004", "CARREGAR_COMBO"}, opening},
        {{"MOSTRAR_BOTOES", "S-0184-00005", "MOSTRAR_BOTOES"}, opening},
        {{"MOSTRAR_OBJETOS", "S-0184-00006", "MOSTRAR_OBJETOS"}, opening},
        {{"IDENTIFICAR_OUTROFORMULARIO", "S-0184-00006", "IDENTIFICAR_OUTROFORMULARIO"}, opening},
        {{"CMBRAZAO_Click", "S-0184-00005", "CMBRAZAO_Click"},
         [](SIS_SUBFRMFILIAL* s) { pick(s->CMBRAZAO, QStringLiteral("ACME - FILIAL NORTE")); }},
        {{"OPTFILIAL_Click", "S-0184-00010", "OPTFILIAL_Click"},
         [](SIS_SUBFRMFILIAL* s) { s->OPTFILIAL->click(); }},
        {{"OPTMATRIZ_Click", "S-0184-00011", "OPTMATRIZ_Click"},
         [](SIS_SUBFRMFILIAL* s) { s->OPTMATRIZ->click(); }},
        {{"OPTMATRIZFILIAL_Click", "S-0184-00012", "OPTMATRIZFILIAL_Click"},
         [](SIS_SUBFRMFILIAL* s) { s->OPTMATRIZFILIAL->click(); }},
        {{"BtConfirma_Click", "S-0184-00004", "BtConfirma_Click"},
         [](SIS_SUBFRMFILIAL* s) {
             s->OPTMATRIZ->click();
             QTest::mouseClick(s->BtConfirma, Qt::LeftButton);
         }},
        {{"BtCancela_Click", "S-0184-00101", "BtCancela_Click"},
         [](SIS_SUBFRMFILIAL* s) { QTest::mouseClick(s->BtCancela, Qt::LeftButton); }},
    };
    for (const auto& [expected, act] : cases) {
        loadSearch();
        expectRecorded(expected, [&] { act(open(QStringLiteral("DETALHE DOC FISCAL"))); });
    }
}

}  // namespace
