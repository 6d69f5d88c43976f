#include "sped/generator/data/efd_line_writer.h"

#include <QDate>
#include <algorithm>
#include <stdexcept>

#include "common/decimal.h"

namespace vel::sped {

namespace {

bool allDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!c.isDigit() || c.unicode() > 0x7F) return false;
    return true;
}

QString withoutPunctuation(const QString& s) {
    QString out;
    for (QChar c : s)
        if (c != QLatin1Char('.') && c != QLatin1Char(',') && c != QLatin1Char('/') &&
            c != QLatin1Char('-') && c != QLatin1Char(':') && c != QLatin1Char(' ') &&
            c != QLatin1Char('(') && c != QLatin1Char(')'))
            out += c;
    return out;
}

QString asDate(const QString& text) {
    const QString t = text.trimmed();
    QDate d;
    if (t.size() == 8 && allDigits(t)) return t;  // already ddmmyyyy
    if (t.size() >= 10 && t.at(4) == QLatin1Char('-'))
        d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    else if (t.size() >= 10 && t.at(2) == QLatin1Char('/'))
        d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : text;
}

QString asNumber(const EfdField& field, const QString& text) {
    const std::optional<Decimal> d = Decimal::parse(text);
    if (!d) return text;
    QString s = d->rounded(field.decimals, Rounding::HalfAwayFromZero).toString();
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString asWholeNumber(const QString& text) {
    if (text.contains(QLatin1Char('.'))) {
        // A whole number kept in a decimal column ("12.0000").
        if (const std::optional<Decimal> d = Decimal::parse(text)) {
            if (d->rounded(0, Rounding::Truncate) == *d) return d->toString(0);
        }
    }
    const QString stripped = withoutPunctuation(text);
    return allDigits(stripped) ? stripped : text;
}

}  // namespace

QString formatEfdValue(const EfdField& field, const EfdValue& value) {
    if (!value || value->isEmpty()) return QString();
    QString out;
    switch (field.type) {
        case FieldType::Date:
            return asDate(*value);
        case FieldType::Number:
            out = field.decimals >= 0 ? asNumber(field, *value) : asWholeNumber(*value);
            break;
        case FieldType::Text:
            out = *value;
            break;
    }
    if (field.fixed && field.decimals < 0 && out.size() < field.size && allDigits(out))
        out = QString(field.size - out.size(), QLatin1Char('0')) + out;
    return out;
}

EfdLineWriter::EfdLineWriter(TextFileWriter& out, const EfdRecordTable& table) : out_(out), table_(table) {}

EfdLineWriter::EfdLineWriter(TextFileWriter& out, const QString& codVer, const EfdRecordTable& table)
    : out_(out), table_(table), codVer_(codVer), version_(vel::sped::layoutVersion(codVer)) {}

QStringList EfdLineWriter::formatted(const EfdRecord& record, const EfdValues& values) const {
    // Values of the program's own list stand at that list's positions among all the fields.
    const std::vector<int>& own = record.printed(0);
    const bool all = values.size() == record.fields.size();
    if (!all && values.size() != own.size())
        throw std::logic_error(QStringLiteral("record %1 takes %2 fields, not %3")
                                   .arg(record.code)
                                   .arg(record.fields.size())
                                   .arg(values.size())
                                   .toStdString());
    auto valueAt = [&](int field) -> EfdValue {
        if (all) return values[static_cast<std::size_t>(field)];
        const auto it = std::find(own.begin(), own.end(), field);
        return it == own.end() ? EfdValue() : values[static_cast<std::size_t>(it - own.begin())];
    };
    // A cancelled, denied or unused document (COD_SIT 02 to 05) keeps its key fields only: it
    // gets no neutral values.
    bool neutrals = true;
    if (record.situationField >= 0) {
        const EfdValue sit = valueAt(record.situationField);
        const int code = sit ? sit->trimmed().toInt() : 0;
        neutrals = code < 2 || code > 5;
    }
    const std::vector<int>& printed = record.printed(version_);
    QStringList fields;
    fields.reserve(static_cast<qsizetype>(printed.size()) + 1);
    fields << record.code;
    for (int i : printed) {
        const EfdField& f = record.fields[static_cast<std::size_t>(i)];
        const EfdValue v = valueAt(i);
        fields << formatEfdValue(
            f, neutrals && (!v || v->isEmpty()) && !f.neutral.isEmpty() ? EfdValue(f.neutral) : v);
    }
    return fields;
}

void EfdLineWriter::put(const EfdRecord& record, QStringList fields) {
    out_.writeRecord(fields);
    ++blockLines_[record.block];
    ++total_;
    const auto [it, added] = recordIndex_.try_emplace(&record, recordLines_.size());
    if (added)
        recordLines_.emplace_back(record.code, 1);
    else
        ++recordLines_[it->second].second;
}

void EfdLineWriter::line(const QString& code, const EfdValues& values) {
    line(table_.record(code), values);
}

void EfdLineWriter::line(const EfdRecord& record, const EfdValues& values) {
    const QString& code = record.code;
    if (!record.inLayout(version_))
        throw std::logic_error("record " + code.toStdString() + " is not in the file's layout");
    QStringList fields = formatted(record, values);
    if (record.level == 0 && !codVer_.isEmpty() && record.code == QLatin1String("0000") &&
        fields.value(1) != codVer_)
        throw std::logic_error("the 0000 line declares a layout other than the file's");
    if (record.level == 0) {
        put(record, std::move(fields));
        return;
    }
    if (!open_ || *open_ != record.block)
        throw std::logic_error("record " + code.toStdString() + " written outside its block");
    if (announced_) {
        if (!*announced_)
            throw std::logic_error("record " + code.toStdString() + " in a block announced empty");
        put(record, std::move(fields));
        ++streamed_;
        return;
    }
    held_.emplace_back(&record, std::move(fields));
}

void EfdLineWriter::looseLine(const EfdRecord& record, const EfdValues& values) {
    out_.writeRecord(formatted(record, values));
    ++total_;
}

void EfdLineWriter::openBlock(QChar block) {
    if (open_) throw std::logic_error("a block is already open");
    open_ = block;
    announced_.reset();
    held_.clear();
}

void EfdLineWriter::openBlock(QChar block, bool hasRecords) {
    openBlock(block);
    announced_ = hasRecords;
    streamed_ = 0;
    const EfdRecord& open = table_.record(QString(block) + QStringLiteral("001"));
    put(open, formatted(open, {hasRecords ? QStringLiteral("0") : QStringLiteral("1")}));
}

void EfdLineWriter::closeBlock() {
    if (!open_) throw std::logic_error("no block is open");
    const QChar block = *open_;
    const QString opening = QString(block) + QStringLiteral("001");
    const QString closing = QString(block) + QStringLiteral("990");
    open_.reset();
    if (announced_) {
        const bool announced = *announced_;
        announced_.reset();
        if (announced && streamed_ == 0)
            throw std::logic_error("block " + QString(block).toStdString() +
                                   " announced records and wrote none");
    } else {
        const EfdRecord& open = table_.record(opening);
        put(open, formatted(open, {held_.empty() ? QStringLiteral("1") : QStringLiteral("0")}));
        for (auto& [record, fields] : held_) put(*record, std::move(fields));
        held_.clear();
    }
    const EfdRecord& close = table_.record(closing);
    put(close, formatted(close, {QString::number(blockLines(block) + 1)}));
}

void EfdLineWriter::writeBlock9() {
    if (open_) throw std::logic_error("a block is still open");
    const EfdRecord& opening = table_.record(QStringLiteral("9001"));
    const EfdRecord& counts = table_.record(QStringLiteral("9900"));
    const EfdRecord& closing = table_.record(QStringLiteral("9990"));
    const EfdRecord& last = table_.record(QStringLiteral("9999"));
    put(opening, formatted(opening, {QStringLiteral("0")}));

    // One 9900 per record code of the file: those written so far, then the four of block 9's own
    // lines still to come (9900 itself counting every 9900 line).
    std::vector<std::pair<QString, qint64>> lines = recordLines_;
    const qint64 countLines = static_cast<qint64>(lines.size()) + 3;  // + 9900, 9990, 9999
    lines.emplace_back(counts.code, countLines);
    lines.emplace_back(closing.code, 1);
    lines.emplace_back(last.code, 1);
    for (const auto& [code, n] : lines) put(counts, formatted(counts, {code, QString::number(n)}));
    // Block 9 holds the file's last line too: 9990 counts it with itself.
    put(closing, formatted(closing, {QString::number(blockLines(QLatin1Char('9')) + 2)}));
    put(last, formatted(last, {QString::number(total_ + 1)}));
}

qint64 EfdLineWriter::blockLines(QChar block) const {
    const auto it = blockLines_.find(block);
    return it == blockLines_.end() ? 0 : it->second;
}

qint64 EfdLineWriter::recordLines(const QString& code) const {
    for (const auto& [c, n] : recordLines_)
        if (c == code) return n;
    return 0;
}

}  // namespace vel::sped
