// The controls of the adjustment screen: its frames, tabs, grids and buttons with their captions,
// and the wiring of their events to the screen's procedures.
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "books/fiscal_frmescrita_fiscal_ajuste.h"
#include "books/period_batch_tab.h"
#include "common/ui/column_width.h"
#include "common/ui/flex_grid.h"
#include "common/ui/masked_date_box.h"
#include "common/ui/named.h"

namespace vel::books {

namespace {

// Builds a box for showing a value, which the user can't type in. Several of these boxes are also
// storage: the save and run handlers read the text back with labelKey, labelAmount or
// parseDisplayOrSqlDate, so the format a value is shown in must stay one that those can parse.
QLabel* value(QWidget* parent, const char* name) {
    auto* l = named(new QLabel(parent), name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    // Lets the user mark and copy a value, which a plain QLabel doesn't allow.
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// The option boxes of this screen take typed text as well as a choice from their list.
QComboBox* box(QWidget* parent, const char* name) {
    auto* c = named(new QComboBox(parent), name);
    c->setEditable(true);
    // By default, Enter in an editable combo box adds the typed text to the list. Such an entry
    // would carry no item data and match no table row, so the lists stay as they were filled.
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// The title is optional; a group box without one just groups its content. The layout is left to
// the caller, who must install it on the returned frame.
QGroupBox* frame(QWidget* parent, const char* name, const QString& title = {}) {
    return named(new QGroupBox(title, parent), name);
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = named(new QPushButton(caption, parent), name);
    // Inside a QDialog a push button is auto-default, so Enter in an edit field could press it.
    // Enter has its own use on this screen, for instance to finish the number in TXTNUMERO.
    b->setAutoDefault(false);
    return b;
}

FlexGrid* grid(QWidget* parent, const char* name) {
    return named(new FlexGrid(parent), name);
}

// A tab page holding one frame.
QWidget* page(QWidget* content) {
    // The page starts without a parent and gets its owner from addTab, so the result must go
    // straight into a tab widget. Adding the content to the layout also moves it from the parent
    // it was built with to this page. Hiding the frame later therefore empties the page but leaves
    // its tab in the bar.
    auto* p = new QWidget;
    (new QVBoxLayout(p))->addWidget(content);
    return p;
}

// The dark blue bold party rows of the document frame.
void partyStyle(QLabel* l, int points) {
    QFont f(QStringLiteral("MS Sans Serif"), points);
    f.setBold(true);
    l->setFont(f);
    // The style sheet sets the colour alone, so the font set just before stays in force.
    l->setStyleSheet(QStringLiteral("color: #000080;"));
}

}  // namespace

// Creates the controls from top to bottom and stores them in the members that the handlers use. It
// must run before connectControls and setHelpLine, which dereference those members. Qt's parent
// tree owns the widgets, so the members are never deleted here. The order of the addTab calls
// fixes the indexes of TABGERAL, 0 for "DFe" to 8 for "AJUSTES"; a page inserted in between shifts
// those after it.
void FISCAL_FRMESCRITA_FISCAL_AJUSTE::buildControls() {
    auto* main = new QVBoxLayout(this);

    // ---- Step choice, number entry and period choice. ----
    FRAOPCAO = frame(this, "FRAOPCAO");
    {
        auto* lay = new QVBoxLayout(FRAOPCAO);
        auto* top = new QHBoxLayout;
        CMBSEL = box(FRAOPCAO, "CMBSEL");
        CMBOPCAO = box(FRAOPCAO, "CMBOPCAO");
        // The stretch factors 2 and 1 give CMBSEL about two thirds of the row and CMBOPCAO the
        // remaining third.
        top->addWidget(CMBSEL, 2);
        top->addWidget(CMBOPCAO, 1);
        lay->addLayout(top);
        FRAPESQUISA =
            frame(FRAOPCAO, "FRAPESQUISA", QStringLiteral("INFORME O NUMERO DA NOTA FISCAL E TECLE ENTER"));
        auto* search = new QHBoxLayout(FRAPESQUISA);
        LBLMOSTRAOS = named(new QLabel(QStringLiteral("     NR FISCAL .:"), FRAPESQUISA), "LBLMOSTRAOS");
        TXTNUMERO = named(new QLineEdit(FRAPESQUISA), "TXTNUMERO");
        // Digits only, and never cut: a number too long for any document is refused as unknown.
        TXTNUMERO->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), TXTNUMERO));
        search->addWidget(LBLMOSTRAOS);
        search->addWidget(TXTNUMERO, 1);
        lay->addWidget(FRAPESQUISA);
        FRAAEF = frame(FRAOPCAO, "FRAAEF", QStringLiteral("AEF"));
        auto* aef = new QHBoxLayout(FRAAEF);
        // Kept as a named member, unlike the plain captions, because connectControls installs an
        // event filter on it.
        LBLMAEF = named(new QLabel(QStringLiteral("AAMM"), FRAAEF), "LBLMAEF");
        CMBAAMM_SEL = box(FRAAEF, "CMBAAMM_SEL");
        BTAJUSTARAEF = button(FRAAEF, "BTAJUSTARAEF", QStringLiteral("Buscar Arqsd"));
        aef->addWidget(LBLMAEF);
        aef->addWidget(CMBAAMM_SEL, 1);
        aef->addWidget(BTAJUSTARAEF);
        lay->addWidget(FRAAEF);
        // The widget carries the object name "LBLAJUDA", but the member LBLAJUDA is the help text
        // itself, a string. setHelpLine keeps the two equal.
        LBLAJUDA_SHOWN = named(new QLabel(FRAOPCAO), "LBLAJUDA");
        LBLAJUDA_SHOWN->setWordWrap(true);
        lay->addWidget(LBLAJUDA_SHOWN);
    }
    main->addWidget(FRAOPCAO);

    FRADADOS = frame(this, "FRADADOS");
    {
        auto* lay = new QVBoxLayout(FRADADOS);
        auto* heading = new QLabel(QStringLiteral("AJUSTE ESCRITA FISCAL"), FRADADOS);
        heading->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
        lay->addWidget(heading);
        // The texts are decoded with fromUtf8 because they hold accented letters; fromLatin1 would
        // turn each "Ç" or "Ã" into two wrong characters.
        for (const char* line : {
                 "1PERMITE AJUSTAR INFORMAÇÕES DA APURAÇÃO DA ESCRITA FISCAL",
                 "2-ARQUIVOS DE ENTRADA - PERMITE CONSULTAR A SITUAÇÃO DO DOCUMENTO FISCAL ,DETALHANDO OS "
                 "ITEMS "
                 "ENVIADOS E OS ITEMS PENDENTE",
                 "3-ARQUIVOS DE SAIDA - PERMITE CONSULTAR A SITUAÇÃO DO DOCUMENTO FISCAL ,DETALHANDO OS "
                 "ITEMS ENVIADOS "
                 "E OS ITEMS PENDENTE",
                 "4-CONSULTA DETALHADA POR RAZAO SOCIAL",
                 "5-PERMITE CONSULTA DETALAHAD POR PRODUTO",
                 "6-PERMITE CONSULTA DETALHADA POR ITEMS OFE,FINNFe,PRENOTA  E DEMAIS DETALHES DO PROCESSO",
             }) {
            auto* l = new QLabel(QString::fromUtf8(line), FRADADOS);
            l->setWordWrap(true);
            lay->addWidget(l);
        }
        // Takes up the spare height below the lines, so they stay together at the top of the
        // frame.
        lay->addStretch();
    }
    // FRADADOS and TABGERAL both have stretch 1. A layout skips hidden widgets, so when just one
    // of them is visible it gets the whole spare height, and when both are they share it.
    main->addWidget(FRADADOS, 1);

    FRAMOSTRA = frame(this, "FRAMOSTRA");
    LBLSTATUSVELDRANO = value(FRAMOSTRA, "LBLSTATUSVELDRANO");
    (new QHBoxLayout(FRAMOSTRA))->addWidget(LBLSTATUSVELDRANO);
    main->addWidget(FRAMOSTRA);

    TABGERAL = named(new QTabWidget(this), "TABGERAL");
    main->addWidget(TABGERAL, 1);

    // ---- Tab 0: the document header and its parties. ----
    FRADFe = frame(TABGERAL, "FRADFe");
    {
        // The grid has six columns, that is three pairs of caption and value per row. The wide
        // rows further down span the same six columns.
        auto* g = new QGridLayout(FRADFe);
        int row = 0;
        int col = 0;
        // Places a caption and its value at the current cell and moves on, wrapping after the
        // third pair. It captures row and col by reference, so code that places widgets by hand
        // between calls must leave both at the next free cell. For example, the fourth call lands
        // in row 1, columns 0 and 1.
        auto add = [&](const QString& caption, QWidget* w) {
            g->addWidget(new QLabel(caption, FRADFe), row, col);
            g->addWidget(w, row, col + 1);
            col += 2;
            if (col == 6) {
                col = 0;
                ++row;
            }
        };
        // This label is the document's key for the handlers: saving, booking and the stock
        // movement all take NR_FISCAL from its text.
        LBLNR_FISCAL = value(FRADFe, "LBLNR_FISCAL");
        LBLNUM_DOC = value(FRADFe, "LBLNUM_DOC");
        LBLSERIE = value(FRADFe, "LBLSERIE");
        LBLDT_DOC = value(FRADFe, "LBLDT_DOC");
        LBLTIPO_NF = value(FRADFe, "LBLTIPO_NF");
        // The caption is a member of its own, so it can't go through add, which makes an anonymous
        // label. The pair is placed by hand below: five calls of add leave row 1, col 4, so it
        // fills columns 4 and 5.
        LBLMPROTOCOLO = named(new QLabel(QStringLiteral("RMRX"), FRADFe), "LBLMPROTOCOLO");
        LBLPROTOCOLO = value(FRADFe, "LBLPROTOCOLO");
        add(QStringLiteral("NR FISCAL"), LBLNR_FISCAL);
        add(QStringLiteral("NFe- NOTA FISCAL"), LBLNUM_DOC);
        add(QStringLiteral("SERIE"), LBLSERIE);
        add(QStringLiteral("DATA EMISSÃO"), LBLDT_DOC);
        add(QStringLiteral("TIPO NF"), LBLTIPO_NF);
        g->addWidget(LBLMPROTOCOLO, row, col);
        g->addWidget(LBLPROTOCOLO, row, col + 1);
        // Does by hand the wrap that add would have done after a third pair, so the totals start
        // in row 2, column 0.
        col = 0;
        ++row;
        // BTESCRITAFISCAL_Click reads the note, discount, product, freight, insurance and
        // other-expenses totals back from these labels with labelAmount. What is shown here is
        // thus what the booking computes with.
        LBLvTotBCICMS = value(FRADFe, "LBLvTotBCICMS");
        LBLvTotICMS = value(FRADFe, "LBLvTotICMS");
        LBLvTotBCIST = value(FRADFe, "LBLvTotBCIST");
        LBLvTotIST = value(FRADFe, "LBLvTotIST");
        LBLvTotPROD = value(FRADFe, "LBLvTotPROD");
        LBLvTotFrete = value(FRADFe, "LBLvTotFrete");
        LBLvTotSeguro = value(FRADFe, "LBLvTotSeguro");
        LBLvTotDESC = value(FRADFe, "LBLvTotDESC");
        LBLvTotOUTROS = value(FRADFe, "LBLvTotOUTROS");
        LBLvTotIPI = value(FRADFe, "LBLvTotIPI");
        LBLvTotNF = value(FRADFe, "LBLvTotNF");
        add(QStringLiteral("VL BC ICMS"), LBLvTotBCICMS);
        add(QStringLiteral("VL ICMS"), LBLvTotICMS);
        add(QStringLiteral("VL BC ICMS ST"), LBLvTotBCIST);
        add(QStringLiteral("VL ICMS ST"), LBLvTotIST);
        add(QStringLiteral("VL TOTAL PRODUTOS"), LBLvTotPROD);
        add(QStringLiteral("VL FRETE"), LBLvTotFrete);
        add(QStringLiteral("VL SEGURO"), LBLvTotSeguro);
        add(QStringLiteral("DESCONTO"), LBLvTotDESC);
        add(QStringLiteral("VL OUTRAS DESPESAS"), LBLvTotOUTROS);
        add(QStringLiteral("VL IPI"), LBLvTotIPI);
        add(QStringLiteral("VL TOTAL DA NOTA"), LBLvTotNF);
        // Eleven totals fill rows 2 to 4 and two pairs of row 5, so the row must be closed by hand
        // or the access key would overlap the last two. With a twelfth total, add would already
        // have wrapped and this step would skip a row.
        col = 0;
        ++row;
        // An edit field, not a value box: bookHeader takes its text as it stands when the book
        // header is written, including anything the user typed.
        TXTCHAVE = named(new QLineEdit(FRADFe), "TXTCHAVE");
        g->addWidget(new QLabel(QStringLiteral("CHAVE DE ACESSO"), FRADFe), row, 0);
        g->addWidget(TXTCHAVE, row, 1, 1, 5);
        ++row;
        // Here row++ places the widget in the current row and then moves on. Of two widgets that
        // share a row, only the second may advance it, as with LBLTIPO_RS_EMIT and LBLEMITENTE
        // below.
        g->addWidget(new QLabel(QStringLiteral("EMITENTE "), FRADFe), row++, 0, 1, 6);
        LBLTIPO_RS_EMIT = named(new QLabel(FRADFe), "LBLTIPO_RS_EMIT");
        LBLEMITENTE = named(new QLabel(FRADFe), "LBLEMITENTE");
        g->addWidget(LBLTIPO_RS_EMIT, row, 0, 1, 2);
        g->addWidget(LBLEMITENTE, row++, 2, 1, 4);
        g->addWidget(new QLabel(QStringLiteral("DESTINATARIO"), FRADFe), row++, 0, 1, 6);
        LBLTIPO_RS_DEST = named(new QLabel(FRADFe), "LBLTIPO_RS_DEST");
        LBLDESTINATARIO = named(new QLabel(FRADFe), "LBLDESTINATARIO");
        g->addWidget(LBLTIPO_RS_DEST, row, 0, 1, 2);
        g->addWidget(LBLDESTINATARIO, row, 2, 1, 4);
        // The party labels are data as well: the text of LBLTIPO_RS_EMIT goes into the booking and
        // that of LBLEMITENTE into the stock movement.
        for (QLabel* l : {LBLTIPO_RS_EMIT, LBLTIPO_RS_DEST}) partyStyle(l, 12);
        for (QLabel* l : {LBLEMITENTE, LBLDESTINATARIO}) {
            partyStyle(l, 18);
            // A long name wraps inside the frame rather than widen the screen.
            l->setWordWrap(true);
        }
    }
    TABGERAL->addTab(page(FRADFe), QStringLiteral("DFe"));

    // ---- Tab 1: the book fields. ----
    FRAESCRITA = frame(TABGERAL, "FRAESCRITA");
    {
        // This grid has seven columns, set by the last row with its seven fields. The captions and
        // boxes above it span parts of those seven.
        auto* g = new QGridLayout(FRAESCRITA);
        int row = 0;
        CMBTIPO_OPFE = box(FRAESCRITA, "CMBTIPO_OPFE");
        LBLIDENTIFICA_EMITENTE = value(FRAESCRITA, "LBLIDENTIFICA_EMITENTE");
        g->addWidget(new QLabel(QStringLiteral("TIPO DE OFE-OPERAÇÃO  ESPECIFICA"), FRAESCRITA), row, 0, 1,
                     4);
        g->addWidget(new QLabel(QStringLiteral("IDF-Identificação do  Emitente"), FRAESCRITA), row++, 4, 1,
                     3);
        g->addWidget(CMBTIPO_OPFE, row, 0, 1, 4);
        g->addWidget(LBLIDENTIFICA_EMITENTE, row++, 4, 1, 3);
        CMBOPERACAO_ESPECIFICA = box(FRAESCRITA, "CMBOPERACAO_ESPECIFICA");
        g->addWidget(new QLabel(QStringLiteral("OFE-OPERAÇÃO ESPECIFICA"), FRAESCRITA), row++, 0, 1, 7);
        g->addWidget(CMBOPERACAO_ESPECIFICA, row++, 0, 1, 7);
        // The first of two linked lists: a choice clears LBLIDtTLF, stores the code in LBLTLDF and
        // refills CMBTIPO_TLF with the entries for that code. The second choice then fills
        // LBLIDtTLF, which bookHeader reads.
        CMBLDF = box(FRAESCRITA, "CMBLDF");
        // This caption is a member because CARREGAR_IDtTLF makes it visible together with
        // CMBTIPO_TLF.
        LBLMIDTLTDF =
            named(new QLabel(QStringLiteral("IDtTLF -TIPO DE LANÇAMENTO DO DOCUMENTO FISCAL"), FRAESCRITA),
                  "LBLMIDTLTDF");
        CMBTIPO_TLF = box(FRAESCRITA, "CMBTIPO_TLF");
        LBLIDtTLF = value(FRAESCRITA, "LBLIDtTLF");
        g->addWidget(new QLabel(QStringLiteral("TLDF-LANÇAMENTO DO DF"), FRAESCRITA), row, 0, 1, 3);
        g->addWidget(LBLMIDTLTDF, row++, 3, 1, 4);
        g->addWidget(CMBLDF, row, 0, 1, 3);
        g->addWidget(CMBTIPO_TLF, row, 3, 1, 3);
        g->addWidget(LBLIDtTLF, row++, 6);
        LBLIDmDF = value(FRAESCRITA, "LBLIDmDF");
        LBLModDocFiscal = value(FRAESCRITA, "LBLModDocFiscal");
        g->addWidget(new QLabel(QStringLiteral("MODELO DO DOCUMENTO FISCAL"), FRAESCRITA), row++, 0, 1, 7);
        g->addWidget(LBLIDmDF, row, 0);
        g->addWidget(LBLModDocFiscal, row++, 1, 1, 6);
        CMBSITUACAO_DF = box(FRAESCRITA, "CMBSITUACAO_DF");
        g->addWidget(new QLabel(QStringLiteral("SITUAÇÃO DO DOCUMENTO FISCAL"), FRAESCRITA), row++, 0, 1, 7);
        g->addWidget(CMBSITUACAO_DF, row++, 0, 1, 7);
        CMBNATUREZAOP = box(FRAESCRITA, "CMBNATUREZAOP");
        LBLCNOP = value(FRAESCRITA, "LBLCNOP");
        g->addWidget(new QLabel(QStringLiteral("NATUREZA DE OPERAÇÃO"), FRAESCRITA), row++, 0, 1, 7);
        g->addWidget(CMBNATUREZAOP, row, 0, 1, 6);
        g->addWidget(LBLCNOP, row++, 6);
        int col = 0;
        // Captions and fields are matched by position alone: this list and the widget list below
        // must keep the same order and length. fromLatin1 is enough because these captions are
        // plain ASCII.
        for (const char* caption : {"nAEF", "AAMM", "CFOP", "DT LDF", "DT VDF", "dSaiEnt", "hSaiEnt"})
            g->addWidget(new QLabel(QString::fromLatin1(caption), FRAESCRITA), row, col++);
        ++row;
        // Holds the period that the handlers work with. CMBAAMM_Click fills it from the data of
        // the chosen entry, or with "0" when the entry has none.
        LBLnAEF = value(FRAESCRITA, "LBLnAEF");
        CMBAAMM = box(FRAESCRITA, "CMBAAMM");
        CMBCFOP = box(FRAESCRITA, "CMBCFOP");
        // The box accepts typed text and bookFields passes that text on as the CFOP, so the length
        // is limited at the input.
        limitToColumnWidth(CMBCFOP->lineEdit(), kCfopWidth);
        // When the user leaves this box with a valid date, MSKDT_LDF_LostFocus puts the date 1830
        // days later in LBLDT_VDF; 2024-01-01 gives 2029-01-04. An invalid date empties the box
        // and returns the focus to it.
        MSKDT_LDF = named(new MaskedDateBox(FRAESCRITA), "MSKDT_LDF");
        LBLDT_VDF = value(FRAESCRITA, "LBLDT_VDF");
        LBLdSaiEnt = value(FRAESCRITA, "LBLdSaiEnt");
        LBLhSaiEnt = value(FRAESCRITA, "LBLhSaiEnt");
        col = 0;
        // The element type is spelled out because the pointers are of different classes, from
        // which a bare brace list can't deduce a common type.
        for (QWidget* w : std::initializer_list<QWidget*>{LBLnAEF, CMBAAMM, CMBCFOP, MSKDT_LDF, LBLDT_VDF,
                                                          LBLdSaiEnt, LBLhSaiEnt})
            g->addWidget(w, row, col++);
        // row still points at the row of fields, so row + 1 is the first empty one. Giving it the
        // stretch keeps the fields packed at the top instead of spreading them over the page.
        g->setRowStretch(row + 1, 1);
    }
    TABGERAL->addTab(page(FRAESCRITA), QStringLiteral("Escrita Fiscal"));

    // ---- Tab 2: the items. ----
    FRAPRODUTO = frame(TABGERAL, "FRAPRODUTO");
    {
        auto* lay = new QVBoxLayout(FRAPRODUTO);
        GRIDRELNOTA = grid(FRAPRODUTO, "GRIDRELNOTA");
        // The grid takes the page's width (it scrolls sideways), so the screen keeps its size.
        GRIDRELNOTA->setMinimumHeight(twips(4095));
        GRIDRELNOTA->setStyleSheet(QStringLiteral("QTableView { background-color: rgb(192, 192, 192); }"));
        lay->addWidget(GRIDRELNOTA, 1);
        auto* counts = new QHBoxLayout;
        LBLITEM = value(FRAPRODUTO, "LBLITEM");
        // bookFields reads this label with labelAmount as QTD_IPRNF, so it must hold just the
        // amount.
        LBLQTDEITEM = value(FRAPRODUTO, "LBLQTDEITEM");
        counts->addWidget(new QLabel(QStringLiteral("TOTAL DE ITEMS"), FRAPRODUTO));
        counts->addWidget(LBLITEM);
        counts->addWidget(new QLabel(QStringLiteral("QTDE ITEMS"), FRAPRODUTO));
        counts->addWidget(LBLQTDEITEM);
        counts->addStretch();
        lay->addLayout(counts);
        // The detail of one selected item. BTANULARSEL, the "X" button, clears its three labels
        // and hides this frame, leaving the grid above as it is.
        FRAPRODUTOSEL = frame(FRAPRODUTO, "FRAPRODUTOSEL", QStringLiteral("DETALHE DO ITEM SELECIONADO"));
        auto* sel = new QHBoxLayout(FRAPRODUTOSEL);
        LBLITEMSEL = value(FRAPRODUTOSEL, "LBLITEMSEL");
        LBLCODIGOSEL = value(FRAPRODUTOSEL, "LBLCODIGOSEL");
        LBLNOMEPRODUTOSEL = value(FRAPRODUTOSEL, "LBLNOMEPRODUTOSEL");
        BTANULARSEL = button(FRAPRODUTOSEL, "BTANULARSEL", QStringLiteral("X"));
        for (QWidget* w :
             std::initializer_list<QWidget*>{LBLITEMSEL, LBLCODIGOSEL, LBLNOMEPRODUTOSEL, BTANULARSEL})
            sel->addWidget(w);
        lay->addWidget(FRAPRODUTOSEL);
    }
    TABGERAL->addTab(page(FRAPRODUTO), QStringLiteral("Produto(s)"));

    // ---- Tab 3: the book lines. ----
    FRARELNOTA_ARQSF = frame(TABGERAL, "FRARELNOTA_ARQSF");
    {
        auto* lay = new QVBoxLayout(FRARELNOTA_ARQSF);
        auto* top = new QHBoxLayout;
        CMBGRID = box(FRARELNOTA_ARQSF, "CMBGRID");
        LBLTOTITEM_e = value(FRARELNOTA_ARQSF, "LBLTOTITEM_e");
        top->addWidget(CMBGRID);
        top->addStretch();
        top->addWidget(LBLTOTITEM_e);
        lay->addLayout(top);
        GRIDDADOS = grid(FRARELNOTA_ARQSF, "GRIDDADOS");
        lay->addWidget(GRIDDADOS, 1);
        FRAPRODUTOSEL_ARQSF = frame(FRARELNOTA_ARQSF, "FRAPRODUTOSEL_ARQSF");
        lay->addWidget(FRAPRODUTOSEL_ARQSF);
    }
    TABGERAL->addTab(page(FRARELNOTA_ARQSF), QStringLiteral("Escrituração"));

    // ---- Tab 4: the SPED records, with its own three tabs. ----
    TABSPED = named(new QTabWidget(TABGERAL), "TABSPED");
    // The three record frames belong to the inner tab widget, which numbers its tabs from 0
    // independently of TABGERAL.
    FRASPED_C170 = frame(TABSPED, "FRASPED_C170");
    FRASPED_C190 = frame(TABSPED, "FRASPED_C190");
    FRASPED_C191 = frame(TABSPED, "FRASPED_C191");
    GRIDSPED_C170 = grid(FRASPED_C170, "GRIDSPED_C170");
    GRIDSPED_C190 = grid(FRASPED_C190, "GRIDSPED_C190");
    GRIDSPED_C191 = grid(FRASPED_C191, "GRIDSPED_C191");
    (new QVBoxLayout(FRASPED_C170))->addWidget(GRIDSPED_C170);
    (new QVBoxLayout(FRASPED_C190))->addWidget(GRIDSPED_C190);
    (new QVBoxLayout(FRASPED_C191))->addWidget(GRIDSPED_C191);
    TABSPED->addTab(page(FRASPED_C170), QStringLiteral("BLOCO C170"));
    TABSPED->addTab(page(FRASPED_C190), QStringLiteral("BLOCO C190"));
    TABSPED->addTab(page(FRASPED_C191), QStringLiteral("BLOCO C191"));
    // The inner tab widget is itself wrapped in a page, so it sits in the outer tab with the same
    // margins as the frames of the other tabs.
    TABGERAL->addTab(page(TABSPED), QStringLiteral("SPED Fiscal"));

    // ---- Tabs 5 to 7. ----
    FRAARQLC = frame(TABGERAL, "FRAARQLC");
    GRIDARQLC = grid(FRAARQLC, "GRIDARQLC");
    (new QVBoxLayout(FRAARQLC))->addWidget(GRIDARQLC);
    TABGERAL->addTab(page(FRAARQLC), QStringLiteral("ARQ-LC"));
    FRAAPURACAO_ICMS = frame(TABGERAL, "FRAAPURACAO_ICMS", QStringLiteral("APURAÇÃO FISCAL DO ICMS"));
    TABGERAL->addTab(page(FRAAPURACAO_ICMS), QStringLiteral("ICMS"));
    FRAAPURACAO_IPI = frame(TABGERAL, "FRAAPURACAO_IPI", QStringLiteral("APURAÇÃO FISCAL DO IPI"));
    TABGERAL->addTab(page(FRAAPURACAO_IPI), QStringLiteral("IPI"));

    // ---- Tab 8: the period's document list. ----
    TABAJUSTE = new PeriodBatchTab(*this, TABGERAL);
    // Added without page(), since the tab object is itself the page widget. BTEFETUARAJUSTE_Click
    // asks it for the marked rows through marks().
    TABGERAL->addTab(TABAJUSTE, QStringLiteral("AJUSTES"));

    // ---- Buttons. ----
    auto* buttons = new QHBoxLayout;
    BTALTERAR = button(this, "BTALTERAR", QStringLiteral("ALTERAR"));
    BtSalvar = button(this, "BtSalvar", QStringLiteral("&Salvar"));
    BTMvESTQ = button(this, "BTMvESTQ", QStringLiteral("MvEstq"));
    BTESCRITAFISCAL = button(this, "BTESCRITAFISCAL", QStringLiteral("Escrita Fiscal"));
    BTEFETUARAJUSTE = button(this, "BTEFETUARAJUSTE", QStringLiteral("Ajustar AEF"));
    BtCancelar = button(this, "BtCancelar", QStringLiteral("&Cancelar"));
    // The ampersand marks the Alt shortcut and isn't shown: this button answers to Alt+J, not
    // Alt+A.
    BTAJUDA = button(this, "BTAJUDA", QStringLiteral("A&JUDA"));
    BtSair = button(this, "BtSair", QStringLiteral("&Sair"));
    buttons->addStretch();
    // The list sets the order from left to right, and the stretch before it pushes the row to the
    // right edge. Hidden buttons take no space, so the others close up.
    for (QPushButton* b :
         {BTALTERAR, BtSalvar, BTMvESTQ, BTESCRITAFISCAL, BTEFETUARAJUSTE, BtCancelar, BTAJUDA, BtSair})
        buttons->addWidget(b);
    main->addLayout(buttons);
}

// Changes the stored text and the visible label together. Assigning LBLAJUDA directly would leave
// the old text on the screen.
void FISCAL_FRMESCRITA_FISCAL_AJUSTE::setHelpLine(const QString& text) {
    LBLAJUDA = text;
    LBLAJUDA_SHOWN->setText(text);
}

// Must run once, after buildControls: a second run would connect the lambdas again and each click
// would run its procedure twice. With this as the context object, Qt drops the connections when
// the screen is destroyed.
void FISCAL_FRMESCRITA_FISCAL_AJUSTE::connectControls() {
    // A choice from a list (the user's, never a text set by the screen) runs the click procedure.
    connect(CMBSEL, &QComboBox::activated, this, [this] { CMBSEL_Click(); });
    connect(CMBOPCAO, &QComboBox::activated, this, [this] { CMBOPCAO_Click(); });
    // The index is handed over because the label may not identify the entry: two entries can show
    // the same text and carry different periods in their data. The handler reads the period from
    // exactly this entry.
    connect(CMBAAMM, &QComboBox::activated, this, [this](int index) { CMBAAMM_Click(index); });
    connect(CMBSITUACAO_DF, &QComboBox::activated, this, [this] { CMBSITUACAO_DF_Click(); });
    connect(CMBOPERACAO_ESPECIFICA, &QComboBox::activated, this, [this] { CMBOPERACAO_ESPECIFICA_Click(); });
    connect(CMBTIPO_OPFE, &QComboBox::activated, this, [this] { CMBTIPO_OPFE_Click(); });
    connect(CMBLDF, &QComboBox::activated, this, [this] { CMBLDF_Click(); });
    connect(CMBTIPO_TLF, &QComboBox::activated, this, [this] { CMBTIPO_TLF_Click(); });
    // The lambda drops the checked flag that clicked carries. The same procedure also ends a
    // successful save or booking, so a change to it affects those paths too.
    connect(BtCancelar, &QPushButton::clicked, this, [this] { BTCANCELAR_Click(); });
    connect(BtSair, &QPushButton::clicked, this, [this] { BtSair_Click(); });
    connect(BTALTERAR, &QPushButton::clicked, this, [this] { BTALTERAR_Click(); });
    connect(BtSalvar, &QPushButton::clicked, this, [this] { BtSalvar_Click(); });
    connect(BTANULARSEL, &QPushButton::clicked, this, [this] { BTANULARSEL_Click(); });
    connect(CMBGRID, &QComboBox::activated, this, [this] { CMBGRID_Click(); });
    connect(CMBAAMM_SEL, &QComboBox::activated, this, [this](int index) { CMBAAMM_SEL_Click(index); });
    connect(BTAJUSTARAEF, &QPushButton::clicked, this, [this] { BTAJUSTARAEF_Click(); });
    // The signal's flag goes straight into setVisible, so the button appears and disappears with
    // the state of the marks without a handler in between.
    connect(TABAJUSTE, &PeriodBatchTab::allMarked, BTEFETUARAJUSTE, &QPushButton::setVisible);
    connect(BTEFETUARAJUSTE, &QPushButton::clicked, this, [this] { BTEFETUARAJUSTE_Click(); });
    connect(BTMvESTQ, &QPushButton::clicked, this, [this] { BTMvESTQ_Click(); });
    connect(BTESCRITAFISCAL, &QPushButton::clicked, this, [this] { BTESCRITAFISCAL_Click(); });
    // An event filter gets a widget's events before the widget does and can hold them back. It is
    // needed where no signal fits: a QLabel such as LBLMAEF, for one, has no clicked signal.
    TXTNUMERO->installEventFilter(this);
    LBLMAEF->installEventFilter(this);
    MSKDT_LDF->installEventFilter(this);
}

}  // namespace vel::books
