#include "finance/receivables/receipts/screens/PesquisasRecebimento.h"

#include "core/forms/C_PesquisaGlobal.h"

namespace torka::receivables::receipts {

namespace {

struct Busca {
    PesquisaRecebimento qual;
    const char* sql;
    int coluna;
    bool palavras;
};

const Busca kBuscas[] = {
    {PesquisaRecebimento::TipoBaixa,
     "SELECT T.DESCRICAO \"Descrição\", T.CODIGO_TIPO_BAIXA \"Código\", "
     "DECODE(T.TIPO, 'C', 'Cheque Pré-Datado', 'B', 'Banco', 'N', 'Cancelamento', 'F', 'Desconto Folha', "
     "'D', 'A Vista', 'V', 'Conversão', '') \"Tipo\" FROM TORKA_FIN.TIPO_BAIXA T "
     "WHERE T.DESCRICAO LIKE :WORDSEARCH AND T.TIPO IN ('C', 'B', 'N', 'F', 'D', 'V') AND T.RECEBER = 1 "
     "AND TORKA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(T.CODIGO_TIPO_BAIXA) = 1",
     2, true},
    {PesquisaRecebimento::Conta,
     "SELECT C.NUMERO_CONTA \"Conta\", C.NOME_CONTA \"Nome\", A.NOME \"Agência\" FROM TORKA_FIN.CONTA_CORRENTE C, "
     "TORKA_FIN.AGENCIA A WHERE C.CODIGO_BANCO = A.CODIGO_BANCO(+) AND C.CODIGO_AGENCIA = A.CODIGO_AGENCIA(+) "
     "AND C.ATIVA = 'S' AND C.NOME_CONTA LIKE :WORDSEARCH "
     "AND TORKA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE(:TIPO_BAIXA, C.SEQUENCIAL_CONTA_CORRENTE) = 1",
     1, true},
    {PesquisaRecebimento::Historico,
     "SELECT DESCRICAO \"Descrição\", CODIGO_HISTORICO_BANCARIO \"Código\" FROM TORKA_FIN.HISTORICO_BANCARIO "
     "WHERE DESCRICAO LIKE :WORDSEARCH",
     2, true},
    {PesquisaRecebimento::Especie,
     "SELECT CODIGO_ESPECIE_MOVIMENTO \"Espécie\", TIPO \"Tipo\" FROM TORKA_FIN.ESPECIE_MOVIMENTO WHERE TIPO = 'C'", 1,
     false},
};

} // namespace

Variant Pesquisa(QWidget* dono, PesquisaRecebimento qual, int tipoBaixa)
{
    for (const Busca& b : kBuscas) {
        if (b.qual != qual)
            continue;
        forms::TF_PesquisaGlobal dialogo(dono);
        dialogo.Query.SQL().SetText(QString::fromUtf8(b.sql));
        if (dialogo.Query.Params().FindParam(QStringLiteral("TIPO_BAIXA")))
            dialogo.Query.ParamByName(QStringLiteral("TIPO_BAIXA")).SetAsInteger(tipoBaixa);
        dialogo.ResultField = b.coluna;
        dialogo.WordSearch = b.palavras;
        return dialogo.Open();
    }
    return {};
}

} // namespace torka::receivables::receipts
