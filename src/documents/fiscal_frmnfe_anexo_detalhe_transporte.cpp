/*
 * Builds a read-only window on the transport record of one NF-e and fills it from the database. A
 * static table of rows drives the layout: build() creates the tabs and frames, then walks the
 * table and puts each caption with its value labels into the frame named there. MOSTRAR_DADOS
 * later writes the record into those labels by name, so the names used in the table and in the
 * read have to agree. MOSTRAR_OBJETOS hides the tabs and frames first and shows them again only
 * while LBLPROCESSO is "INICIAR". These steps run inside trap(), each with the code listed for it
 * in the traits.
 */
#include "documents/fiscal_frmnfe_anexo_detalhe_transporte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/db/database.h"
#include "common/error_logger.h"
#include "common/ui/flex_grid.h"
#include "documents/detail_screen_kit.h"
#include "documents/grids/grid_filler.h"
#include "documents/nfe_annex_data.h"

namespace vel::documents {

namespace {

// A function-local static is ready on first use, which matters because the constructor passes it
// to the base class before this class has any member. The trap codes are keyed by step name: the
// entry for MOSTRAR_DADOS, for example, is "T-0694-00008", so a renamed key would no longer match
// the lookup in that step.
const NfeAnnexTraits& traits() {
    static const NfeAnnexTraits t{
        "FISCAL_FRMNFe_ANEXO_DETALHE_TRANSPORTE",
        694,
        "X-Informaçoes do Transporte da NF-e",
        "NFe-TRANSPORTE-DETALHE",
        {"DETALHE NFe PROPRIO-SAIDA", "DETALHE NFe PROPRIO-ENTRADA"},
        "LBL(1)",
        "IDtransp .:",
        "LBLIDtransp",
        false,
        true,
        true,
        {{"Form_Load", "T-0694-00000"},
         {"IDENTIFICAR_FORMULARIO", "T-0694-00001"},
         {"INICIAR_TELA", "T-0694-00002"},
         {"MOSTRAR_BOTOES", "T-0694-00005"},
         {"MOSTRAR_OBJETOS", "T-0694-00006"},
         {"BtSair_Click", "T-0694-00007"},
         {"MOSTRAR_DADOS", "T-0694-00008"},
         {"IDENTIFICAR_OUTROFORMULARIO", "T-0694-00009"}},
    };
    return t;
}

// One row of a frame: the caption label with its caption and tooltip, and its value labels.
struct Row {
    // Name under which the frame stands in frames_. "TAB_VEICULO" is the exception: it means the
    // "Veiculo" page itself, which build() handles apart.
    const char* frame;
    // Object name of the caption label; the words on screen come from the next field, read as
    // UTF-8 because they carry accents.
    const char* caption;
    const char* text;
    // Null when the caption has no tooltip, in which case build() sets none.
    const char* tip;
    // Object names of the value labels, placed from column 1 to the right. An empty list gives a
    // caption that stands alone, as for the heading of the seal grid.
    std::vector<const char*> values;
};

// build() appends each row at the end of its frame's grid, so the rows of one frame appear in the
// order listed here. A value name has to be unique over the whole table, since setLabel receives
// nothing but the name.
const std::vector<Row>& rows() {
    static const std::vector<Row> r{
        {"FRATRANSPORTADOR",
         "Label62",
         "Modalidade de Frete",
         "Modalidade do Frete",
         {"LBLMODALIDADE_FRETE", "LBLmodfrete"}},
        {"FRATRANSPORTADOR", "Label11", "Tipo de Frete", nullptr, {"LBLNOME_FRETE", "LBLcFRETE"}},
        {"FRADADOS", "Label56", "Transportadora", nullptr, {"LBLRAZAO_SOCIAL", "LBLcTP"}},
        {"FRATRANSPORTADOR_X03", "LBLMCpfCnpj", "X05-CPF", "CPF - CADASTRO PESSOA FISICA", {"LBLCNPJ_CPF"}},
        {"FRATRANSPORTADOR_X03",
         "Label15",
         "X06 -xNome",
         "Razao social ou Nome  da Transportadora",
         {"LBLTransportadora"}},
        {"FRATRANSPORTADOR_X03", "Label16", "X07- IE", "Inscrição Estadual", {"LBLRG_IE"}},
        {"FRATRANSPORTADOR_X03",
         "Label9",
         "X08 -xEnder",
         "Endereço Completo da Transportadora",
         {"LBLENDERECO"}},
        {"FRATRANSPORTADOR_X03", "Label6", "X09 - xMun", "Nome Do Municipio", {"LBLCIDADE"}},
        {"FRATRANSPORTADOR_X03",
         "Label4",
         "X10-UF",
         "UF - unidade federativa - sigla da uf",
         {"LBLUF_TRANSP"}},
        {"FRATRANSPORTADOR_X03", "Label1", "RNTC", nullptr, {"LBLRNTC"}},
        {"FRATRANSPORTADOR_X03", "Label17", "Classe", nullptr, {"LBLCLASSE"}},
        {"FRARETENCAO", "LBLMX12", "X12 -vServ", "Valor do Serviço", {"LBLvServ"}},
        {"FRARETENCAO", "LBLMX13", "X13 - vBCRet", "Base de Calculo de Retenção do ICMS", {"LBLvBCRet"}},
        {"FRARETENCAO", "LBLMX14", "X14 - pICMSRet", "Aliquota de Retenção do ICMS", {"LBLpICMSRet"}},
        {"FRARETENCAO", "LBLMX15", "X15 - vICMSRet", "Valor  de Retenção do ICMS", {"LBLvICMSRet"}},
        {"FRARETENCAO", "Label8", "X16 - CFOP", "CFOP - CODIGO FISCAL DA OPERAÇÃO", {"LBLCFOP"}},
        {"FRARETENCAO",
         "LBLMX17",
         "X17 -cMunFGv",
         "Codigo do Municipio de ocorrencia do fato gerador do ICMS transporte -TABELA IBGE ",
         {"LBLcMunFG"}},
        {"FRARETENCAO", "LBL(4)", "UF", nullptr, {"LBLUF_RET"}},
        {"FRARETENCAO", "LBL(0)", "Natureza da Operação de Transporte", nullptr, {"LBLNATUREZA_OP"}},
        {"FRARETENCAO", "LBL(5)", "Municpio (Cidade)", nullptr, {"LBLMUNICIPIO"}},
        {"TAB_VEICULO", "Label3", "Modal de Transporte", nullptr, {"LBLMODAL_TRANSPORTE", "LBLcMTransp"}},
        {"FRAMODAL_VEICULO", "LBLMX19", "X19 -placa", "placa do veiculo", {"LBLPLACA_VEICULO"}},
        {"FRAMODAL_VEICULO", "LBLMX20", "X20 -UF", "SIGLA DA UF ", {"LBLUF_PLACA"}},
        {"FRAMODAL_VEICULO",
         "LBLMX21",
         "X21 -RNTC",
         "REGISTRO NACIONAL de Transportador de Carga (ANTT)",
         {"LBLRNTC_veiculo"}},
        {"FRAMODAL_AQUAVIARIO", "LBLM25B", "X25b -balsa", "Identificação da Balsa", {"LBLBALSA"}},
        {"FRAMODAL_FERROVIARIO", "LBLM25A", "X25A -vagao", "Identificação do vagao", {"LBLVAGAO"}},
        {"FRATRANSP_VOL_SELECIONADO", "LBLMX27", "X27 -qVol", "Quantidade de Volumes", {"LBLQTD_VOL"}},
        {"FRATRANSP_VOL_SELECIONADO",
         "LBLMX28",
         "X28 -esp",
         "Especie dos volumes transportados",
         {"LBLESPECIE_VOL"}},
        {"FRATRANSP_VOL_SELECIONADO",
         "LBLMX29",
         "X30 -marca",
         "Marca dos Volumes Transportados",
         {"LBLMARCA"}},
        {"FRATRANSP_VOL_SELECIONADO",
         "LBLMX30",
         "X19 -nVol -NUMERAÇÃO DO VOLUME",
         "Numeração dos Volumes Transportados",
         {"LBLNUMERACAO"}},
        {"FRATRANSP_VOL_SELECIONADO", "LBLMX31", "X31 -pesoL", "Peso Liquido ( em KG)", {"LBLPESO_LIQUIDO"}},
        {"FRATRANSP_VOL_SELECIONADO", "LBLMX32", "X32 -pesoB", "Peso Bruto ( em KG)", {"LBLPESO_BRUTO"}},
        {"FRATRANSP_VOL_SELECIONADO",
         "LBLMTIPOEMB",
         "TIPO DE EMBALAGEM -DETALHAR INFORMAÇOES",
         nullptr,
         {"LBLTIPO_EMBALAGEM", "LBLIDtEMB", "LBLcESPVOL"}},
        {"FRAVOLAGRUPADO", "LBLMVOLAGPR", "Vol.Agrp", nullptr, {"LBLVOLAGPR"}},
        {"FRALACRE", "LBLMX34", "X34 -nLacre", "Numero dos Lacres", {"LBLnLACRE"}},
        {"FRALACRE_GRID", "LBL(45)", "Lacres Do Volume Selecionado", nullptr, {}},
    };
    return r;
}

// A Null field becomes an empty text, so the label is still written and not skipped.
QString plain(const std::optional<QString>& v) {
    return v.value_or(QString());
}

// Numbers without a mask, in the shortest Brazilian form.
QString plain(const std::optional<Decimal>& v) {
    // Null gives an empty text and not a zero, so a weight that was never entered can be told from
    // one stored as 0.
    return v ? v->toBrazilianPlain() : QString();
}

}  // namespace

FISCAL_FRMNFe_ANEXO_DETALHE_TRANSPORTE::FISCAL_FRMNFe_ANEXO_DETALHE_TRANSPORTE(QWidget* parent)
    : NfeAnnexWindow(traits(), parent) {
    // Has to come before Form_Load, because the steps overridden here use widgets that exist only
    // after build(), such as TABGERAL and the frames in frames_.
    build();
    // Called from this constructor and not from the base one: during base construction a virtual
    // call would not yet reach the overrides of this class.
    Form_Load();
}

// Works in three passes: pages and frames, then the separate controls, then the rows of the table.
// The row pass must stay last, because it finds its frames by name in frames_ and would get a null
// pointer for one not yet made. It also relies on the first item in the layout of a frame or page
// being a QGridLayout.
void FISCAL_FRMNFe_ANEXO_DETALHE_TRANSPORTE::build() {
    auto* hidden = new QLabel(FRAOPCAO);  // stays empty: no step reads or writes it
    hidden->setObjectName(QStringLiteral("LBLVNRXML"));
    hidden->hide();
    // Entered by hand because this label belongs to no grid cell and so does not go through
    // addLabel like the others.
    labels_.insert(hidden->objectName(), hidden);

    TABGERAL = tabSet("TABGERAL", this);
    const char* const X01 = "X01 -Grupo de informaçoes do Transporte da NF-e";
    // The frames nest: FRADADOS lies in FRATRANSPORTADOR and FRATRANSPORTADOR_X03 in FRADADOS.
    // Hiding an outer frame therefore hides the carrier data inside it as well.
    QGroupBox* transportador = frame("FRATRANSPORTADOR", page(TABGERAL, "Transportador"), X01);
    QGroupBox* dados = frame("FRADADOS", transportador, X01);
    frame("FRATRANSPORTADOR_X03", dados, "X03 - Transportador");
    CHKICMS = new QCheckBox(QStringLiteral("Isento Do ICMS"), dados);
    CHKICMS->setObjectName(QStringLiteral("CHKICMS"));
    // Appended to the frame's outer layout, after the row grid. The grid keeps index 0, which the
    // row pass depends on.
    dados->layout()->addWidget(CHKICMS);
    frame("FRARETENCAO", page(TABGERAL, "Retenção Icms"));
    // The page is kept in a variable because two things go into it: the nested tab set of
    // transport modes and, in the row pass, the "TAB_VEICULO" row.
    QWidget* veiculo = page(TABGERAL, "Veiculo");
    TABMODAL = tabSet("TABMODAL", veiculo);
    QGroupBox* modalVeiculo = frame("FRAMODAL_VEICULO", page(TABMODAL, "VEICULO / REBOQUE"));
    frame("FRAMODAL_AQUAVIARIO", page(TABMODAL, "AQUAVIARIO"));
    frame("FRAMODAL_FERROVIARIO", page(TABMODAL, "FERROVIARIO"));
    QGroupBox* volume = frame("FRATRANSP_VOL", page(TABGERAL, "Volume"));
    // This page has index 4. MOSTRAR_OBJETOS shows indexes 0 to 3 by number, so inserting a page
    // before this one would change which pages become visible.
    QGroupBox* selecionado = frame("FRATRANSP_VOL_SELECIONADO", page(TABGERAL, "Volume Selecionado"));
    frame("FRAVOLAGRUPADO", selecionado);
    QGroupBox* lacre = frame("FRALACRE", selecionado, "INFORME A NUMERAÇÃO DO LACRE");
    QGroupBox* lacreGrid = frame("FRALACRE_GRID", selecionado);

    // The trailer, volume and seal controls of the design: no step fills them and none acts.
    CHKREBOQUE = new QCheckBox(QStringLiteral("INCLUIR REBOQUE MAXIMO 5"), modalVeiculo);
    CHKREBOQUE->setObjectName(QStringLiteral("CHKREBOQUE"));
    modalVeiculo->layout()->addWidget(CHKREBOQUE);
    QGroupBox* reboqueGrid = frame("FRAVEICULO_REBOQUE_GRID", modalVeiculo, "REBOQUE");
    GridReboque = kit::addGrid("GridReboque", reboqueGrid);
    QGroupBox* reboque = frame("FRAVEICULO_REBOQUE", modalVeiculo, "REBOQUE");
    // No row of the table names this frame, so its grid is free and the three entries below can
    // use the fixed rows 0 to 2.
    auto* rg = static_cast<QGridLayout*>(reboque->layout()->itemAt(0)->layout());
    // Puts a caption in column 0 and its input in column 1 of the same row. The input already has
    // the frame as parent, so Qt deletes it along with the window.
    auto entry = [&](const char* captionName, const char* caption, QWidget* box, const char* boxName,
                     int row) {
        addLabel(QString::fromLatin1(captionName), rg, row, 0, QString::fromUtf8(caption));
        box->setObjectName(QString::fromLatin1(boxName));
        rg->addWidget(box, row, 1);
    };
    TXTplaca_reboque = new QLineEdit(reboque);
    CMBLUF_reboque = new QComboBox(reboque);
    TXTRNTC_reboque = new QLineEdit(reboque);
    entry("LBLMX23", "X23 -placa", TXTplaca_reboque, "TXTplaca_reboque", 0);
    entry("LBLMX24", "X24 -UF", CMBLUF_reboque, "CMBLUF_reboque", 1);
    entry("LBKLMX25", "X25 -RNTC", TXTRNTC_reboque, "TXTRNTC_reboque", 2);
    BTCONFIRMARDETPROD = kit::addPictureButton("BTCONFIRMARDETPROD", QStyle::SP_DialogApplyButton, reboque);
    BTCANCELARDETPROD = kit::addPictureButton("BTCANCELARDETPROD", QStyle::SP_DialogCancelButton, reboque);
    GRIDESPECIEVOL = kit::addGrid("GRIDESPECIEVOL", volume);
    Command1 = kit::addPictureButton("Command1", QStyle::SP_DialogApplyButton, lacre);
    Command2 = kit::addPictureButton("Command2", QStyle::SP_DialogCancelButton, lacre);
    GRIDLacreVolume = kit::addGrid("GRIDLacreVolume", lacreGrid);

    for (const Row& r : rows()) {
        // "TAB_VEICULO" is no key of frames_ and must be caught before the lookup, which would
        // return null for it.
        QWidget* holder = QLatin1String(r.frame) == QLatin1String("TAB_VEICULO")
                              ? veiculo
                              : static_cast<QWidget*>(frames_.value(QString::fromLatin1(r.frame)));
        auto* grid = static_cast<QGridLayout*>(holder->layout()->itemAt(0)->layout());
        // Read again for each row, so a caption goes below what the grid already holds. Qt reports
        // one row for an empty grid: the first caption lands on row 1, the next on row 2.
        const int line = grid->rowCount();
        QLabel* caption = addLabel(QString::fromLatin1(r.caption), grid, line, 0, QString::fromUtf8(r.text));
        if (r.tip) caption->setToolTip(QString::fromUtf8(r.tip));
        int column = 1;
        // For "Label56" this puts LBLRAZAO_SOCIAL in column 1 and LBLcTP in column 2.
        for (const char* v : r.values) addLabel(QString::fromLatin1(v), grid, line, column++);
    }
    // Possible only after the row pass has created the labels. Hiding does not stop writes:
    // MOSTRAR_DADOS still sets the text of LBLcMTransp.
    for (const char* l : {"LBLcMTransp", "LBLIDtEMB", "LBLcESPVOL"})
        labels_.value(QString::fromLatin1(l))->hide();
}

void FISCAL_FRMNFe_ANEXO_DETALHE_TRANSPORTE::MOSTRAR_DADOS() {
    trap(t_.traps["MOSTRAR_DADOS"], LBLPSE, LBLPRC, [&] {
        // Without a document number no connection is opened and no label is touched.
        if (!NR_FISCAL) return;
        // Held until the end of the step, because the volume grid reads through the same
        // connection after the labels are filled.
        const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        const std::optional<NfeTransportRecord> t = readNfeTransport(veldrano.connection(), *NR_FISCAL);
        // When the document has no transport record, the labels and the volume grid stay as they
        // were.
        if (!t) return;
        setLabel(QStringLiteral("LBLIDtransp"), QString::number(t->IDtransp));
        // A Null code empties its pair; a code its table lacks keeps the text as designed (empty).
        auto pair = [&](const CodedText& c, const char* code, const char* text) {
            if (!c.code) {
                setLabel(QString::fromLatin1(code), QString());
                setLabel(QString::fromLatin1(text), QString());
                return;
            }
            setLabel(QString::fromLatin1(code), QString::number(*c.code));
            if (c.text) setLabel(QString::fromLatin1(text), *c.text);
        };
        // The code label is named first and the text label second, the reverse of the table, where
        // the text stands in column 1 and the code in column 2.
        pair(t->modFrete, "LBLmodfrete", "LBLMODALIDADE_FRETE");
        pair(t->frete, "LBLcFRETE", "LBLNOME_FRETE");
        pair(t->modal, "LBLcMTransp", "LBLMODAL_TRANSPORTE");
        // A carrier with both numbers shows its CPF.
        setLabel(QStringLiteral("LBLCNPJ_CPF"), plain(t->CPF ? t->CPF : t->CNPJ));
        setLabel(QStringLiteral("LBLTransportadora"), plain(t->Transportador));
        setLabel(QStringLiteral("LBLRG_IE"), plain(t->IE));
        setLabel(QStringLiteral("LBLENDERECO"), plain(t->ENDERECO));
        setLabel(QStringLiteral("LBLUF_TRANSP"), plain(t->UF));
        // The record's totals go to labels with shorter names: vTotServ to LBLvServ,
        // vTotBC_RetIcms to LBLvBCRet.
        setLabel(QStringLiteral("LBLvServ"), plain(t->vTotServ));
        setLabel(QStringLiteral("LBLvBCRet"), plain(t->vTotBC_RetIcms));
        setLabel(QStringLiteral("LBLpICMSRet"), plain(t->pIcmsRet));
        setLabel(QStringLiteral("LBLvICMSRet"), plain(t->vICMSRet));
        setLabel(QStringLiteral("LBLCFOP"), plain(t->CFOP));
        setLabel(QStringLiteral("LBLUF_RET"), plain(t->UF_Ret));
        setLabel(QStringLiteral("LBLcMunFG"), plain(t->cMunFG));
        setLabel(QStringLiteral("LBLPLACA_VEICULO"), plain(t->Placa));
        setLabel(QStringLiteral("LBLUF_PLACA"), plain(t->UF_Placa));
        // This is the label in the vehicle frame, not LBLRNTC in the carrier frame; the two names
        // are easy to confuse.
        setLabel(QStringLiteral("LBLRNTC_veiculo"), plain(t->RNTC));
        setLabel(QStringLiteral("LBLVAGAO"), plain(t->Vagao));
        setLabel(QStringLiteral("LBLBALSA"), plain(t->balsa));
        // The volume labels are filled from the transport record itself, independently of the rows
        // loaded into the volume grid below.
        setLabel(QStringLiteral("LBLQTD_VOL"), plain(t->QTD_VOL));
        setLabel(QStringLiteral("LBLESPECIE_VOL"), plain(t->ESPECIE_VOL));
        setLabel(QStringLiteral("LBLMARCA"), plain(t->Marca));
        setLabel(QStringLiteral("LBLNUMERACAO"), plain(t->nVOL));
        setLabel(QStringLiteral("LBLPESO_LIQUIDO"), plain(t->PESO_LIQUIDO));
        setLabel(QStringLiteral("LBLPESO_BRUTO"), plain(t->PESO_BRUTO));
        // The "Volume" tab lists the transport's volumes as the document's own volume grid does.
        grids::fillGrid(*GRIDESPECIEVOL, grids::volumeGrid(2),
                        grids::loadVolumeGrid(veldrano.connection(), 2, t->IDtransp, std::nullopt, false));
    });
}

void FISCAL_FRMNFe_ANEXO_DETALHE_TRANSPORTE::MOSTRAR_BOTOES() {
    // The window has no buttons to switch.
    trap(t_.traps["MOSTRAR_BOTOES"], LBLPSE, LBLPRC, [] {});
}

// Hides everything and then shows what is wanted, so the result does not depend on what was
// visible before.
void FISCAL_FRMNFe_ANEXO_DETALHE_TRANSPORTE::MOSTRAR_OBJETOS() {
    trap(t_.traps["MOSTRAR_OBJETOS"], LBLPSE, LBLPRC, [&] {
        MOSTRAR_BOTOES();
        // Frames left out, such as FRATRANSPORTADOR_X03 and FRALACRE, lie inside a listed one and
        // follow it. Each name must have been registered by build(), because an unknown one yields
        // a null pointer that is then dereferenced.
        const char* const frames[] = {"FRATRANSPORTADOR",
                                      "FRADADOS",
                                      "FRARETENCAO",
                                      "FRAMODAL_VEICULO",
                                      "FRAMODAL_AQUAVIARIO",
                                      "FRAMODAL_FERROVIARIO",
                                      "FRAVOLAGRUPADO",
                                      "FRATRANSP_VOL",
                                      "FRATRANSP_VOL_SELECIONADO"};
        TABGERAL->hide();
        TABMODAL->hide();
        // The pages are hidden one by one in addition to the tab set, since showing the set alone
        // would bring back each page still marked visible.
        for (int t = 0; t < TABGERAL->count(); ++t) TABGERAL->setTabVisible(t, false);
        for (int t = 0; t < TABMODAL->count(); ++t) TABMODAL->setTabVisible(t, false);
        for (const char* f : frames) frames_.value(QString::fromLatin1(f))->hide();
        // For another state the step ends here, with the tab sets and the listed frames hidden.
        if (LBLPROCESSO != QLatin1String("INICIAR")) return;
        TABGERAL->show();
        // The literal 3 is the index of the "Volume" page; the one after it is left out on
        // purpose, unlike in TABMODAL, where each page is shown.
        for (int t = 0; t <= 3; ++t) TABGERAL->setTabVisible(t, true);
        TABMODAL->show();
        for (int t = 0; t < TABMODAL->count(); ++t) TABMODAL->setTabVisible(t, true);
        // "Volume Selecionado" stays hidden: no volume can be chosen.
        for (const char* f : frames)
            if (QLatin1String(f) != QLatin1String("FRATRANSP_VOL_SELECIONADO"))
                frames_.value(QString::fromLatin1(f))->show();
        // Hiding the current page makes QTabWidget move to another, so the first page is selected
        // again once the pages are back.
        TABGERAL->setCurrentIndex(0);
    });
}

}  // namespace vel::documents
