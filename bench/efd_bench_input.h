#pragma once

#include <QDate>
#include <QString>

#include "sped/generator/data/generation_input.h"

namespace vel::bench {

// The screen's choices for the benchmark period: December 2026, the benchmark company, profile A,
// with the company and accountant panels as the loader fills them from the records of a real
// installation (registrations and addresses as kept, with their punctuation).
inline sped::GenerationInput efdBenchInput(qint64 nAEF) {
    sped::GenerationInput in;
    in.nAEF = nAEF;
    in.DT_INI = QDate(2026, 12, 1);
    in.DT_FIN = QDate(2026, 12, 31);
    in.LBLFINALIDADE = QStringLiteral("0");
    in.LBLPERFIL = QStringLiteral("A");
    in.LBLATIVIDADE = QStringLiteral("1");
    in.entity.LBLRAZAOSOCIAL = QStringLiteral("EMPRESA DO BENCHMARK LTDA");
    in.entity.LBLCNPJ = QStringLiteral("11222333000181");
    in.entity.LBLUF = QStringLiteral("SP");
    in.entity.LBLCMUN = QStringLiteral("3550308");
    in.entity.LBLCIDADE = QStringLiteral("SAO PAULO");
    in.entity.LBLESTADO = QStringLiteral("SAO PAULO");
    in.entity.LBLIE = QStringLiteral("110.042.490.114");
    in.entity.LBLINSCRMUNICIPAL = QStringLiteral("7654321");
    in.entity.LBLFANTASIA = QStringLiteral("BENCHMARK");
    in.entity.LBLCEP = QStringLiteral("01001-000");
    in.entity.LBLENDERECO = QStringLiteral("RUA DAS PALMEIRAS");
    in.entity.LBLNUMERO = QStringLiteral("200");
    in.entity.LBLBAIRRO = QStringLiteral("CENTRO");
    in.entity.LBLFONE = QStringLiteral("(11) 3000-0200");
    in.entity.LBLEMAIL = QStringLiteral("fiscal@benchmark.example");
    sped::AccountantLabels& a = in.accountant;
    a.LBLCONTABILISTA = QStringLiteral("MARIA DA SILVA CONTADORA");
    a.LBLCPF_CONTADOR = QStringLiteral("123.456.789-09");
    a.LBLCRC = QStringLiteral("1SP123456O7");
    a.LBLCNPJ_CONTABILIDADE = QStringLiteral("55.666.777/0001-81");
    a.LBLCEP_CONTADOR = QStringLiteral("01310-100");
    a.LBLENDERECO_CONTADOR = QStringLiteral("AVENIDA PAULISTA");
    a.LBLNRCONTADOR = QStringLiteral("2000");
    a.LBLBAIRRO_CONTADOR = QStringLiteral("BELA VISTA");
    a.LBLcMun_Contador = QStringLiteral("3550308");
    a.LBLCIDADE_CONTADOR = QStringLiteral("SAO PAULO");
    a.LBLFONECONTADOR = QStringLiteral("(11) 3222-1000");
    a.LBLEMAILCONTADOR = QStringLiteral("contador@benchmark.example");
    // The ICMS the period owes goes into E116 under the state's setting.
    in.obligations = {{QStringLiteral("SP"), QStringLiteral("000"), QStringLiteral("046-2"), 20}};
    return in;
}

}  // namespace vel::bench
