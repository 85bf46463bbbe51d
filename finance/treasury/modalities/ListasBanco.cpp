#include "finance/treasury/modalities/ListasBanco.h"

namespace torka::modalidades {

ListasBanco::ListasBanco()
{
    Q_ModalidadePagFor.SQL().SetText(QStringLiteral(
        "SELECT MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_BANCO, TIPO, EVIAR_OBSERVACAO "
        "FROM TORKA_FIN.V_DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = :CODIGO_BANCO ORDER BY DESCRICAO_MODALIDADE"));
    Q_FinalidadeDocPagto.SQL().SetText(QStringLiteral(
        "SELECT FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC, CODIGO_BANCO "
        "FROM TORKA_FIN.V_FINALIDADE_DOC_PAGTO WHERE CODIGO_BANCO = :CODIGO_BANCO ORDER BY FINALIDADE_DOC"));
    Q_CompTipoServicoPagto.SQL().SetText(QStringLiteral(
        "SELECT COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO, CODIGO_BANCO "
        "FROM TORKA_FIN.V_COMP_TIPO_SERVICO_PAGTO WHERE CODIGO_BANCO = :CODIGO_BANCO ORDER BY COMP_TIPO_SERVICO"));
    Q_FinalidadeTedPagto.SQL().SetText(QStringLiteral(
        "SELECT FINALIDADE_TED, DESCRICAO_FINALIDADE_TED, CODIGO_BANCO "
        "FROM TORKA_FIN.V_FINALIDADE_TED_PAGTO WHERE CODIGO_BANCO = :CODIGO_BANCO ORDER BY FINALIDADE_TED"));
}

void ListasBanco::AbreListasBanco(double codigoBanco)
{
    for (db::Query* q : {&Q_ModalidadePagFor, &Q_FinalidadeDocPagto, &Q_CompTipoServicoPagto, &Q_FinalidadeTedPagto}) {
        q->Close();
        q->ParamByName(QStringLiteral("CODIGO_BANCO")).SetAsFloat(codigoBanco);
        q->Open();
    }
}

} // namespace torka::modalidades
