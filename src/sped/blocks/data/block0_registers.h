#pragma once

#include "common/db/connection.h"

// Registers 0200 and 0400 of one period, straight from its fiscal documents, one grouped statement
// each. A group's other columns come from its first joined row (by document, item line, previous
// code and service row), and the rows come by item code (nature code): a fixed rule, so the same
// period always lists the same way.
namespace vel::sped::blocks {

// Columns COD_ITEM, NOME_PRODUTO, cEANTrib, COD_ANT_ITEM, uTRIB, TITEN, NCM, EXTIPI, GENERO,
// COD_LST, ALIQ_ICMS, CEST.
db::RecordSet register0200(db::Connection& veldrano, qint64 nAEF);
// Columns CNOP, NATUREZA_OPERACAO.
db::RecordSet register0400(db::Connection& veldrano, qint64 nAEF);

}  // namespace vel::sped::blocks
