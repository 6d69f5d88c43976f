#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;
class QListWidget;

namespace vel {

// An option box or a list box, as the fillers take either.
class ChoiceBox {
  public:
    ChoiceBox(QComboBox* combo) : combo_(combo) {}
    ChoiceBox(QListWidget* list) : list_(list) {}
    void clear();
    void add(const QString& text);
    void addAll(const QStringList& texts);  // one change of the box for a whole read
    void setCurrentText(const QString& text);
    int count() const;
    QString itemText(int i) const;

  private:
    QComboBox* combo_ = nullptr;
    QListWidget* list_ = nullptr;
};

// Fillers of option boxes from one column of a table (live rows, Null values skipped). Table and
// column names are the calling screen's fixed texts; key values travel as parameters. A key that is
// none matches no row. The overloads that take a label's text read it as a code the program wrote
// (an empty label is none; a text that is no code reaches the caller's trap, never read as 0).
void PREENCHER_COMBO(ChoiceBox box, const QString& table, const QString& column);
void PREENCHER_COMBO_TODOS(ChoiceBox box, const QString& table, const QString& column);
void PREENCHER_COMBO_FILTRO(ChoiceBox box, const QString& table, const QString& column,
                            const QString& keyColumn, std::optional<qint64> key);
void PREENCHER_COMBO_FILTRO(ChoiceBox box, const QString& table, const QString& column,
                            const QString& keyColumn, const QString& keyLabel);
void PREENCHER_COMBO_FILTRO_TEXTO(ChoiceBox box, const QString& table, const QString& column,
                                  const QString& keyColumn, const QString& keyText);
void PREENCHER_COMBO_NATUREZA(ChoiceBox box, qint64 tpNF, qint64 finNFe);
void PREENCHER_COMBO_FILIAL(ChoiceBox box);
// The parties of the type named (TIPO_RS of SIS_RS_IDTIPO). A type that has no party table shows
// the "no record" message and leaves the box empty.
void PREENCHER_COMBO_RAZAO_SOCIAL(ChoiceBox box, const QString& typeName);

// The documentation registry's fillers (logical database VELDRANO_DOC).
void PREENCHER_COMBO_DOC_FILTRO(ChoiceBox box, const QString& table, const QString& column,
                                const QString& keyColumn, std::optional<qint64> key);
void PREENCHER_COMBO_DOC_FILTRO(ChoiceBox box, const QString& table, const QString& column,
                                const QString& keyColumn, const QString& keyLabel);
void PREENCHER_COMBO_RELATORIOS(ChoiceBox box, std::optional<qint64> pse);
void PREENCHER_COMBO_RELATORIOS(ChoiceBox box, const QString& pseLabel);
void PREENCHER_COMBO_DOC(ChoiceBox box, const QString& table, const QString& column);

// Required-field checks: false (and the message shown) when a value is empty text.
bool VALIDAR_CAMPO_OBRIGATORIO(const QString& value, const QString& fieldLabel);
bool VALIDAR_CAMPOS_OBRIGATORIOS(const QString& value, const QString& secondValue, const QString& fieldLabel);

}  // namespace vel
