// The five SPED module frames: one class, five members.
#include "shell/module_frame.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>

#include "common/shared_state.h"
#include "common/ui/flex_grid.h"
#include "common/ui/screen_host.h"
#include "shell/shell_fixture.h"
#include "support/failing_procedure.h"

using namespace vel;
using namespace vel::test;

namespace {

// Shared helpers for the frame tests: open brings a frame up, pick chooses a step as a user would,
// and items reads a box's entries back for comparison.
class ModuleFrameTest : public ShellTest {
  protected:
    // The name must be one registered for a SpedModuleFrame, because the cast result is used
    // without a check. The opening procedures have run by the time this returns, so callers can
    // assert on the frame at once.
    SpedModuleFrame* open(const char* name) {
        auto* f = qobject_cast<SpedModuleFrame*>(screens().create(QString::fromLatin1(name)));
        f->show();
        return f;
    }
    // QComboBox emits activated only for a user's choice, so setting the index alone would not
    // reach the handler and the signal is sent by hand. A text that is not in the list ends only
    // this helper, not the calling test.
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

// One table drives all five members, so a new member needs a row here. The steps are compared as a
// whole list: order, count and spelling all matter.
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
        // Set again in each round, so that the NÃO expected below must come from this opening and
        // cannot be left over from the member before.
        state().TELA_ABERTURA_ATIVA = QStringLiteral("SIM");
        SpedModuleFrame* f = open(c.name);
        // The ECF member is the exception twice over: it has no BtSalvar at all, and it is the one
        // that shows GridNfiscal on opening.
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
        // The pointer is null for ECF, so visibility is asked only where the button exists.
        if (f->BtSalvar) {
            EXPECT_FALSE(f->BtSalvar->isVisible());
        }
        EXPECT_EQ(f->GridNfiscal->isVisible(), ecf);
        EXPECT_EQ(f->LBLFORMULARIO, QString());
        QTest::mouseClick(f->BtSair, Qt::LeftButton);
        EXPECT_FALSE(f->isVisible());
        // The last use of f comes before this call; the next round works on a frame of its own.
        deletePending();
    }
    // Checked after the loop, so a message from any of the five openings or exits fails the test.
    EXPECT_TRUE(shown().messages.empty());
}

TEST_F(ModuleFrameTest, PicksSetTheStateWord) {
    SpedModuleFrame* f = open("SPED_FRMSPED_PISCOFINS");
    pick(f, QStringLiteral("INCLUIR"));
    EXPECT_EQ(f->LBLPROCESSO, QStringLiteral("INCLUIR"));
    pick(f, QStringLiteral("CONSULTAR"));
    EXPECT_EQ(f->LBLPROCESSO, QStringLiteral("CONSULTAR"));
    // The order of the picks matters: INCLUIR and CONSULTAR write their own word into LBLPROCESSO,
    // while APURAR leaves the word as it was, so CONSULTAR must still stand after it.
    pick(f, QStringLiteral("APURAR"));
    EXPECT_EQ(f->LBLPROCESSO, QStringLiteral("CONSULTAR"));
    EXPECT_EQ(f->LBLPSE, QStringLiteral("3602"));
    EXPECT_FALSE(f->BtCancelar->isVisible());
    // Typed keys arrive in capitals; typing picks nothing.
    QTest::keyClicks(f->CMBSEL->lineEdit(), QStringLiteral("xy"));
    // Only the end of the text is compared, because the box may still hold the picked step in
    // front of the typed letters.
    EXPECT_TRUE(f->CMBSEL->currentText().endsWith(QStringLiteral("XY")));
    // The same value as after APURAR: the two keys changed the text but ran no selection.
    EXPECT_EQ(f->LBLPSE, QStringLiteral("3602"));
}

// Esc leaves each frame as "&Sair" does, from its option box as from the frame.
TEST_F(ModuleFrameTest, EscLeavesEachFrame) {
    for (const char* name : {"SPED_FRMSPED_PISCOFINS", "SPED_FRMSPED_ECD", "SPED_FRMSPED_ECF",
                             "SPED_FRMSPED_eSOCIAL", "SPED_FRMSPED_Reinf"}) {
        SCOPED_TRACE(name);
        SpedModuleFrame* f = open(name);
        ASSERT_TRUE(f->isVisible());
        f->CMBSEL->setFocus();
        // The key is sent to the box and not to the frame, so this also covers the way from the
        // focused child to the frame's exit.
        QTest::keyClick(f->CMBSEL, Qt::Key_Escape);
        EXPECT_FALSE(f->isVisible());
    }
}

TEST_F(ModuleFrameTest, TheEcfFrame) {
    SpedModuleFrame* f = open("SPED_FRMSPED_ECF");
    FlexGrid* g = f->GridNfiscal;
    // The single row is the heading row, so a freshly opened grid holds no data.
    EXPECT_EQ(g->rows(), 1);
    // Stops the test on a wrong count, since the checks below read headings up to column 12, the
    // last of the thirteen.
    ASSERT_EQ(g->cols(), 13);
    EXPECT_EQ(g->textMatrix(0, 0), QStringLiteral("CONTROLE"));
    EXPECT_EQ(g->textMatrix(0, 3), QStringLiteral("VL.SERVIÇO"));
    EXPECT_EQ(g->textMatrix(0, 12), QStringLiteral("DATA/HORA SEPARA NF"));
    EXPECT_EQ(g->colWidth(1), 5000);
    EXPECT_EQ(g->colAlignment(1), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(g->colAlignment(2), Qt::AlignCenter);
    QTest::keyClicks(f->CMBSEL->lineEdit(), QStringLiteral("xy"));
    // Unlike the PIS/COFINS frame, this one keeps typed letters as they come: xy stays in small
    // letters.
    EXPECT_TRUE(f->CMBSEL->currentText().endsWith(QStringLiteral("xy")));

    pick(f, QStringLiteral("ESCRITURAÇÃO ECF"));
    EXPECT_EQ(f->LBLPSE, QStringLiteral("3620"));
    // Picking the ECF step sets LBLPSE and shows BtCancelar, but the state word stays as the
    // opening left it.
    EXPECT_EQ(f->LBLPROCESSO, QStringLiteral("INICIAR"));
    EXPECT_TRUE(f->BtCancelar->isVisible());
    // Emptied first, so that the entry found after the cancel proves that the cancel fills the
    // list again.
    f->CMBSEL->clear();
    QTest::mouseClick(f->BtCancelar, Qt::LeftButton);
    EXPECT_FALSE(f->BtCancelar->isVisible());
    // Compares the whole list: a cancel that added the step twice would fail here.
    EXPECT_EQ(items(f->CMBSEL), QStringList{QStringLiteral("ESCRITURAÇÃO ECF")});
    // The cancel must leave the grid with its thirteen columns, neither dropped nor added a second
    // time.
    EXPECT_EQ(g->cols(), 13);
}

TEST_F(ModuleFrameTest, AFormCodeWithoutProcedure) {
    // 422 is the CFS of the ECD frame opened next; with its rows marked X, the frame's search for
    // a procedure finds none.
    sqlDoc(QStringLiteral("UPDATE veldrano_doc_ast_procedimento SET SIT_REG = 'X' WHERE CFS = 422"));
    SpedModuleFrame* f = open("SPED_FRMSPED_ECD");
    EXPECT_EQ(f->LBLSELECAO_SHOWN->text(), QStringLiteral("NÃO OBTIDO-STR"));
    EXPECT_EQ(f->LBLPRC, QStringLiteral("0"));
    // Exactly one message is allowed, so a second search that also complained would fail the test.
    EXPECT_EQ(
        shown().messageTexts(),
        QStringList{QStringLiteral("NÃO FOI LOCALIZADO NENHUM REGISTRO ,ATRAVES DA BUSCA SELECIONADA")});
    EXPECT_EQ(f->CMBSEL->count(), 0);
    // A frame opened without a procedure has no steps to pick, but the user must still be able to
    // leave it.
    QTest::mouseClick(f->BtSair, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
}

}  // namespace

// Every trapped procedure of each member, made to fail, is recorded under the member's prefix and
// the procedure's sequence, with the stored name as the register keeps it.
TEST_F(ModuleFrameTest, EveryProcedureRecordsItsFailureUnderItsOwnCodeAndName) {
    // The name selects the procedure made to fail, while stored is the text expected in the
    // register. They are separate because the two can differ, as in CMBSEL_Click, stored with a
    // trailing space for most members.
    struct Procedure {
        const char* name;
        const char* sequence;
        const char* stored;
        std::function<void(SpedModuleFrame*)> act;  // after the opening; none: the opening itself
    };
    // The procedures every member starts from. Those with an empty act run during the opening
    // itself; the others need the frame open first and are then set off by signal, direct call or
    // click.
    const std::vector<Procedure> family = {
        {"Form_Load", "00000", "Form_Load", {}},
        {"IDENTIFICAR_FORMULARIO", "00001", "IDENTIFICAR_FORMULARIO", {}},
        {"INICIAR_TELA", "00002", "INICIAR_TELA", {}},
        {"LIMPAR_CAMPOS", "00003", "LIMPAR_CAMPOS", {}},
        {"CARREGAR_COMBO", "00004", "CARREGAR_COMBO", {}},
        {"MOSTRAR_BOTAO", "00005", "MOSTRAR_BOTAO", {}},
        {"MOSTRAR_OBJETOS", "00006", "MOSTRAR_OBJETOS", {}},
        {"CMBSEL_Click", "00009", "CMBSEL_Click ", [](SpedModuleFrame* f) { emit f->CMBSEL->activated(0); }},
        {"BtCancelar_Click", "00101", "BtCancelar_Click", [](SpedModuleFrame* f) { f->BtCancelar_Click(); }},
        {"BtSair_Click", "00102", "BtSair_Click",
         [](SpedModuleFrame* f) { QTest::mouseClick(f->BtSair, Qt::LeftButton); }},
    };
    // The own list holds just the departures from the family: another sequence or stored name, or
    // a procedure that the family lacks.
    struct Member {
        const char* screen;
        const char* prefix;
        std::vector<Procedure> own;
    };
    const Member members[] = {
        {"SPED_FRMSPED_PISCOFINS", "S-0421-", {}},
        {"SPED_FRMSPED_ECD",
         "S-0422-",
         {{"BtCancelar_Click", "00002", "BtCancelar_Click",
           [](SpedModuleFrame* f) { f->BtCancelar_Click(); }},
          {"BtSair_Click", "00011", "BtSair_Click",
           [](SpedModuleFrame* f) { QTest::mouseClick(f->BtSair, Qt::LeftButton); }}}},
        {"SPED_FRMSPED_ECF",
         "S-0418-",
         {{"CMBSEL_Click", "00009", "CMBSEL_Click", [](SpedModuleFrame* f) { emit f->CMBSEL->activated(0); }},
          {"AJUSTAR_GRIDNFFISCAL", "00009", "AJUSTAR_GRIDNFFISCAL", {}},
          {"GridNfiscal_DblClick", "00012", "GridNfiscal_DblClick",
           [](SpedModuleFrame* f) { emit f->GridNfiscal->cellDoubleClicked(0, 0); }}}},
        {"SPED_FRMSPED_eSOCIAL", "S-0420-", {}},
        {"SPED_FRMSPED_Reinf", "Y-0586-", {}},
    };
    for (const Member& m : members) {
        SCOPED_TRACE(m.screen);
        // A fresh copy for each member, so that one member's replacements do not reach the next.
        std::vector<Procedure> procedures = family;
        for (const Procedure& own : m.own) {
            // Matching is by name: an entry already present is replaced, a new one is appended.
            // ECD replaces two and keeps ten procedures; ECF replaces one and adds two, which
            // makes twelve.
            auto it = std::find_if(procedures.begin(), procedures.end(),
                                   [&](const Procedure& p) { return QLatin1String(p.name) == own.name; });
            if (it == procedures.end())
                procedures.push_back(own);
            else
                *it = own;
        }
        for (const Procedure& p : procedures) {
            // For example, S-0421- and 00005 give S-0421-00005. The array is a named local because
            // expectRecorded is handed a pointer into it. In ECF two procedures share 00009, so
            // the code alone does not tell them apart.
            const QByteArray code = QByteArray(m.prefix) + p.sequence;
            expectRecorded({p.name, code.constData(), p.stored}, [&] {
                SpedModuleFrame* f = open(m.screen);
                // Calling an empty std::function throws, so the opening-time procedures stop after
                // open.
                if (p.act) p.act(f);
            });
        }
    }
}
