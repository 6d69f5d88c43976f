// The five SPED module frames: one class, five members.
#include "shell/module_frame.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/shared_state.h"
#include "common/ui/flex_grid.h"
#include "common/ui/screen_host.h"
#include "shell/shell_fixture.h"

using namespace vel;
using namespace vel::test;

namespace {

class ModuleFrameTest : public ShellTest {
  protected:
    SpedModuleFrame* open(const char* name) {
        auto* f = qobject_cast<SpedModuleFrame*>(screens().create(QString::fromLatin1(name)));
        f->show();
        return f;
    }
    void pick(SpedModuleFrame* f, const QString& text) {
        const int i = f->CMBSEL->findText(text);
        ASSERT_GE(i, 0) << qPrintable(text);
        f->CMBSEL->setCurrentIndex(i);
        emit f->CMBSEL->activated(i);
    }
    static QStringList items(QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    }
};

TEST_F(ModuleFrameTest, EachMemberOpensWithItsIdentity) {
    struct Case {
        const char* name;
        const char* caption;
        const char* cfs;
        const char* tag;
        const char* procedure;
        const char* help;
        QStringList steps;
    } cases[] = {
        {"SPED_FRMSPED_PISCOFINS",
         "SPED-CONTRIBUIÇÃO - PIS/COFINS",
         "421",
         "SPED-CONTRIBUIÇOES",
         "SPED CONTRIBUIÇOES",
         "SELECIONE UMA DAS OPÇOES E SIGA A TELA DE AJUDA",
         {"APURAR", "CONSULTAR", "INCLUIR"}},
        {"SPED_FRMSPED_ECD",
         "SPED-CONTRIBUIÇÃO - ECD",
         "422",
         "SPED-ECD",
         "SPED ECD",
         "SELECIONE UMA DAS OPÇOES E SIGA A TELA DE AJUDA",
         {"ESCRITURAÇÃO ECD"}},
        {"SPED_FRMSPED_ECF",
         "SPED-ECF",
         "418",
         "SPED_ECF",
         "SPED ECF",
         "SELECIONE UMA DAS OPÇOES E SIGA A TELA DE AJUDA",
         {"ESCRITURAÇÃO ECF"}},
        {"SPED_FRMSPED_eSOCIAL",
         "SPED-eSOCIAL",
         "420",
         "SPED ESOCIAL",
         "SPED ESOCIAL",
         "SELECIONE A OPÇÃO DESEJADA",
         {"EVENTOS ESOCIAL"}},
        {"SPED_FRMSPED_Reinf",
         "SPED-Reinf",
         "586",
         "SPED REINF",
         "SPED REINF",
         "SELECIONE A OPÇÃO DESEJADA",
         {"EVENTOS REINF"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state().TELA_ABERTURA_ATIVA = QStringLiteral("SIM");
        SpedModuleFrame* f = open(c.name);
        const bool ecf = QLatin1String(c.name) == QLatin1String("SPED_FRMSPED_ECF");
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(state().FORMULARIO_ATUAL, QString::fromUtf8(c.tag));
        EXPECT_EQ(state().TELA_ABERTURA_ATIVA, QStringLiteral("NÃO"));
        EXPECT_EQ(f->LBLPROCESSO, QStringLiteral("INICIAR"));
        EXPECT_EQ(f->LBLCFS, QString::fromLatin1(c.cfs));
        EXPECT_EQ(f->LBLSELECAO_SHOWN->text(), QString::fromUtf8(c.procedure));
        EXPECT_EQ(items(f->CMBSEL), c.steps);
        EXPECT_EQ(f->LBLAJUDA_SHOWN->text(), QString::fromUtf8(c.help));
        EXPECT_TRUE(f->FRAOPCAO->isVisible());
        EXPECT_TRUE(f->BtSair->isVisible());
        EXPECT_FALSE(f->BtCancelar->isVisible());
        EXPECT_FALSE(f->CMBOPCAO->isVisible());
        EXPECT_FALSE(f->FRAGRID->isVisible());
        EXPECT_EQ(f->BtSalvar == nullptr, ecf);
        if (f->BtSalvar) {
            EXPECT_FALSE(f->BtSalvar->isVisible());
        }
        EXPECT_EQ(f->GridNfiscal->isVisible(), ecf);
        EXPECT_EQ(f->LBLFORMULARIO, QString());
        QTest::mouseClick(f->BtSair, Qt::LeftButton);
        EXPECT_FALSE(f->isVisible());
        deletePending();
    }
    EXPECT_TRUE(shown().messages.empty());
}

TEST_F(ModuleFrameTest, PicksSetTheStateWord) {
    SpedModuleFrame* f = open("SPED_FRMSPED_PISCOFINS");
    pick(f, QStringLiteral("INCLUIR"));
    EXPECT_EQ(f->LBLPROCESSO, QStringLiteral("INCLUIR"));
    pick(f, QStringLiteral("CONSULTAR"));
    EXPECT_EQ(f->LBLPROCESSO, QStringLiteral("CONSULTAR"));
    pick(f, QStringLiteral("APURAR"));
    EXPECT_EQ(f->LBLPROCESSO, QStringLiteral("CONSULTAR"));
    EXPECT_EQ(f->LBLPSE, QStringLiteral("3602"));
    EXPECT_FALSE(f->BtCancelar->isVisible());
    // Typed keys arrive in capitals; typing picks nothing.
    QTest::keyClicks(f->CMBSEL->lineEdit(), QStringLiteral("xy"));
    EXPECT_TRUE(f->CMBSEL->currentText().endsWith(QStringLiteral("XY")));
    EXPECT_EQ(f->LBLPSE, QStringLiteral("3602"));
}

TEST_F(ModuleFrameTest, TheEcfFrame) {
    SpedModuleFrame* f = open("SPED_FRMSPED_ECF");
    FlexGrid* g = f->GridNfiscal;
    EXPECT_EQ(g->rows(), 1);
    ASSERT_EQ(g->cols(), 13);
    EXPECT_EQ(g->textMatrix(0, 0), QStringLiteral("CONTROLE"));
    EXPECT_EQ(g->textMatrix(0, 3), QStringLiteral("VL.SERVIÇO"));
    EXPECT_EQ(g->textMatrix(0, 12), QStringLiteral("DATA/HORA SEPARA NF"));
    EXPECT_EQ(g->colWidth(1), 5000);
    EXPECT_EQ(g->colAlignment(1), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(g->colAlignment(2), Qt::AlignCenter);
    QTest::keyClicks(f->CMBSEL->lineEdit(), QStringLiteral("xy"));
    EXPECT_TRUE(f->CMBSEL->currentText().endsWith(QStringLiteral("xy")));

    pick(f, QStringLiteral("ESCRITURAÇÃO ECF"));
    EXPECT_EQ(f->LBLPSE, QStringLiteral("3620"));
    EXPECT_EQ(f->LBLPROCESSO, QStringLiteral("INICIAR"));
    EXPECT_TRUE(f->BtCancelar->isVisible());
    f->CMBSEL->clear();
    QTest::mouseClick(f->BtCancelar, Qt::LeftButton);
    EXPECT_FALSE(f->BtCancelar->isVisible());
    EXPECT_EQ(items(f->CMBSEL), QStringList{QStringLiteral("ESCRITURAÇÃO ECF")});
    EXPECT_EQ(g->cols(), 13);
}

TEST_F(ModuleFrameTest, AFormCodeWithoutProcedure) {
    sqlDoc(QStringLiteral("UPDATE veldrano_doc_ast_procedimento SET SIT_REG = 'X' WHERE CFS = 422"));
    SpedModuleFrame* f = open("SPED_FRMSPED_ECD");
    EXPECT_EQ(f->LBLSELECAO_SHOWN->text(), QStringLiteral("NÃO OBTIDO-STR"));
    EXPECT_EQ(f->LBLPRC, QStringLiteral("0"));
    EXPECT_EQ(
        shown().messageTexts(),
        QStringList{QStringLiteral("NÃO FOI LOCALIZADO NENHUM REGISTRO ,ATRAVES DA BUSCA SELECIONADA")});
    EXPECT_EQ(f->CMBSEL->count(), 0);
    QTest::mouseClick(f->BtSair, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
}

}  // namespace
