#include "support/efd_layout.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>

#include "support/source_tree.h"

namespace vel::test {

namespace {

const QStringList versions = {QStringLiteral("017"), QStringLiteral("018"), QStringLiteral("019"),
                              QStringLiteral("020"), QStringLiteral("021")};

EfdLayoutField fieldFrom(const QJsonObject& f) {
    EfdLayoutField field;
    field.name = f.value(QStringLiteral("name")).toString();
    field.type = f.value(QStringLiteral("type")).toString() == QStringLiteral("N") ? 'N' : 'C';
    const QJsonValue size = f.value(QStringLiteral("size"));
    field.size = size.isDouble() ? size.toInt() : -1;
    field.exactSize = f.value(QStringLiteral("exact_size")).toBool();
    const QJsonValue dec = f.value(QStringLiteral("dec"));
    field.decimals = dec.isDouble() ? dec.toInt() : -1;
    field.obligation = f.value(QStringLiteral("required")).toString();
    const bool split = f.contains(QStringLiteral("required_entry"));
    field.obligationEntry = split ? f.value(QStringLiteral("required_entry")).toString() : field.obligation;
    field.obligationExit = split ? f.value(QStringLiteral("required_exit")).toString() : field.obligation;
    const QString o = QStringLiteral("O");
    field.required = field.obligation == o ||
                     (field.obligation.isEmpty() && field.obligationEntry == o && field.obligationExit == o);
    return field;
}

}  // namespace

struct EfdLayoutReader {
    // Every version at once, from one reading of the file.
    static std::map<QString, EfdLayout> readAll() {
        QFile file(EfdLayout::referencePath());
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read the EFD layout " + file.fileName().toStdString());
        QJsonParseError error{};
        const QJsonObject root = QJsonDocument::fromJson(file.readAll(), &error).object();
        if (error.error != QJsonParseError::NoError)
            throw std::runtime_error("malformed EFD layout: " + error.errorString().toStdString());

        const QJsonObject meta = root.value(QStringLiteral("_registers")).toObject();
        EfdLayout latest;
        latest.version_ =
            root.value(QStringLiteral("_meta")).toObject().value(QStringLiteral("layout_cod_ver")).toString();
        QList<std::pair<int, EfdLayoutRegister>> ordered;
        for (auto it = meta.begin(); it != meta.end(); ++it) {
            const QJsonObject m = it.value().toObject();
            EfdLayoutRegister reg;
            reg.code = it.key();
            reg.level = m.value(QStringLiteral("level")).toInt();
            reg.parent = m.value(QStringLiteral("parent")).toString();
            reg.block = m.value(QStringLiteral("block")).toString();
            for (const QJsonValue f : root.value(reg.code).toArray())
                reg.fields.push_back(fieldFrom(f.toObject()));
            ordered.push_back({m.value(QStringLiteral("order")).toInt(), reg});
        }
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& entry : ordered) latest.registers_.push_back(entry.second);

        // Walking down from the newest version, each version is the next one without the fields the
        // next one added.
        std::map<QString, EfdLayout> all;
        const QJsonObject deltas = root.value(QStringLiteral("_version_deltas")).toObject();
        EfdLayout current = latest;
        for (qsizetype i = versions.indexOf(latest.version_); i >= 0; --i) {
            current.version_ = versions.at(i);
            current.index_.clear();
            for (qsizetype r = 0; r < current.registers_.size(); ++r)
                current.index_.insert(current.registers_.at(r).code, r);
            all[current.version_] = current;
            const QJsonObject added =
                deltas.value(current.version_).toObject().value(QStringLiteral("added")).toObject();
            for (EfdLayoutRegister& reg : current.registers_) {
                const QJsonArray names = added.value(reg.code).toArray();
                reg.fields.removeIf([&names](const EfdLayoutField& f) { return names.contains(f.name); });
            }
        }
        return all;
    }
};

int EfdLayoutRegister::fieldIndex(const QString& name) const {
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (fields.at(i).name == name) return int(i);
    return -1;
}

QString EfdLayout::referencePath() {
    return sourcePath(QStringLiteral("tests/reference/efd/efd_icms_ipi_layout.json"));
}

const EfdLayout& EfdLayout::forVersion(const QString& codVer) {
    static std::once_flag once;
    static std::map<QString, EfdLayout> all;
    std::call_once(once, [] { all = EfdLayoutReader::readAll(); });
    const auto it = all.find(codVer);
    if (it == all.end())
        throw std::invalid_argument("no published EFD layout for COD_VER " + codVer.toStdString());
    return it->second;
}

const EfdLayoutRegister* EfdLayout::find(const QString& code) const {
    const auto it = index_.constFind(code);
    return it == index_.constEnd() ? nullptr : &registers_.at(*it);
}

QStringList EfdLayout::codes() const {
    QStringList result;
    for (const EfdLayoutRegister& reg : registers_) result.push_back(reg.code);
    return result;
}

QString EfdLayout::version() const {
    return version_;
}

}  // namespace vel::test
