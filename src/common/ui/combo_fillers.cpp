#include "common/ui/combo_fillers.h"

#include <QComboBox>
#include <QListWidget>

#include "common/db/database.h"
#include "common/interaction.h"
#include "common/label_key.h"
#include "common/lookups.h"
#include "common/party_types.h"

namespace vel {

void ChoiceBox::clear() {
    if (combo_)
        combo_->clear();
    else
        list_->clear();
}

void ChoiceBox::add(const QString& text) {
    addAll(QStringList{text});
}

// A filled option box shows no choice until the user makes one (Qt would pick the first item),
// so the screens' tests for an empty choice hold after a fill.
void ChoiceBox::addAll(const QStringList& texts) {
    if (texts.isEmpty()) return;
    if (combo_) {
        const int chosen = combo_->currentIndex();
        combo_->addItems(texts);
        combo_->setCurrentIndex(chosen);
    } else {
        list_->addItems(texts);
    }
}

void ChoiceBox::setCurrentText(const QString& text) {
    if (combo_) {
        const int i = combo_->findText(text, Qt::MatchExactly);
        if (i >= 0)
            combo_->setCurrentIndex(i);
        else if (combo_->isEditable())
            combo_->setEditText(text);
        return;
    }
    const auto found = list_->findItems(text, Qt::MatchExactly);
    if (!found.isEmpty()) list_->setCurrentItem(found.first());
}

int ChoiceBox::count() const {
    return combo_ ? combo_->count() : list_->count();
}

QString ChoiceBox::itemText(int i) const {
    if (combo_) return combo_->itemText(i);
    const QListWidgetItem* item = list_->item(i);
    return item ? item->text() : QString();
}

namespace {

const QString NENHUM_REGISTRO =
    QStringLiteral("NÃO FOI LOCALIZADO NENHUM REGISTRO ,ATRAVES DA BUSCA SELECIONADA");

QString ident(const QString& name) {
    return db::quoteIdentifier(name);
}

// The non-Null values of the first column, in the order read.
QStringList values(const db::RecordSet& rs) {
    QStringList out;
    out.reserve(rs.size());
    for (int r = 0; r < rs.size(); ++r)
        if (const auto& f = rs.field(r, 0)) out << *f;
    return out;
}

enum class WhenNone { Silent, Message };

// The common path of the fillers: open, empty the box, read, add.
void fill(ChoiceBox& box, const QString& logical, const QString& sql, const db::Params& params,
          WhenNone whenNone) {
    db::Handle c = db::CONECTAR_BANCODADOS(logical);
    box.clear();
    const db::RecordSet rs = c.query(sql, params);
    box.addAll(values(rs));
    if (rs.empty() && whenNone == WhenNone::Message) ui().message(NENHUM_REGISTRO);
}

// A key parameter; none is sent as Null, which matches no row.
db::Params keyParam(std::optional<qint64> key) {
    db::Params p(1);
    if (key) p[0] = db::Param(*key);
    return p;
}

QString liveColumnSql(const QString& table, const QString& column) {
    return QStringLiteral("SELECT %1 FROM %2 WHERE SIT_REG = 'E' ORDER BY %1")
        .arg(ident(column), ident(table));
}

QString liveFilteredSql(const QString& table, const QString& column, const QString& keyColumn) {
    return QStringLiteral("SELECT %1 FROM %2 WHERE SIT_REG = 'E' AND %3 = ? ORDER BY %1")
        .arg(ident(column), ident(table), ident(keyColumn));
}

const QString VELDRANO = QStringLiteral("VELDRANO");
const QString VELDRANO_DOC = QStringLiteral("VELDRANO_DOC");

}  // namespace

void PREENCHER_COMBO(ChoiceBox box, const QString& table, const QString& column) {
    fill(box, VELDRANO, liveColumnSql(table, column), {}, WhenNone::Silent);
}

void PREENCHER_COMBO_TODOS(ChoiceBox box, const QString& table, const QString& column) {
    PREENCHER_COMBO(box, table, column);
    const QString todos = QStringLiteral("TODOS");
    box.add(todos);
    box.setCurrentText(todos);
}

void PREENCHER_COMBO_FILTRO(ChoiceBox box, const QString& table, const QString& column,
                            const QString& keyColumn, std::optional<qint64> key) {
    fill(box, VELDRANO, liveFilteredSql(table, column, keyColumn), keyParam(key), WhenNone::Silent);
}

void PREENCHER_COMBO_FILTRO(ChoiceBox box, const QString& table, const QString& column,
                            const QString& keyColumn, const QString& keyLabel) {
    PREENCHER_COMBO_FILTRO(box, table, column, keyColumn, labelKey(keyLabel, "of the filter"));
}

void PREENCHER_COMBO_FILTRO_TEXTO(ChoiceBox box, const QString& table, const QString& column,
                                  const QString& keyColumn, const QString& keyText) {
    fill(box, VELDRANO, liveFilteredSql(table, column, keyColumn), {keyText}, WhenNone::Message);
}

void PREENCHER_COMBO_NATUREZA(ChoiceBox box, qint64 tpNF, qint64 finNFe) {
    fill(
        box, VELDRANO,
        QStringLiteral("SELECT NATUREZA_OPERACAO FROM fiscalztr_natoperacao WHERE SIT_REG = 'E' AND tpNF = ? "
                       "AND finNFe = ? ORDER BY NATUREZA_OPERACAO"),
        {tpNF, finNFe}, WhenNone::Silent);
}

void PREENCHER_COMBO_FILIAL(ChoiceBox box) {
    box.clear();
    fill(box, VELDRANO,
         QStringLiteral(
             "SELECT FANTASIA FROM SIS_RS_EMPRESA WHERE SIT_REG = 'E' AND IDcRS = 4 ORDER BY NOME_FILIAL"),
         {}, WhenNone::Message);
}

void PREENCHER_COMBO_RAZAO_SOCIAL(ChoiceBox box, const QString& typeName) {
    box.clear();
    db::Handle c = db::CONECTAR_BANCODADOS(VELDRANO);
    const db::RecordSet type =
        c.query(QStringLiteral("SELECT IDtRS FROM SIS_RS_IDTIPO WHERE SIT_REG = 'E' AND TIPO_RS = ? LIMIT 1"),
                {typeName});
    if (type.empty()) {
        ui().message(QStringLiteral("TIPO DE RAZAO SOCIAL NÃO LOCALIZADO!"));
        return;
    }
    const qint64 code = type.integer(0, QStringLiteral("IDtRS"));
    const QString table = partyTable(code);
    if (table.isEmpty()) {
        ui().message(NENHUM_REGISTRO);
        return;
    }
    // Companies are known by their trade names; every other party by its company or person name.
    // Customers, suppliers and warehouses list head offices only: branches are chosen elsewhere.
    const bool company = code == 10;
    const bool withoutBranches = code == 1 || code == 2 || code == 4 || code == 16;
    QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE SIT_REG = 'E' AND IDtRS = ?")
            .arg(company ? QStringLiteral("FANTASIA") : QStringLiteral("RAZAO_SOCIAL"), ident(table));
    if (withoutBranches) sql += QStringLiteral(" AND IDcRS <> 4");
    if (company) sql += QStringLiteral(" AND EaSis = 'N'");
    sql += QStringLiteral(" ORDER BY RAZAO_SOCIAL");
    const db::RecordSet parties = c.query(sql, {code});
    if (parties.empty()) {
        ui().message(NENHUM_REGISTRO);
        return;
    }
    box.addAll(values(parties));
}

void PREENCHER_COMBO_DOC_FILTRO(ChoiceBox box, const QString& table, const QString& column,
                                const QString& keyColumn, std::optional<qint64> key) {
    fill(box, VELDRANO_DOC, liveFilteredSql(table, column, keyColumn), keyParam(key), WhenNone::Message);
}

void PREENCHER_COMBO_DOC_FILTRO(ChoiceBox box, const QString& table, const QString& column,
                                const QString& keyColumn, const QString& keyLabel) {
    PREENCHER_COMBO_DOC_FILTRO(box, table, column, keyColumn, labelKey(keyLabel, "of the filter"));
}

void PREENCHER_COMBO_RELATORIOS(ChoiceBox box, const QString& pseLabel) {
    PREENCHER_COMBO_RELATORIOS(box, labelKey(pseLabel, "LBLPSE"));
}

void PREENCHER_COMBO_RELATORIOS(ChoiceBox box, std::optional<qint64> pse) {
    // A link whose report row is gone reads as Null and is left out with the other Nulls.
    fill(box, VELDRANO_DOC,
         QStringLiteral("SELECT r.RELATORIO FROM veldrano_doc_relatorio_pse p "
                        "LEFT JOIN veldrano_doc_relatorio r ON r.cREL = p.cREL "
                        "WHERE p.SIT_REG = 'E' AND p.PSE = ? ORDER BY r.RELATORIO"),
         keyParam(pse), WhenNone::Message);
}

void PREENCHER_COMBO_DOC(ChoiceBox box, const QString& table, const QString& column) {
    fill(box, VELDRANO_DOC, liveColumnSql(table, column), {}, WhenNone::Silent);
}

bool VALIDAR_CAMPO_OBRIGATORIO(const QString& value, const QString& fieldLabel) {
    if (!value.isEmpty()) return true;
    ui().message(QStringLiteral("Informação Obrigatoria Ausente !! ") + fieldLabel +
                     QStringLiteral(" !! não Foi Informado * Informação Obrigatoria!,Por Favor Informe a "
                                    "Informação Solicitada"),
                 QStringLiteral("Erro de Validação - Anote o Erro .: 001 - Usuario"), Icon::Exclamation);
    return false;
}

bool VALIDAR_CAMPOS_OBRIGATORIOS(const QString& value, const QString& secondValue,
                                 const QString& fieldLabel) {
    if (!value.isEmpty() && !secondValue.isEmpty()) return true;
    ui().message(QStringLiteral("Informação Obrigatoria Ausente !! ") + fieldLabel +
                     QStringLiteral(" !! não Foi Informado * Informação Obrigatorio!,Por Favor Informe a "
                                    "Informação Solicitada"),
                 QStringLiteral("Validação-Ausencia de Informação - Anote o cISS .: 001 - Usuario"),
                 Icon::Exclamation);
    return false;
}

}  // namespace vel
