#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace vel::test {

// One field of a register as the published EFD ICMS/IPI layout gives it.
struct EfdLayoutField {
    QString name;
    char type = 'C';  // 'N' numeric, 'C' alphanumeric
    int size = -1;    // maximum length, or the exact length when exactSize; -1 when unlimited
    bool exactSize = false;
    int decimals = -1;  // -1 when the field has none (integers, texts)
    // Mandatory ("O") in every case: for the registers whose obligation depends on the direction,
    // mandatory for entries and exits alike.
    bool required = false;
    // The obligation as published: "O", "OC", "N", "NI", "-" or empty; the registers of blocks B, C
    // and D give it per direction (entry, exit), the others give it once (then both equal it).
    QString obligation;
    QString obligationEntry;
    QString obligationExit;
};

struct EfdLayoutRegister {
    QString code;
    int level = 0;
    QString parent;  // empty for 0000
    QString block;
    QList<EfdLayoutField> fields;  // fields[0] is REG

    int fieldIndex(const QString& name) const;  // -1 if absent
};

// The published register layout of one COD_VER, read from the reference table of layout 021 and,
// for the earlier versions, derived from it by removing the fields the later versions added.
class EfdLayout {
  public:
    // "017" to "021"; throws std::invalid_argument for any other version.
    static const EfdLayout& forVersion(const QString& codVer);

    const EfdLayoutRegister* find(const QString& code) const;
    QStringList codes() const;  // in the layout's order of registers
    QString version() const;

    // The reference file read.
    static QString referencePath();

  private:
    QString version_;
    QList<EfdLayoutRegister> registers_;
    QHash<QString, qsizetype> index_;
    friend struct EfdLayoutReader;
};

}  // namespace vel::test
