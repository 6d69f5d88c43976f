#include "documents/field_captions.h"

#include <QHash>

namespace vel::documents {

namespace {

// By control name, compared without regard to case as the fields' names are spelt several ways.
const QHash<QString, QString>& captions() {
    static const QHash<QString, QString> table = [] {
        const std::pair<const char*, const char*> given[] = {
            // Parties and item counts.
            {"LBLTIPO_RS_EMIT", "EMITENTE "},
            {"LBLTIPO_RS_Dest", "DESTINATARIO"},
            {"LBLEMITENTE", "EMITENTE "},
            {"LBLDESTINATARIO", "DESTINATARIO"},
            {"LBLITEM", "TOTAL DE ITEMS"},
            {"LBLQTDEITEM", "QTDE ITEMS"},
            {"LBLSPS", "SPS"},
            // The service document, its values and its expense.
            {"LBLNR_NFSe", "NOTA SERVIÇO"},
            {"LBLDT_NFSe", "DATA NFSe"},
            {"LBLSERIE", "SERIE"},
            {"LBLRPS", "RPS"},
            {"CMBTIPO_RPS", "TIPO DE RPS"},
            {"CMBNATUREZANFSE", "CODIGO DO SERVIÇO / ATIVIDADE"},
            {"CMBOBRA_CADE", "Lista de Obras Cadastradas"},
            {"CMBOBRA", "Código Obra:"},
            {"CMBARTE", "Código A.R.T:"},
            {"CMBRETER_FONTE", "Retenção de Impostos :"},
            {"LBLvSERVICO", "VALOR DO SERVIÇO"},
            {"LBLvTotRetCSLL", "CSSL"},
            {"LBLpCSLL", "%pCSLL"},
            {"LBLvTotRetPis", "PIS/PASEP"},
            {"LBLpPis", "%PIS"},
            {"LBLvTotRetCofins", "COFINS"},
            {"LBLpCofins", "%COFINS"},
            {"LBLvRETENCAOFEDERAL", "( - ) Retençoes Federais"},
            {"LBLvTotDescInCond", "( - ) Desconto Incondicionado"},
            {"LBLvTotDescCond", "( - ) Desconto Condicionado"},
            {"LBLvTotISSRet", "( - ) ISS Retido"},
            {"LBLvLIQUIDO", "(= )Valor Liquido "},
            {"LBLvTotBC_IRRF", "BASE CALCULO IRRF -IMPOSTO RETIDO"},
            {"LBLvTotBC_RetPrev", "BASE CALCULO -INSS -PREVIDENCIA"},
            {"LBLvTotBC_Iss", "Base Calculo Iss .:"},
            {"LBLpISS", "Aliquota Iss .:"},
            {"LBLvTotIss", "Valor do  Iss  .:"},
            {"LBLNR_LCDF", "NR DF.:"},
            {"LBLFCDTHR_EMISSAO", "EMITIDO POR  -DATA E HORA"},
            {"LBLOCF", "Ordem de Compra -OCF"},
            {"LBLNOME_CCSP", "CCSP-CODIGO DA CONTA DE SERVIÇO E PRODUTO"},
            {"LBLTIPO_DESPESA", "TIPO DE DESPESA"},
            {"LBLNR_CTRLE_DESP", "NR CTRLE"},
            {"LBLDT_DOCFISCAL", "DATA DOCUMENTO FISCAL.:"},
            {"LBLCENTRO_CUSTO", "CENTRO DE CUSTO"},
            {"LBLGASTO", "GASTO"},
            {"LBLTIPO_DESPESA_CC", "TIPO DE DESPESA"},
            {"LBLNR_DESPESA", "NR DESPESA"},
            {"LBLvOrig", "VL.ORIGINAL (vOrig)"},
            {"LBLvDesc", "Desconto (vDesc)"},
            {"LBLvLiq", "VL. LIQUIDO (vLiq)"},
            {"LBLvPag", "VL.PAGO (vPag)"},
            {"LBLvTroco", "VL.TROCO (vTroco)"},
            {"LBLvDESPESA", "VALOR DA  DESPESA :"},
            {"LBLMOEDA_ORIGINAL", "MOEDA"},
            {"LBLTIPO_OPFI", "TIPO PAGAMENTO"},
            {"LBLFORMA_OPFI", "FORMA PAGAMENTO"},
            {"LBLOPERACAO_FINANCEIRA", "PAGAMENTO"},
            {"LBLDT_VCTO", "VENCIMENTO"},
            {"LBLTPAR", "NR PARCELA.:"},
            // The CT-e tab and the correction letter's tabs.
            {"CMBTIPO_NFCPLO", "TIPO DECTE"},
            {"TXTOBS_EM", "OBSERVAÇÃO- maximo 255 caracteres"},
            {"CMBCARTA_CORRECAO", "CARTA DE CORREÇÃO"},
            {"TXTCARTA", "DADOS DA CARTA DE CORREÇÃO- maximo 255 caracteres"},
            {"TXTDADOS_FISCO", "DADOS ADICIONAIS DO FISCO- maximo 255 caracteres"},
            {"TXTDADOS_CONTRIBUINTE", "DADOS ADICIONAIS DO CONTRIBUINTE- maximo 255 caracteres"},
            {"TXTPEDIDO_RSVDA", "INFORME O NUMERO DO PEDIDO DE VENDA RSVDA CORRETO "},
            // The document totals, as the bookkeeping sheet names them.
            {"LBLvTotPROD", "Total Produto.:"},
            {"LBLvTotNF", "Total NF.:"},
            {"LBLvTotFrete", "Frete.:"},
            {"LBLvTotSeguro", "Seguro.:"},
            {"LBLvTotOUTROS", "Outras.:"},
            {"LBLvTotDesc", "Desc.:"},
            {"LBLvTotBCICMS", "BC ICMS.:"},
            {"LBLvTotICMS", "ICMS.:"},
            {"LBLvTotIPI", "IPI.:"},
            {"LBLvTotIPIDev", "IPIDev.:"},
            {"LBLvTotBCIST", "BCIST.:"},
            {"LBLvTotIST", "IST.:"},
            {"LBLvTotAbtTrib", "Abat Trib.:"},
            {"LBLvTotTrib", "Total Trib.:"},
            {"LBLvTotBCPIS", "BC PIS.:"},
            {"LBLvTotPis", "Pis.:"},
            {"LBLvTotPisST", "PisST.:"},
            {"LBLvTotBCcofins", "BCcofins.:"},
            {"LBLvTotCofins", "Cofins.:"},
            {"LBLvTotCofinsST", "CofinsST.:"},
            {"LBLvTotFCP", "FCP.:"},
            {"LBLvTotFCPST", "FCPST.:"},
            {"LBLvTotFCPSTRet", "FCPSTRet.:"},
            {"LBLvTotICMSUF_Dest", "Idest.:"},
            {"LBLvTotICMSUF_Rem", "IRemet.:"},
            {"LBLvTotFCPUF_Dest", "FCPDest.:"},
        };
        QHash<QString, QString> t;
        for (const auto& [control, caption] : given)
            t.insert(QString::fromLatin1(control).toUpper(), QString::fromUtf8(caption));
        return t;
    }();
    return table;
}

}  // namespace

QString fieldCaption(const QString& control) {
    // The band naming the procedure, the help line and the status text under its frame's caption.
    for (const char* own :
         {"LBLSELECAO", "LBLAJUDA", "LBLMOSTRAOS", "LBLSTATUS_VELDRANO", "LBLMSGPRODUTO", "LBLMSG"})
        if (control == QLatin1String(own)) return QString();
    // The workflow steps' labels carry their own names.
    if (control.startsWith(QLatin1String("LBLMS_"))) return QString();
    const auto given = captions().constFind(control.toUpper());
    if (given != captions().constEnd()) return *given;
    // Otherwise the field's own name, as the transport and item windows caption theirs.
    QString field = control;
    for (const char* kind : {"LBL", "CMB", "TXT", "MSK"})
        if (field.startsWith(QLatin1String(kind))) {
            field = field.mid(3);
            break;
        }
    return field + QStringLiteral(" .:");
}

}  // namespace vel::documents
