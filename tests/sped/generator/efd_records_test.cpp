// The record table and the staging schema agree: every staging table the record table names
// exists with exactly its columns, and nothing else lies in the staging database.
#include "sped/generator/data/efd_records.h"

#include <gtest/gtest.h>

#include <map>

#include "support/efd_layout.h"
#include "support/test_db.h"

using namespace vel;
using namespace vel::sped;
using vel::test::EfdLayout;
using vel::test::testDb;

namespace {

TEST(EfdRecordTable, TheStagingSchemaFollowsTheRecordTable) {
    const QString schema = testDb().databaseName(QStringLiteral("VELDRANO_SPED"));
    const db::RecordSet rs = testDb().query(
        QStringLiteral("VELDRANO_SPED"),
        QStringLiteral("SELECT LOWER(TABLE_NAME) AS t, COLUMN_NAME AS c, COLUMN_TYPE AS ty, IS_NULLABLE AS n "
                       "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = ? ORDER BY t, ORDINAL_POSITION"),
        {schema});
    std::map<QString, QStringList> inSchema;
    std::map<QString, QStringList> typesInSchema;
    for (int r = 0; r < rs.size(); ++r) {
        inSchema[rs.text(r, "t")] << rs.text(r, "c").toUpper();
        typesInSchema[rs.text(r, "t")] << rs.text(r, "ty").toUpper();
        // Other applications fill these tables without the columns later layouts added.
        if (rs.text(r, "c").toUpper() != QLatin1String("ID_SPED")) {
            EXPECT_EQ(rs.text(r, "n"), "YES")
                << rs.text(r, "t").toStdString() << '.' << rs.text(r, "c").toStdString();
        }
    }

    std::map<QString, QStringList> expected;
    std::map<QString, QStringList> expectedTypes;
    for (const StagingTable& t : EfdRecordTable::instance().stagingTables()) {
        QStringList cols{QStringLiteral("ID_SPED"), QStringLiteral("REG")};
        QStringList types{QStringLiteral("BIGINT(20)"), QStringLiteral("VARCHAR(4)")};
        // Printed and staged-only columns stand in the order of the record's lines.
        for (const QString& name : t.record->stagingColumns) {
            cols << name.toUpper();
            QString type;
            for (const EfdField& f : t.record->fields)
                if (f.name == name) type = stagingSqlType(f).toUpper();
            for (const StagingColumn& c : t.record->stagingOnly)
                if (c.name == name)
                    type = c.sqlType.toUpper() == QLatin1String("BIGINT") ? QStringLiteral("BIGINT(20)")
                                                                          : c.sqlType.toUpper();
            types << type;
        }
        expected[t.name.toLower()] = cols;
        expectedTypes[t.name.toLower()] = types;
    }
    for (const auto& [table, cols] : expected) {
        ASSERT_TRUE(inSchema.count(table)) << "missing table " << table.toStdString();
        EXPECT_EQ(inSchema[table], cols) << table.toStdString();
        EXPECT_EQ(typesInSchema[table], expectedTypes[table]) << table.toStdString();
    }
    for (const auto& [table, cols] : inSchema)
        EXPECT_TRUE(expected.count(table)) << "table without a record " << table.toStdString();
}

TEST(EfdRecordTable, RecordsTablesAndHierarchyHoldTogether) {
    const EfdRecordTable& table = EfdRecordTable::instance();
    int emptied = 0;
    QStringList kept;
    for (const StagingTable& t : table.stagingTables()) {
        if (t.keptAcrossRuns)
            kept << t.name;
        else
            ++emptied;
    }
    EXPECT_EQ(emptied, 188);  // the 187 of the staging run and the C191 rows' own table
    EXPECT_EQ(kept, (QStringList{"sped_fiscal_blocoh_h001", "sped_fiscal_blocok_k001",
                                 "sped_fiscal_blocok200_estoque"}));
    EXPECT_EQ(table.stagingTables().front().name, "sped_fiscal_bloco0_0000");
    EXPECT_EQ(table.stagingTables().back().name, "sped_fiscal_bloco9_9999");

    for (const EfdRecord& r : table.records()) {
        EXPECT_EQ(r.since, r.block == QLatin1Char('B') ? 13 : 0) << "block B from 2019 on";
        EXPECT_TRUE(EfdRecordTable::blockOrder().contains(r.block)) << r.code.toStdString();
        if (r.level == 0) {
            EXPECT_TRUE(r.parent.isEmpty());
            continue;
        }
        const EfdRecord* parent = table.find(r.parent);
        ASSERT_NE(parent, nullptr) << r.code.toStdString();
        EXPECT_EQ(parent->level, r.level - 1) << r.code.toStdString();
    }
    // Each block opens and closes with its own records.
    for (QChar b : EfdRecordTable::blockOrder()) {
        EXPECT_NE(table.find(QString(b) + "001"), nullptr) << QString(b).toStdString();
        EXPECT_NE(table.find(QString(b) + "990"), nullptr) << QString(b).toStdString();
    }
    // The program's own field lists, which the files of the layouts before 017 keep.
    auto names = [&table](const char* code, int version = 0) {
        const EfdRecord& r = table.record(QString::fromLatin1(code));
        QStringList n;
        for (int i : r.printed(version)) n << r.fields[static_cast<std::size_t>(i)].name;
        return n.join(' ');
    };
    EXPECT_EQ(names("0000"),
              "COD_VER COD_FIN DT_INI DT_FIN NOME CNPJ CPF UF IE COD_MUN IM SUFRAMA IND_PERFIL IND_ATIV");
    EXPECT_EQ(names("0200"),
              "COD_ITEM DESCR_ITEM COD_BARRA COD_ANT_ITEM UNID_INV TIPO_ITEM COD_NCM EX_IPI COD_GEN COD_LST "
              "ALIQ_ICMS");
    EXPECT_EQ(names("0205"), "DESCR_ANT_ITEM DT_INI DT_FIN COD_ANT_ITEM");
    EXPECT_EQ(table.record("C100").printed(0).size(), 28u);
    // Block C's lines as its writer prints them: C160 with its volume count, C170 without the
    // abatement, C176 up to VL_UNIT_BC_ST, C177 with the IPI seal pair.
    EXPECT_EQ(names("C160"), "COD_PART VEIC_ID QTD_VOL PESO_BRT PESO_LIQ UF_ID");
    EXPECT_EQ(names("C165"),
              "COD_PART VEIC_ID COD_AUT NR_PASSE HORA TEMPER QTD_VOL PESO_BRT PESO_LIQ NOM_MOT CPF UF_ID");
    EXPECT_EQ(names("C113"), "IND_OPER IND_EMIT COD_PART COD_MOD SER SUB NUM_DOC DT_DOC");
    EXPECT_EQ(names("C130"), "VL_SERV_NT VL_BC_ISSQN VL_ISSQN VL_BC_IRRF VL_ IRRF VL_BC_PREV VL_PREV");
    EXPECT_EQ(table.record("C170").printed(0).size(), 36u);
    EXPECT_TRUE(names("C170").endsWith("COD_CTA"));
    EXPECT_EQ(names("C176").split(' ').size(), 8);
    EXPECT_EQ(names("C177"), "COD_SELO_IPI QT_SELO_IPI");
    EXPECT_EQ(names("C197"), "COD_AJ DESCR_COMPL_AJ COD_ITEM VL_BC_ICMS ALIQ_ICMS VL_ICMS VL_OUTROS");
    EXPECT_EQ(names("1010"), "IND_EXP");

    // The published lists by version: what each layout added, in its place.
    EXPECT_TRUE(names("0200", 17).endsWith("ALIQ_ICMS CEST"));
    EXPECT_EQ(names("0220", 20), "UNID_CONV FAT_CONV COD_BARRA");
    EXPECT_EQ(names("C177", 17), "COD_INF_ITEM");
    EXPECT_TRUE(names("C170", 20).endsWith("COD_CTA VL_ABAT_NT"));
    EXPECT_EQ(names("C176", 20).split(' ').size(), 26);
    EXPECT_TRUE(names("D100", 17)
                    .endsWith("VL_DESC IND_FRT VL_SERV VL_BC_ICMS VL_ICMS VL_NT COD_INF COD_CTA "
                              "COD_MUN_ORIG COD_MUN_DEST"));
    EXPECT_EQ(names("K220", 17), "DT_MOV COD_ITEM_ORI COD_ITEM_DEST QTD QTD_DEST");
    EXPECT_EQ(names("1010", 17).split(' ').size(), 13);
    EXPECT_EQ(names("1391", 17).split(' ').size(), 19);
    EXPECT_EQ(names("1391", 18).split(' ').size(), 22);
    EXPECT_FALSE(names("1310", 19).contains("CAP_TANQUE"));
    EXPECT_TRUE(names("1310", 20).endsWith("CAP_TANQUE"));
    EXPECT_FALSE(names("D700", 18).contains("DED"));
    EXPECT_TRUE(names("D700", 19).endsWith("DED"));
    EXPECT_TRUE(names("D700").endsWith("DED"));
    for (const char* code : {"C197", "E111", "E220", "1921", "C597", "D197", "D737"}) {
        EXPECT_FALSE(names(code, 20).contains("IND_BENEFICIO")) << code;
        EXPECT_TRUE(names(code, 21).endsWith("IND_BENEFICIO")) << code;
        EXPECT_EQ(names(code, 27), names(code, 21)) << "a later year keeps the last known list";
    }
    EXPECT_EQ(names("1010", 0).split(' ').size(), 1);
    EXPECT_EQ(table.record("0150").parent, "0001");
    EXPECT_EQ(table.record("0175").parent, "0150");
}

// Every record of the table prints, from 017 on, as many fields as the published layout of the
// version gives it, with the same kinds (numbers where the layout has numbers).
TEST(EfdRecordTable, EachVersionPrintsThePublishedFieldCounts) {
    const EfdRecordTable& table = EfdRecordTable::instance();
    for (const char* version : {"017", "018", "019", "020", "021"}) {
        const EfdLayout& layout = EfdLayout::forVersion(QString::fromLatin1(version));
        for (const EfdRecord& r : table.records()) {
            const auto* published = layout.find(r.code);
            ASSERT_NE(published, nullptr) << r.code.toStdString();
            const std::vector<int>& printed = r.printed(layoutVersion(QString::fromLatin1(version)));
            ASSERT_EQ(static_cast<qsizetype>(printed.size()), published->fields.size() - 1)
                << version << ' ' << r.code.toStdString();
            for (std::size_t i = 0; i < printed.size(); ++i) {
                const EfdField& f = r.fields[static_cast<std::size_t>(printed[i])];
                const auto& p = published->fields.at(static_cast<qsizetype>(i) + 1);
                const std::string where =
                    std::string(version) + ' ' + r.code.toStdString() + ' ' + f.name.toStdString();
                if (f.type == FieldType::Text) {
                    EXPECT_EQ(p.type, 'C') << where;
                }
                if (p.decimals >= 0) {
                    EXPECT_LE(f.decimals, p.decimals) << where;
                }
            }
        }
    }
}

// The reader of the published layout: each version is 021 without what the later versions added.
TEST(EfdPublishedLayout, EachVersionHasTheFieldsOfItsYear) {
    struct Case {
        const char* version;
        const char* code;
        const char* field;
        bool present;
    };
    for (const Case& c :
         {Case{"021", "C197", "IND_BENEFICIO", true}, Case{"020", "C197", "IND_BENEFICIO", false},
          Case{"020", "1310", "CAP_TANQUE", true}, Case{"019", "1310", "CAP_TANQUE", false},
          Case{"019", "D700", "DED", true}, Case{"018", "D750", "DED", false},
          Case{"018", "1391", "QTD_RESIDUO_CANA", true}, Case{"017", "1391", "QTD_RESIDUO_DDG", false},
          Case{"017", "0200", "CEST", true}}) {
        const auto* reg =
            EfdLayout::forVersion(QString::fromLatin1(c.version)).find(QString::fromLatin1(c.code));
        ASSERT_NE(reg, nullptr) << c.version << ' ' << c.code;
        EXPECT_EQ(reg->fieldIndex(QString::fromLatin1(c.field)) >= 0, c.present)
            << c.version << ' ' << c.code;
    }
    const EfdLayout& v020 = EfdLayout::forVersion(QStringLiteral("020"));
    EXPECT_EQ(v020.version(), "020");
    EXPECT_EQ(v020.codes().front(), "0000");
    EXPECT_EQ(v020.codes().back(), "9999");
    EXPECT_EQ(v020.find(QStringLiteral("1010"))->fields.size(), 14);
    const auto* c170 = v020.find(QStringLiteral("C170"));
    EXPECT_EQ(c170->parent, "C100");
    EXPECT_EQ(c170->level, 3);
    EXPECT_EQ(c170->fields.front().name, "REG");
    const auto& codVer = v020.find(QStringLiteral("0000"))->fields.at(1);
    EXPECT_EQ(codVer.type, 'N');
    EXPECT_EQ(codVer.size, 3);
    EXPECT_TRUE(codVer.exactSize);
    EXPECT_TRUE(codVer.required);
    const auto& vlItem = c170->fields.at(c170->fieldIndex(QStringLiteral("VL_ITEM")));
    EXPECT_EQ(vlItem.decimals, 2);
    EXPECT_TRUE(vlItem.required);
    EXPECT_EQ(vlItem.size, -1);
    EXPECT_FALSE(c170->fields.at(c170->fieldIndex(QStringLiteral("VL_DESC"))).required);
    const auto* c100 = v020.find(QStringLiteral("C100"));
    const auto& dtES = c100->fields.at(c100->fieldIndex(QStringLiteral("DT_E_S")));
    EXPECT_EQ(dtES.obligationEntry, "O");
    EXPECT_EQ(dtES.obligationExit, "OC");
    EXPECT_FALSE(dtES.required);
    EXPECT_EQ(v020.find(QStringLiteral("XXXX")), nullptr);
    EXPECT_THROW(EfdLayout::forVersion(QStringLiteral("016")), std::invalid_argument);
}

}  // namespace
