// Small item inputs for the tax engine's tests: an item of 1,000.00 in edit
// state with taxed ICMS, IPI and PIS/COFINS codes, no header amounts.
#pragma once

#include "purchasing/invoices/taxes/TributosItem.h"

#include <ostream>

namespace torka {
// gtest shows amounts as their text.
inline void PrintTo(const Currency& valor, std::ostream* os) { *os << valor.toString().toStdString(); }
} // namespace torka

namespace torka::purchasing::taxes::teste {

// An amount written as a literal in a case: its decimal figure, to four places.
inline Currency R(double valor) { return Currency::fromDouble(valor); }

inline SituacaoIcms IcmsTributado(int tipoReducao = 1, int diferimento = 0)
{
    SituacaoIcms s;
    s.cadastrada = true;
    s.CODIGO_TIPO_TRIBUTACAO = 1;
    s.CODIGO_TIPO_REDUCAO = tipoReducao;
    s.DIFERIMENTO = diferimento;
    return s;
}

inline SituacaoIcms IcmsDeTipo(int tipo)
{
    SituacaoIcms s;
    s.cadastrada = true;
    s.CODIGO_TIPO_TRIBUTACAO = tipo;
    return s;
}

inline SituacaoIcms IcmsMonofasico()
{
    SituacaoIcms s = IcmsDeTipo(1);
    s.TRIBUTACAO_MONOFASICA = 1;
    return s;
}

inline EntradaTributos ItemComum()
{
    EntradaTributos e;
    ItemTributos& i = e.item;
    i.CODIGO_NATUREZA_OPERACAO = "1102";
    i.CODIGO_SITUACAO_TRIBUTARIA = "000";
    i.SITUACAO_TRIBUTARIA_IPI = "00";
    i.SITUACAO_TRIBUTARIA_PIS = "50";
    i.CODIGO_MATERIAL = 10;
    i.ID_CLASSIFICACAO_FISCAL = 7;
    i.QUANTIDADE_CONVERSAO = 10;
    i.QUANTIDADE_UND = 10;
    i.VALOR_MERCADORIA = R(1000);
    i.VALOR_TOTAL = R(1000);
    i.ICMS = 12;
    i.IPI = 10;
    i.ALIQUOTA_PERCENTUAL_PIS = 1.65;
    i.ALIQUOTA_PERCENTUAL_COFINS = 7.6;
    i.ALIQUOTA_ISS = 5;
    e.cabecalho.TOTAL_PRODUTOS = R(1000);
    e.situacoes.icms = IcmsTributado();
    e.situacoes.ipi = {true, 1, 'E', 0};
    e.situacoes.pisCofins.cadastrada = true;
    e.situacoes.pisCofins.CODIGO_TIPO_TRIBUTACAO = 1;
    e.situacoes.pisCofins.INCIDE_CUSTO_MEDIO = 1;
    e.situacoes.pisCofins.OPERACAO = 'E';
    return e;
}

} // namespace torka::purchasing::taxes::teste
